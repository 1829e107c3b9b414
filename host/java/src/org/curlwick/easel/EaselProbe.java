package org.curlwick.easel;

/** Read-back of the game's state for host tests. Call on the rendering thread. */
public final class EaselProbe {
    private EaselProbe() {}

    /** The host calls the game made since the last take, one per line ("method" or "method:argument"). */
    public static native String takeHostCalls();

    /** The stored value of a key as text ("true", "85", ...), or null when the key is absent. */
    public static native String storeValue(String key);

    /** Waits until the store's file holds what was flushed so far; false when the latest write failed. */
    public static native boolean waitForStoreWrites();

    /** The message boxes shown since the last take, one per line as "title|text". */
    public static native String takeMessageBoxes();

    /** The notifications posted since the last take, one per line. */
    public static native String takeNotifications();

    /** The log lines written since the last take. */
    public static native String takeLogLines();

    /** The game's shared globals as one JSON object. */
    public static native String gameState();

    /** The class name of the running screen's layer. */
    public static native String runningScreenClass();

    /** {x, y} in window points of the topmost visible node drawing the image, or an empty array. */
    public static native float[] imageCentre(String image);

    /** Frames drawn since start-up. */
    public static native long framesDrawn();

    /** {width, height} of the last drawn frame, in pixels. */
    public static native int[] framebufferSize();

    /** Replaces the running screen with a new screen of the class `name`; false when there is none. */
    public static native boolean openScreen(String name);

    /** The premultiplied ARGB pixel at (x, y) from the top left of the last drawn frame; 0 outside it. */
    public static native int framePixel(int x, int y);

    /**
     * Makes a new GLES 2 context with a width x height pbuffer current on this thread, as a phone's
     * surface view does before renderer init; the previous one, if any, is lost. False when none can be made.
     */
    public static native boolean makeGlSurfaceCurrent(int width, int height);
}
