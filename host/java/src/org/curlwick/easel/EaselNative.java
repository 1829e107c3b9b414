package org.curlwick.easel;

/**
 * The framework's entry points into the native library. Except for the version query, call them on
 * the one rendering thread; touch positions are in view pixels with the origin at the top left.
 */
public final class EaselNative {
    private EaselNative() {}

    /** The JNI version the library's load entry answered (0 if it never ran). */
    public static native int libraryJniVersion();

    /** The asset folder and the writable folder; call before the first nativeInit. */
    public static native void setPaths(String assets, String data);

    /** The device's two-letter language code; call before the first nativeInit. */
    public static native void setDeviceLanguage(String code);

    /** The rendering surface exists (again), with its size in pixels. */
    public static native void nativeInit(int width, int height);

    /** The surface changed size without being made anew (the device turned or unfolded), in pixels. */
    public static native void nativeOnSurfaceChanged(int width, int height);

    /** Runs one frame of the given length. */
    public static native void nativeRender(float seconds);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();
}
