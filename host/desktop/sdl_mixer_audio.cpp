// The desktop's audio backend on SDL2_mixer. Effect handles are (generation, channel) pairs so that a
// handle kept after its effect ended never stops the effect that reuses the channel.

#include "sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>

#include "easel/log.h"

namespace {

using easel::log;

constexpr int kChannels = 16;
constexpr unsigned kChannelBits = 5;  // room for 32 channels
// The low 5 bits of a handle are the channel and the rest its generation: generation 3 on channel
// 2 gives (3 << 5) | 2 = 98.
constexpr unsigned kChannelMask = (1u << kChannelBits) - 1;
// Decoded effects kept for the next start; the game's own take a few MB in all.
constexpr size_t kChunkBudgetBytes = 8u << 20;
static_assert(kChannels <= (1 << kChannelBits));

// Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64. Nothing is clamped here, and SDL_mixer
// takes a negative volume as a query that changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Calls that need the device check `state_` first, so before a successful ensureOpen() they do
// nothing or report failure. Volumes are the exception: they are remembered and applied on
// opening.
class SdlMixerAudioBackend : public easel::AudioBackend {
  public:
    ~SdlMixerAudioBackend() override { close(); }

    const char* name() const override { return "sdl-mixer"; }

    // The device is tried once: after a failure, later calls return the stored reason without
    // touching SDL again.
    bool ensureOpen(std::string& whyNot) override {
        if (state_ == State::Open) return true;
        if (state_ == State::Failed) {
            whyNot = failure_;
            return false;
        }
        // Failed is set up front so that each early return below leaves it in place; only reaching
        // the end turns it into Open.
        state_ = State::Failed;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            whyNot = failure_ = SDL_GetError();
            return false;
        }
        const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
        // A missing decoder is only logged, since the device can still play the other formats.
        if ((Mix_Init(wanted) & wanted) != wanted)
            log("Audio: OGG or MP3 decoding unavailable: %s", Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            whyNot = failure_ = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // Set before the callback is registered, so the callback finds its backend from the first
        // effect on.
        active_ = this;
        Mix_ChannelFinished(&SdlMixerAudioBackend::onChannelFinished);
        // Volumes chosen while the device was closed take effect here.
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        Mix_Volume(-1, mixerVolume(effectsVolume_));
        state_ = State::Open;
        return true;
    }

    bool playMusic(const std::string& path, bool loop) override {
        musicError_.clear();
        if (state_ != State::Open) {
            musicError_ = "no sound device";
            return false;
        }
        // Halts and frees the previous track first, as `music_` holds just one.
        stopMusic();
        music_ = Mix_LoadMUS(path.c_str());
        // If the track loads but does not start, `music_` keeps it, and the next stopMusic() or
        // close() frees it.
        if (music_ && Mix_PlayMusic(music_, loop ? -1 : 0) == 0) return true;
        musicError_ = Mix_GetError();
        return false;
    }
    std::string musicError() const override { return musicError_; }

    void stopMusic() override {
        if (state_ != State::Open) return;
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void pauseMusic() override {
        if (state_ == State::Open) Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (state_ == State::Open) Mix_ResumeMusic();
    }
    bool isMusicPlaying() const override { return state_ == State::Open && Mix_PlayingMusic() != 0; }

    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        if (state_ == State::Open) Mix_VolumeMusic(mixerVolume(volume));
    }

    // Returns a handle for the started effect, or 0 when the device is closed, the file cannot be
    // decoded or all 16 channels are busy.
    unsigned playEffect(const std::string& path, bool loop) override {
        if (state_ != State::Open) return 0;
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;
        unsigned& generation = generations_[static_cast<size_t>(channel)];
        // The generation has 27 bits beside the 5 channel bits, so after 134217727 it starts again
        // at 1. Skipping 0 keeps a handle on channel 0 from being 0, which means "no effect".
        if (++generation > (~0u >> kChannelBits)) generation = 1;
        const unsigned handle = (generation << kChannelBits) | static_cast<unsigned>(channel);
        playing_[static_cast<size_t>(channel)].store(handle);
        return handle;
    }

    // A paused effect still counts as playing, because Mix_Playing ignores pauses.
    bool isEffectPlaying(unsigned handle) const override {
        const int channel = channelOf(handle);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void stopEffect(unsigned handle) override {
        const int channel = channelOf(handle);
        // Halting runs onChannelFinished, which clears the channel's slot and so makes the handle
        // stale.
        if (channel >= 0) Mix_HaltChannel(channel);
    }

    void pauseAllEffects() override {
        if (state_ == State::Open) Mix_Pause(-1);
    }
    void resumeAllEffects() override {
        if (state_ == State::Open) Mix_Resume(-1);
    }
    void stopAllEffects() override {
        if (state_ == State::Open) Mix_HaltChannel(-1);
    }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        if (state_ == State::Open) Mix_Volume(-1, mixerVolume(volume));
    }

  private:
    enum class State { NotTried, Open, Failed };

    // Runs on the mixer's thread with the audio device locked: only the atomic may be touched here.
    static void onChannelFinished(int channel) {
        // SDL_mixer passes the callback nothing but the channel number, so the backend is reached
        // through the static pointer.
        SdlMixerAudioBackend* backend = active_;
        if (backend && channel >= 0 && channel < kChannels)
            backend->playing_[static_cast<size_t>(channel)].store(0);
    }

    // The channel a handle still owns, or -1 when the handle is stale, unknown or the device is closed.
    int channelOf(unsigned handle) const {
        // Handle 0 must be refused here: an idle channel's slot also holds 0, so it would
        // otherwise match channel 0.
        if (state_ != State::Open || handle == 0) return -1;
        const unsigned channel = handle & kChannelMask;
        // Five bits can name channels up to 31, but `playing_` has only 16 slots.
        if (channel >= static_cast<unsigned>(kChannels)) return -1;
        // Handle 98 (generation 3, channel 2) stops matching once channel 2 is cleared or starts
        // generation 4, whose handle is 130.
        return playing_[channel].load() == handle ? static_cast<int>(channel) : -1;
    }

    // Returns the decoded effect from the cache, loading it on first use; null when it cannot be
    // decoded. The cache keeps ownership, so callers must not free the chunk.
    Mix_Chunk* chunkFor(const std::string& path) {
        ++useCount_;
        if (auto it = chunks_.find(path); it != chunks_.end()) {
            it->second.lastUse = useCount_;
            return it->second.chunk;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log("Audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_.emplace(path, CachedChunk{chunk, useCount_});
        chunkBytes_ += chunk->alen;
        // The new chunk carries the current `useCount_`, which shields it: it is on no channel
        // yet, but playEffect() is about to start it.
        evictChunksOverBudget();
        return chunk;
    }

    bool isOnAChannel(const Mix_Chunk* chunk) const {
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
        return false;
    }

    // Decoded effects take far more memory than their files: past the budget the least recently
    // started ones that no channel plays are let go (and decoded again when next wanted).
    void evictChunksOverBudget() {
        while (chunkBytes_ > kChunkBudgetBytes) {
            // Each round scans the whole cache for the smallest `lastUse` among the chunks that
            // may go, then frees that one.
            auto oldest = chunks_.end();
            for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
                if (it->second.lastUse != useCount_ && !isOnAChannel(it->second.chunk) &&
                    (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            // The cache may therefore stay over budget until a later load tries again.
            if (oldest == chunks_.end()) return;  // everything left is sounding
            // The size is read from the chunk, so it is subtracted before the chunk is freed.
            chunkBytes_ -= oldest->second.chunk->alen;
            Mix_FreeChunk(oldest->second.chunk);
            chunks_.erase(oldest);
        }
    }

    // Playback is halted before any chunk or music is freed, so the mixer never reads released
    // memory. `state_` changes last because stopMusic() does nothing unless it is Open.
    void close() {
        if (state_ != State::Open) return;
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        active_ = nullptr;
        stopMusic();
        for (auto& [path, cached] : chunks_) Mix_FreeChunk(cached.chunk);
        chunks_.clear();
        chunkBytes_ = 0;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::NotTried;
    }

    static inline std::atomic<SdlMixerAudioBackend*> active_{nullptr};

    State state_ = State::NotTried;
    std::string failure_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    Mix_Music* music_ = nullptr;
    std::string musicError_;  // why the last playMusic failed
    struct CachedChunk {
        Mix_Chunk* chunk;
        uint64_t lastUse;  // useCount_ when it was last started
    };
    std::unordered_map<std::string, CachedChunk> chunks_;
    size_t chunkBytes_ = 0;
    uint64_t useCount_ = 0;
    // Last generation given out on each channel; it survives the effect's end, so the next handle
    // there differs.
    std::array<unsigned, kChannels> generations_{};
    // The handle sounding on each channel, or 0 when idle. Atomic because the mixer's thread
    // clears it while the game's thread reads and sets it.
    std::array<std::atomic<unsigned>, kChannels> playing_{};
};

}  // namespace

std::unique_ptr<easel::AudioBackend> makeSdlMixerAudioBackend() {
    return std::make_unique<SdlMixerAudioBackend>();
}
