package org.curlwick.game;

import org.curlwick.easel.EaselActivity;

/**
 * The game's main activity: the promotion button and home popup, the language code and the
 * top-level back call. Each static method records its call and hands out the activity, which the
 * game ignores.
 */
public class CurlwickActivity extends EaselActivity {
    private static final CurlwickActivity instance = new CurlwickActivity();

    public static CurlwickActivity showMore() {
        record("showMore");
        return instance;
    }

    public static CurlwickActivity hideMore() {
        record("hideMore");
        return instance;
    }

    public static CurlwickActivity mainScreenTrue() {
        record("mainScreenTrue");
        return instance;
    }

    public static CurlwickActivity mainScreenFalse() {
        record("mainScreenFalse");
        return instance;
    }

    /** The back key at top level. */
    public static CurlwickActivity getInstance() {
        record("getInstance");
        return instance;
    }

    /** The game's language number, in decimal. */
    public static void call_multilang(String languageId) {
        record("call_multilang:" + languageId);
    }
}
