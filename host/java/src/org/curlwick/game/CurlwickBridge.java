package org.curlwick.game;

/** The game's native callbacks. Safe to call from any thread: the game applies them on its next frame. */
public final class CurlwickBridge {
    private CurlwickBridge() {}

    /** The vertical screen scale in percent, as a decimal integer in text. */
    public static native void ScaleMyView(String percent);

    /** A rewarded video became available. */
    public static native void isAdColonyAdAvailable();

    /** A rewarded video was watched to the end. */
    public static native void AdColonyVideoShown();

    /**
     * Turns analytics on: screen hits go to the collector ("http://" or "https://" address) with the
     * tracking id and application id (letters, digits, '.', '-', '_'). An empty collector turns them
     * off again; they are off until this is called.
     */
    public static native void setAnalytics(String collector, String trackingId, String applicationId);
}
