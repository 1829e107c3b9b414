/*
 * Plays music and effects through a replaceable backend, falling back to a silent one when there
 * is no backend or no sound device. A request to play passes through the optional chooser, is
 * resolved to an existing path, is recorded and only then reaches the backend. Volumes are kept
 * here as well as in the backend, so they outlive a change of backend.
 */
#include "easel/audio.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "platform/recent_records.h"

namespace easel {
namespace {

// Keeps just enough state to answer the playing queries without making sound. Nothing here runs
// out with time: music counts as playing until stopped, even when not looped, while an effect
// counts only if it loops.
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    bool playMusic(const std::string&, bool) override {
        musicPlaying_ = true;
        return true;
    }
    void stopMusic() override { musicPlaying_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool loop) override {
        // Skips 0 when the counter wraps round, because Audio treats handle 0 as "no effect".
        if (++lastHandle_ == 0) ++lastHandle_;
        if (loop) looping_.insert(lastHandle_);
        return lastHandle_;
    }
    bool isEffectPlaying(unsigned handle) const override { return looping_.count(handle) > 0; }
    void stopEffect(unsigned handle) override { looping_.erase(handle); }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override { looping_.clear(); }
    void setEffectsVolume(float) override {}

  private:
    bool musicPlaying_ = false;
    unsigned lastHandle_ = 0;
    std::unordered_set<unsigned> looping_;
};

// NaN needs its own case, since std::clamp would return it unchanged.
float clampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(makeSilentAudioBackend()) {}

// A null backend is replaced by the silent one, so backend_ is never null and the other methods
// need no check. The new backend receives the stored volumes, but sounds started on the old one
// are not started again.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : makeSilentAudioBackend();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

const char* Audio::backendName() const {
    return backend_->name();
}

// Used only to start sounds, so the device is opened on first need; stopping, pausing and volume
// changes go straight to backend_. When opening fails the backend is replaced for good, so a
// reference obtained earlier must not be kept.
AudioBackend& Audio::backend() {
    if (std::string whyNot; !backend_->ensureOpen(whyNot)) {
        log("Audio: no sound device for the %s backend (%s); playing silently", backend_->name(),
            whyNot.c_str());
        setBackend(makeSilentAudioBackend());
    }
    return *backend_;
}

// An empty result means the file is missing, and the log line has then already been written.
std::string Audio::resolve(const std::string& file) const {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (!path.empty() && FileUtils::instance().isFileExist(path)) return path;
    log("Audio: missing sound file %s", file.c_str());
    return {};
}

void Audio::setFileChooser(SoundFileChooser chooser) {
    chooser_ = std::move(chooser);
}

std::string Audio::chosen(const std::string& file) const {
    return chooser_ ? chooser_(file) : file;
}

// Stores both the requested name and the one the chooser gave. The lock covers the list of starts
// only, not the playback state.
void Audio::record(const std::string& file, const std::string& played, const char* kind, bool loop,
                   bool missing) {
    std::lock_guard lock(recordMutex_);
    appendRecent(starts_, SoundStart{file, kind, loop, missing, played});
}

std::vector<SoundStart> Audio::takeRecordedStarts() {
    std::lock_guard lock(recordMutex_);
    // Hands the list over and leaves an empty one, so a start is reported once.
    return std::exchange(starts_, {});
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string played = chosen(file);
    const std::string path = resolve(played);
    // Recorded before the early return, so a missing file still shows up, marked as missing.
    record(file, played, "music", loop, path.empty());
    if (path.empty()) return;
    if (backend().playMusic(path, loop)) return;
    const std::string why = backend().musicError();
    log("Audio: cannot play music %s%s%s", played.c_str(), why.empty() ? "" : ": ", why.c_str());
}

void Audio::stopBackgroundMusic() {
    backend_->stopMusic();
}
void Audio::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void Audio::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
bool Audio::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so setBackend() later passes on one already within 0..1.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

// Returns 0 both for a missing file and when the backend cannot play it. The handle can be passed
// on unchecked, since isEffectPlaying() and stopEffect() accept 0 and do not forward it.
unsigned Audio::playEffect(const std::string& file, bool loop) {
    const std::string played = chosen(file);
    const std::string path = resolve(played);
    record(file, played, "effect", loop, path.empty());
    if (path.empty()) return 0;
    const unsigned handle = backend().playEffect(path, loop);
    if (handle == 0) log("Audio: cannot play effect %s", played.c_str());
    return handle;
}

bool Audio::isEffectPlaying(unsigned handle) const {
    return handle != 0 && backend_->isEffectPlaying(handle);
}

void Audio::stopEffect(unsigned handle) {
    if (handle != 0) backend_->stopEffect(handle);
}

void Audio::stopAllEffects() {
    backend_->stopAllEffects();
}
void Audio::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void Audio::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace easel
