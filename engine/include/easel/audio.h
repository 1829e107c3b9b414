#pragma once
// Audio: background music and sound effects behind one facade. The backend plays (a host installs
// its own, e.g. SDL2_mixer on the desktop; silence headless and in tests); the facade resolves files, keeps
// the volumes and records every start so tests and automation can see what was played.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace easel {

/// What a backend plays on. Paths are full paths of existing files. Called on the frame thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// A short name for log lines ("silent", "sdl-mixer").
    virtual const char* name() const = 0;
    /// Opens the device on first use; false with the reason when there is none (the facade then
    /// falls back to silence).
    virtual bool ensureOpen(std::string& whyNot) { return true; }
    /// Starts the music stream, replacing the current one; false when the file cannot be decoded.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    /// Why the last playMusic() failed (the decoder's words), or "" when the backend cannot say.
    virtual std::string musicError() const { return {}; }
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// Whether music is playing or paused (not stopped or finished).
    virtual bool isMusicPlaying() const = 0;
    /// Volume 0..1.
    virtual void setMusicVolume(float volume) = 0;
    /// Starts an effect; its handle, or 0 when it cannot be played.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    /// Whether the effect of `handle` is still sounding (false for stale or unknown handles).
    virtual bool isEffectPlaying(unsigned handle) const = 0;
    /// Stops one effect; stale and unknown handles are ignored.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// Volume 0..1 for every effect, playing ones included.
    virtual void setEffectsVolume(float volume) = 0;
};

/// A backend that plays nothing but keeps the state a real one would: music playing or paused,
/// looping effects sounding until stopped (one-shot effects count as finished at once).
std::unique_ptr<AudioBackend> makeSilentAudioBackend();

/// One recorded start: `file` as asked for, `kind` "music" or "effect"; `missing` marks a file that
/// was not found (nothing was played for it); `played` is the file that was played (or looked for)
/// instead of `file` as the file chooser picked it, the same as `file` without a chooser.
struct SoundStart {
    std::string file;
    std::string kind;
    bool loop = false;
    bool missing = false;
    std::string played;
    bool operator==(const SoundStart&) const = default;
};

/// Picks the file that plays for a file the game asks for (a copy in the player's language, say).
using SoundFileChooser = std::function<std::string(const std::string& file)>;

class Audio {
  public:
    /// The game's audio; starts on the silent backend until a host installs another.
    static Audio& instance();

    /// Installs a backend (null means silent); the current volumes are applied to it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The current backend's name.
    const char* backendName() const;

    /// Plays `file` (resolved through FileUtils) as the one music stream.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Music volume, clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    /// Plays an effect and returns its handle; 0 when the file is missing or cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false);
    bool isEffectPlaying(unsigned handle) const;
    /// Stops one effect; 0 and stale handles are ignored.
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Effects volume, clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    /// Installs the chooser every start goes through (null: each file plays as asked for). Called on
    /// the frame thread; the chooser is called there too.
    void setFileChooser(SoundFileChooser chooser);

    /// Every start since the last call, oldest first, and forgets them.
    std::vector<SoundStart> takeRecordedStarts();

  private:
    Audio();
    AudioBackend& backend();
    void record(const std::string& file, const std::string& played, const char* kind, bool loop,
                bool missing);
    /// The file that plays for `file`: the chooser's pick, or `file` itself.
    std::string chosen(const std::string& file) const;
    /// The full path of an existing `file`, or empty after logging that it is missing.
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    SoundFileChooser chooser_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::mutex recordMutex_;
    std::vector<SoundStart> starts_;
};

}  // namespace easel
