/*
 * Passes the engine's audio calls on to C functions that the page's JavaScript implements, turning
 * string paths into C strings and int answers into bools. The class keeps no state: what plays,
 * the volumes and the effect handles are all held on the page's side.
 */
#include "web_audio.h"

#include <string>

// The Web Audio side, in web_audio.js: files are decoded from the page's file system once and kept.
extern "C" {
int curlwick_audio_open();
void curlwick_audio_play_music(const char* path, int loop);
void curlwick_audio_stop_music();
void curlwick_audio_pause_music();
void curlwick_audio_resume_music();
int curlwick_audio_music_playing();
void curlwick_audio_set_music_volume(float volume);
unsigned curlwick_audio_play_effect(const char* path, int loop);
int curlwick_audio_effect_playing(unsigned handle);
void curlwick_audio_stop_effect(unsigned handle);
void curlwick_audio_pause_effects();
void curlwick_audio_resume_effects();
void curlwick_audio_stop_effects();
void curlwick_audio_set_effects_volume(float volume);
}

namespace {

class WebAudioBackend final : public easel::AudioBackend {
  public:
    const char* name() const override { return "web-audio"; }
    bool ensureOpen(std::string& whyNot) override {
        if (curlwick_audio_open()) return true;
        // Written only on failure; after a successful open the caller's string is left as it was.
        whyNot = "the browser offers no Web Audio";
        return false;
    }
    // Decoding is asynchronous: a file that turns out not to decode is logged from the page.
    bool playMusic(const std::string& path, bool loop) override {
        // The pointer is sure to be valid only during this call, so the page must copy the path
        // before any decoding that outlasts it.
        curlwick_audio_play_music(path.c_str(), loop);
        return true;
    }
    void stopMusic() override { curlwick_audio_stop_music(); }
    void pauseMusic() override { curlwick_audio_pause_music(); }
    void resumeMusic() override { curlwick_audio_resume_music(); }
    bool isMusicPlaying() const override { return curlwick_audio_music_playing() != 0; }
    void setMusicVolume(float volume) override { curlwick_audio_set_music_volume(volume); }
    unsigned playEffect(const std::string& path, bool loop) override {
        // The page's handle is returned unchanged, so isEffectPlaying and stopEffect can pass it
        // straight back without a lookup table here.
        return curlwick_audio_play_effect(path.c_str(), loop);
    }
    bool isEffectPlaying(unsigned handle) const override {
        return curlwick_audio_effect_playing(handle) != 0;
    }
    void stopEffect(unsigned handle) override { curlwick_audio_stop_effect(handle); }
    void pauseAllEffects() override { curlwick_audio_pause_effects(); }
    void resumeAllEffects() override { curlwick_audio_resume_effects(); }
    void stopAllEffects() override { curlwick_audio_stop_effects(); }
    void setEffectsVolume(float volume) override { curlwick_audio_set_effects_volume(volume); }
};

}  // namespace

// Making the backend touches no audio; the page is first asked for it in ensureOpen. The caller
// owns the result.
std::unique_ptr<easel::AudioBackend> makeWebAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}
