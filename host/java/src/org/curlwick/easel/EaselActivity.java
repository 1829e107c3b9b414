package org.curlwick.easel;

import java.util.ArrayList;
import java.util.List;

/**
 * The framework's activity, as far as the game's native side reaches it: the static methods it
 * calls. This host has no screen, so every call is recorded, as "method" or "method:argument".
 */
public class EaselActivity {
    private static final List<String> calls = new ArrayList<>();

    /** Records one call the game made. */
    protected static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    /** A full-screen advertisement. */
    public static void showInterstitialAd() {
        record("showInterstitialAd");
    }
}
