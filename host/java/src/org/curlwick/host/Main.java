package org.curlwick.host;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import com.sun.net.httpserver.HttpServer;

import org.curlwick.easel.EaselActivity;
import org.curlwick.easel.EaselNative;
import org.curlwick.easel.EaselProbe;
import org.curlwick.game.CurlwickBridge;

/**
 * A host that loads the native game library into this JVM and drives it the way a phone's activity
 * and renderer would: renderer init (twice, as after a re-created surface), frames, taps in view
 * pixels, the back key and the game's host callbacks. Every step checks a round trip between the
 * Java side and the game; the first failed check ends the run with exit status 1.
 *
 * Arguments: the library file, the asset folder, an empty writable folder, and optionally
 * "--java-side-missing" when the activity class the game is told to use lacks its methods (the
 * game's calls must then be skipped without disturbing the VM).
 */
public final class Main {
    private static final int REQUIRED_JNI_VERSION = 0x00010004;
    private static final float DESIGN_WIDTH = 320;
    private static final float DESIGN_HEIGHT = 480;
    private static final float FRAME_SECONDS = 1f / 60;
    /** Frames for a 0.5 s screen-fit animation to finish, with a margin. */
    private static final int SCALE_ANIMATION_FRAMES = 40;
    /** Dutch: the game's language number 7. */
    private static final String DEVICE_LANGUAGE = "nl";
    private static final String DUTCH_LANGUAGE_ID = "7";
    private static final String PLAY_IMAGE = "play_portrait.png";
    private static final String REWARD_CLOSE_IMAGE = "Rewards_CLOSE.png";
    private static final String HOME_PLAY_IMAGE = "mainscreen_play.png";
    /** Frames for the home screen's opening animations (and the reward popup's) to settle. */
    private static final int SETTLE_FRAMES = 40;
    /** Frames from the home play button to the character selection, with a margin. */
    private static final int PLAY_FRAMES = 90;
    private static final String TRACKING_ID = "UA-4242-7";
    private static final String APPLICATION_ID = "org.example.salon";
    /** How long a hit may take to reach the local collector. */
    private static final int HIT_WAIT_SECONDS = 20;

    /** A collector on this machine: the query of every hit it receives, in arrival order. */
    private final BlockingQueue<String> collectedHits = new LinkedBlockingQueue<>();
    private HttpServer collector;

    private final boolean javaSideMissing;
    private int surfaceWidth;
    private int surfaceHeight;

    private Main(boolean javaSideMissing) {
        this.javaSideMissing = javaSideMissing;
    }

    public static void main(String[] args) {
        if (args.length < 3 || (args.length == 4 && !args[3].equals("--java-side-missing")) || args.length > 4) {
            System.err.println("usage: Main LIBRARY ASSET_DIR DATA_DIR [--java-side-missing]");
            System.exit(2);
        }
        try {
            new Main(args.length == 4).run(args[0], args[1], Path.of(args[2]));
        } catch (CheckFailed | IOException e) {
            System.err.println("FAILED: " + e.getMessage());
            System.exit(1);
        }
        System.out.println("jni host: every check passed");
    }

    private void run(String library, String assets, Path data) throws IOException {
        checkLibraryLoad(library);
        EaselNative.setPaths(assets, data.toString());
        EaselNative.setDeviceLanguage(DEVICE_LANGUAGE);
        checkFirstRendererInitLaunches();
        checkLaterRendererInitOnlyRestores();
        checkScaleCallback();
        checkRewardedVideoCallbacks(data);
        checkBackKeyOnSplash();
        checkBackgroundStopsFrames();
        checkPlayTapOpensHome();
        checkAnalyticsOffUntilTheHostTurnsThemOn();
        checkCharacterSelectionShowsFullScreenAd();
        checkCharacterSelectionHitReachesTheCollector();
        checkPaintingSurvivesALostContext();
        checkSurfaceSizeChange();
    }

    private void checkLibraryLoad(String library) {
        System.load(library);  // throws if the load entry answered a version this VM refuses
        int version = EaselNative.libraryJniVersion();
        check(version == REQUIRED_JNI_VERSION,
              String.format("the library's load entry answered JNI version 0x%08x, want 0x%08x", version,
                            REQUIRED_JNI_VERSION));
    }

    private void checkFirstRendererInitLaunches() {
        check(EaselProbe.makeGlSurfaceCurrent(640, 960), "no GLES 2 context to draw into: " + EaselProbe.takeLogLines());
        initSurface(640, 960);
        frames(3);
        checkFrameShowsAPicture("the splash drawn with GLES");
        check(EaselProbe.runningScreenClass().equals("SplashActivity"),
              "after the first renderer init the running screen is '" + EaselProbe.runningScreenClass()
                  + "', want SplashActivity");
        expectHostCalls("splash creation", List.of("hideMore"));
        check("true".equals(EaselProbe.storeValue("isGameLaunchFirstTime")),
              "the launch handler did not seed the store on the first run");
        String log = EaselProbe.takeLogLines();
        check(log.contains("Last Date"), "the first run's launch did not log its last date");
        check(!log.contains("CPU renderer"), "the library did not draw with GLES into the current context:\n" + log);
        checkFramebuffer(640, 960);
    }

    private void checkLaterRendererInitOnlyRestores() {
        // The app came back with a new surface and a new context: the old one, and all it held, is gone.
        check(EaselProbe.makeGlSurfaceCurrent(720, 1280), "no second GLES 2 context: " + EaselProbe.takeLogLines());
        initSurface(720, 1280);
        frames(2);
        checkFrameShowsAPicture("the splash drawn again after the context was lost");
        check(EaselProbe.takeNotifications().equals("event_come_to_foreground"),
              "a later renderer init did not post event_come_to_foreground exactly once");
        String log = EaselProbe.takeLogLines();
        check(!log.contains("Last Date") && !log.contains("already running"),
              "a later renderer init ran the launch handler again:\n" + log);
        check(EaselProbe.runningScreenClass().equals("SplashActivity"), "a later renderer init left the splash");
        expectHostCalls("a later renderer init", List.of());
        checkFramebuffer(720, 1280);
    }

    private void checkScaleCallback() {
        // Callbacks come from the host's own threads on a phone; the game applies them on its next frame.
        runOnOtherThread(() -> CurlwickBridge.ScaleMyView("85"));
        frames(1);
        checkScalePixels("\"85\"", 85);
        check(EaselProbe.takeLogLines().contains("85 View Scale"), "the scale callback did not log '85 View Scale'");

        CurlwickBridge.ScaleMyView("wide");
        frames(1);
        checkScalePixels("text without digits", 0);
        CurlwickBridge.ScaleMyView(null);
        frames(1);
        checkScalePixels("a null string", 0);

        CurlwickBridge.ScaleMyView("100");
        frames(SCALE_ANIMATION_FRAMES);
        checkScalePixels("\"100\"", 100);
    }

    private void checkRewardedVideoCallbacks(Path data) throws IOException {
        CurlwickBridge.isAdColonyAdAvailable();
        frames(1);
        checkAdAvailability(data, "true", "AdColony ad Available");
        CurlwickBridge.AdColonyVideoShown();
        frames(1);
        checkAdAvailability(data, "false", "AdColony Video Compelte");
    }

    private void checkAdAvailability(Path data, String stored, String message) throws IOException {
        check(stored.equals(EaselProbe.storeValue("isAdColonyAdAvailable")),
              "after the callback the store holds isAdColonyAdAvailable=" + EaselProbe.storeValue("isAdColonyAdAvailable")
                  + ", want " + stored);
        String boxes = EaselProbe.takeMessageBoxes();
        check(boxes.equals(message + "|" + message), "the callback showed message boxes '" + boxes + "', want one titled '"
                                                         + message + "'");
        check(EaselProbe.waitForStoreWrites(), "the store's writer could not write the file");
        String file = Files.readString(data.resolve("UserDefault.xml"), StandardCharsets.UTF_8);
        check(Pattern.compile("name=\"isAdColonyAdAvailable\" value=\"" + stored + "\"").matcher(file).find(),
              "the store file does not hold isAdColonyAdAvailable=" + stored + " after the callback's flush");
    }

    private void checkBackKeyOnSplash() {
        EaselNative.nativeKeyBack();
        frames(1);
        expectHostCalls("the splash's back key", List.of("getInstance"));
        check(EaselProbe.runningScreenClass().equals("SplashActivity"), "the back key left the splash");
    }

    private void checkBackgroundStopsFrames() {
        long before = EaselProbe.framesDrawn();
        EaselNative.nativeOnPause();
        frames(3);
        check(EaselProbe.framesDrawn() == before, "frames were drawn while the app was in the background");
        EaselNative.nativeOnResume();
        frames(3);
        check(EaselProbe.framesDrawn() == before + 3, "coming back to the foreground did not restart the frames");
    }

    private void checkPlayTapOpensHome() {
        tapImage(PLAY_IMAGE);
        frames(2);
        check(EaselProbe.runningScreenClass().equals("HelloWorld"),
              "a tap on the play image left the screen at " + EaselProbe.runningScreenClass());
        List<String> calls = expectHostCalls("home creation", null);
        for (String wanted : List.of("showMore", "mainScreenTrue", "call_multilang:" + DUTCH_LANGUAGE_ID))
            check(calls.contains(wanted), "home creation did not call " + wanted + "; calls: " + calls);
    }

    /**
     * Analytics are off by default: the home screen's hit was only logged. The host then turns them on
     * through the native setter; an address that is not a web address is refused and changes nothing.
     */
    private void checkAnalyticsOffUntilTheHostTurnsThemOn() throws IOException {
        String log = EaselProbe.takeLogLines();
        check(log.contains("analytics disabled: /collect?") && log.contains("cd=MAinScreen"),
              "with analytics off the home screen's hit was not only logged:\n" + log);

        collector = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        collector.createContext("/collect", exchange -> {
            collectedHits.add(exchange.getRequestURI().getRawQuery());
            exchange.sendResponseHeaders(200, -1);
            exchange.close();
        });
        collector.start();

        CurlwickBridge.setAnalytics("file:///etc/passwd", TRACKING_ID, APPLICATION_ID);
        frames(1);
        check(EaselProbe.takeLogLines().contains("analytics: ignored the host's settings"),
              "a collector that is not a web address was not refused");
        runOnOtherThread(() -> CurlwickBridge.setAnalytics(
            "http://127.0.0.1:" + collector.getAddress().getPort(), TRACKING_ID, APPLICATION_ID));
        frames(1);
        check(collectedHits.isEmpty(), "a hit reached the collector before any screen opened: " + collectedHits);
    }

    /** Character selection's hit reaches the collector with the host's ids. */
    private void checkCharacterSelectionHitReachesTheCollector() {
        try {
            String hit = collectedHits.poll(HIT_WAIT_SECONDS, TimeUnit.SECONDS);
            check(hit != null, "no hit reached the collector within " + HIT_WAIT_SECONDS + " s");
            check(hit.contains("&tid=" + TRACKING_ID + "&") && hit.contains("&aid=" + APPLICATION_ID + "&")
                      && hit.contains("&cd=LevelScreen&"),
                  "the collector got the hit '" + hit + "', want character selection's with the host's ids");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new CheckFailed("interrupted while waiting for the hit");
        } finally {
            frames(2);  // the request's completion is delivered on a frame
            collector.stop(0);
        }
    }

    /** The framework's activity class gets its own call: the full-screen advertisement, a void method. */
    private void checkCharacterSelectionShowsFullScreenAd() {
        frames(SETTLE_FRAMES);
        tapImage(REWARD_CLOSE_IMAGE);  // a first run opens the daily reward over the home screen
        frames(SETTLE_FRAMES);
        expectHostCalls("closing the daily reward", null);
        tapImage(HOME_PLAY_IMAGE);
        frames(PLAY_FRAMES);
        check(EaselProbe.runningScreenClass().equals("LevelScreen"),
              "the home play button left the screen at " + EaselProbe.runningScreenClass());
        List<String> calls = expectHostCalls("character selection creation", null);
        check(calls.contains("showInterstitialAd"), "character selection did not ask for an ad; calls: " + calls);
    }

    /**
     * A red pencil stroke across the portrait, then the app goes to the background and comes back with
     * a new surface and a new context: the stroke is still on the picture being coloured.
     */
    private void checkPaintingSurvivesALostContext() {
        check(EaselProbe.openScreen("Design_Portrait"), "the portrait screen cannot be opened");
        frames(2);
        tapImage("Paint.png");
        frames(66);  // the paint panel slides out
        tapImage("Pencil_Color_4.png");
        frames(66);
        float[] from = viewPixelOf(40, 330), to = viewPixelOf(230, 330);
        EaselNative.nativeTouchesBegin(0, from[0], from[1]);
        frames(1);
        for (int step = 1; step <= 20; ++step) {
            EaselNative.nativeTouchesMove(0, from[0] + (to[0] - from[0]) * step / 20, from[1]);
            frames(1);
        }
        EaselNative.nativeTouchesEnd(0, to[0], to[1]);
        frames(2);
        float[] middle = viewPixelOf(135, 330);
        int painted = EaselProbe.framePixel((int) middle[0], (int) middle[1]);
        check(isStrongRed(painted), String.format("the pencil stroke is %08x on screen, want red; game state %s", painted,
                                                  EaselProbe.gameState()));

        EaselNative.nativeOnPause();
        check(EaselProbe.makeGlSurfaceCurrent(surfaceWidth, surfaceHeight),
              "no new GLES 2 context: " + EaselProbe.takeLogLines());
        initSurface(surfaceWidth, surfaceHeight);
        EaselNative.nativeOnResume();
        frames(2);
        int restored = EaselProbe.framePixel((int) middle[0], (int) middle[1]);
        check(restored == painted,
              String.format("after the context was lost the stroke shows %08x, want %08x", restored, painted));
    }

    /**
     * The phone turns or unfolds: the surface keeps its context and changes size. A size that is no
     * window is refused with a log line; a tall one shows the whole game with scenery around it, and a
     * tap on home's globe at the window's edge opens the language popup.
     */
    private void checkSurfaceSizeChange() {
        EaselProbe.takeLogLines();
        EaselNative.nativeOnSurfaceChanged(0, -4);
        frames(1);
        check(EaselProbe.takeLogLines().contains("frame size 0x-4 is not a window"),
              "a surface of 0 x -4 pixels was not refused with a log line");
        checkFramebuffer(surfaceWidth, surfaceHeight);

        surfaceWidth = 360;
        surfaceHeight = 780;
        EaselNative.nativeOnSurfaceChanged(surfaceWidth, surfaceHeight);
        check(EaselProbe.openScreen("HelloWorld"), "the home screen cannot be opened");
        frames(3 * SETTLE_FRAMES);  // the side buttons fly in from beyond the right edge
        checkFramebuffer(surfaceWidth, surfaceHeight);
        checkFrameShowsAPicture("home on a surface turned to 360 x 780");
        tapImage("mainscreen_multi-language.png");
        frames(SETTLE_FRAMES);
        check(EaselProbe.gameState().contains("\"isLangOpen\": 1"),
              "a tap on the globe of a 360 x 780 surface did not open the language popup: " + EaselProbe.gameState());
    }

    private static boolean isStrongRed(int argb) {
        int red = (argb >> 16) & 0xff, green = (argb >> 8) & 0xff, blue = argb & 0xff;
        return red > 150 && green < 60 && blue < 60;
    }

    /** Touches down and up on the centre of the topmost visible node drawing `image`, a frame apart. */
    private void tapImage(String image) {
        float[] centre = EaselProbe.imageCentre(image);
        check(centre.length == 2, "the " + EaselProbe.runningScreenClass() + " screen shows no " + image);
        float[] pixel = viewPixelOf(centre[0], centre[1]);
        EaselNative.nativeTouchesBegin(0, pixel[0], pixel[1]);
        frames(1);
        EaselNative.nativeTouchesEnd(0, pixel[0], pixel[1]);
        frames(1);
    }

    /**
     * The view pixel (origin top left) of a window point under the game's fit: the whole design area,
     * scaled by the smaller ratio and centred.
     */
    private float[] viewPixelOf(float x, float y) {
        float scale = Math.min(surfaceWidth / DESIGN_WIDTH, surfaceHeight / DESIGN_HEIGHT);
        float offsetX = (surfaceWidth - DESIGN_WIDTH * scale) / 2;
        float offsetY = (surfaceHeight - DESIGN_HEIGHT * scale) / 2;
        return new float[] {offsetX + x * scale, offsetY + (DESIGN_HEIGHT - y) * scale};
    }

    private void initSurface(int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        EaselNative.nativeInit(width, height);
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) EaselNative.nativeRender(FRAME_SECONDS);
    }

    /** The frame read back is the game's picture: many colours, mostly not black. */
    private void checkFrameShowsAPicture(String what) {
        java.util.Set<Integer> colours = new java.util.HashSet<>();
        int black = 0, samples = 0;
        for (int y = 0; y < surfaceHeight; y += surfaceHeight / 24) {
            for (int x = 0; x < surfaceWidth; x += surfaceWidth / 16) {
                int pixel = EaselProbe.framePixel(x, y);
                colours.add(pixel);
                black += (pixel & 0xffffff) == 0 ? 1 : 0;
                ++samples;
            }
        }
        check(colours.size() >= 20 && black < samples / 10,
              what + ": the frame shows " + colours.size() + " colours and " + black + " black pixels of " + samples
                  + " sampled");
    }

    private static void checkFramebuffer(int width, int height) {
        int[] size = EaselProbe.framebufferSize();
        check(size[0] == width && size[1] == height,
              "the frame is " + size[0] + "x" + size[1] + " pixels, want the surface's " + width + "x" + height);
    }

    private static void checkScalePixels(String sent, float wanted) {
        Matcher value = Pattern.compile("\"ScalePixels\": (-?[0-9.]+)").matcher(EaselProbe.gameState());
        check(value.find(), "the game state has no ScalePixels: " + EaselProbe.gameState());
        float scale = Float.parseFloat(value.group(1));
        check(scale == wanted, "after the host sent " + sent + " ScalePixels is " + scale + ", want " + wanted);
    }

    /**
     * Takes the calls the game made since the last take, on both sides. The Java side must have seen
     * exactly what the game recorded (nothing when its methods are missing). With `wanted` given, the
     * recorded calls must be exactly those. Returns the recorded calls.
     */
    private List<String> expectHostCalls(String after, List<String> wanted) {
        List<String> recorded = lines(EaselProbe.takeHostCalls());
        List<String> seen = EaselActivity.takeCalls();
        List<String> seenWanted = javaSideMissing ? List.of() : recorded;
        check(seen.equals(seenWanted), "after " + after + " Java saw " + seen + ", want " + seenWanted);
        check(wanted == null || recorded.equals(wanted),
              "after " + after + " the game called " + recorded + ", want " + wanted);
        return recorded;
    }

    private static List<String> lines(String text) {
        return text.isEmpty() ? new ArrayList<>() : new ArrayList<>(Arrays.asList(text.split("\n")));
    }

    private static void runOnOtherThread(Runnable call) {
        Thread thread = new Thread(call, "host-callback");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new CheckFailed("interrupted while the callback thread ran");
        }
    }

    private static void check(boolean holds, String failure) {
        if (!holds) throw new CheckFailed(failure);
    }

    private static final class CheckFailed extends RuntimeException {
        CheckFailed(String message) {
            super(message);
        }
    }
}
