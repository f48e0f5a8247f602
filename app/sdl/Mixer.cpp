/*
 * Keeps a store of sounds and mixes one looping music clip and short effects into the audio
 * device's buffer, frame by frame. The control calls only set state, such as the current clip, its
 * volume target and the list of voices; Render reads that state, moves positions and fades on, and
 * writes the samples. Every public method takes the same mutex, while Find and Warn expect it to
 * be held already. Music and voices point straight at clips in the store, so a clip must not be
 * removed or replaced once added.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace Vostrel::Front {

namespace {

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Loud moments bend smoothly instead of clipping.
float SoftLimit(float x) {
    // Up to 0.75 the sample passes unchanged; above it the excess is squeezed by tanh into the
    // last 0.25, so the result never exceeds 1. The curve leaves the straight part with slope 1,
    // so there is no kink: 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float a = std::fabs(x);
    if (a <= 0.75f) {
        return x;
    }
    const float bent = 0.75f + 0.25f * std::tanh((a - 0.75f) / 0.25f);
    return x < 0.0f ? -bent : bent;
}

constexpr float kSwitchFadeSeconds = 0.04f;
constexpr float kMuteFadeSeconds = 0.15f;

}  // namespace

void Mixer::AddClip(std::string key, AudioClip clip) {
    auto made = std::make_unique<AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    // The key is struck off first, while it is still readable: try_emplace may move it away. This
    // happens even for a key already stored, so a duplicate cannot keep WaitingForClips true.
    if (const auto it = expected_.find(key); it != expected_.end()) {
        expected_.erase(it);
    }
    auto [it, added] = clips_.try_emplace(std::move(key), std::move(made));
    if (!added) {
        // A voice may be playing the clip there: it stays.
        return;
    }
    if (music_ == nullptr && !musicKey_.empty() && musicKey_ == it->first) {
        // The music asked for while its clip was being made starts now, from its beginning.
        music_ = Find(musicKey_);
        musicPosition_ = 0;
    }
}

bool Mixer::HasClip(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return clips_.find(key) != clips_.end();
}

const AudioClip* Mixer::ClipOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second.get();
}

void Mixer::ExpectClips(std::vector<std::string> keys) {
    std::lock_guard lock(mutex_);
    for (std::string& key : keys) {
        if (clips_.find(key) == clips_.end()) {
            expected_.insert(std::move(key));
        }
    }
}

bool Mixer::WaitingForClips() const {
    std::lock_guard lock(mutex_);
    return !expected_.empty();
}

// The mutex is not recursive, so callers hold it and must not go through ClipOf instead. A clip
// without samples counts as missing, because Render reads a sample before it checks the length.
const AudioClip* Mixer::Find(std::string_view key) const {
    const auto it = clips_.find(key);
    return it == clips_.end() || it->second->samples.empty() ? nullptr : it->second.get();
}

void Mixer::Warn(std::string_view key) const {
    if (warned_.insert(std::string(key)).second) {
        Log::Warning("no sound clip \"" + std::string(key) + "\"; it stays silent");
    }
}

void Mixer::PlayMusic(std::string_view key, float volume) {
    std::lock_guard lock(mutex_);
    const AudioClip* clip = Find(key);
    const bool expected = clip == nullptr && expected_.find(key) != expected_.end();
    if (clip == nullptr && !expected) {
        Warn(key);
    }
    if (music_ != nullptr) {
        outgoing_ = music_;
        outgoingPosition_ = musicPosition_;
        outgoingVolume_ = musicVolume_;
    }
    music_ = clip;
    // The key of an expected clip is kept so that AddClip can start the music later; an unknown
    // key is dropped, and CurrentMusic then returns an empty string.
    musicKey_ = clip != nullptr || expected ? std::string(key) : std::string();
    musicPosition_ = 0;
    musicVolume_ = Clamp01(volume);
    musicTarget_ = musicVolume_;
    musicStep_ = 0.0f;
}

void Mixer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = Clamp01(volume);
    musicTarget_ = musicVolume_;
    musicStep_ = 0.0f;
}

void Mixer::FadeMusic(float volume, float seconds) {
    std::lock_guard lock(mutex_);
    musicTarget_ = Clamp01(volume);
    if (seconds <= 0.0f) {
        musicVolume_ = musicTarget_;
        musicStep_ = 0.0f;
        return;
    }
    // Change per frame, starting from the volume as it is now: 1.0 to 0.4 over 2 seconds is -0.6 /
    // 96000.
    musicStep_ = (musicTarget_ - musicVolume_) / (seconds * kAudioSampleRate);
}

float Mixer::MusicVolume() const {
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

void Mixer::StopMusic() {
    std::lock_guard lock(mutex_);
    if (music_ != nullptr) {
        outgoing_ = music_;
        outgoingPosition_ = musicPosition_;
        outgoingVolume_ = musicVolume_;
    }
    music_ = nullptr;
    musicKey_.clear();
}

std::string Mixer::CurrentMusic() const {
    std::lock_guard lock(mutex_);
    return musicKey_;
}

void Mixer::PlaySfx(std::string_view key, float volume) {
    std::lock_guard lock(mutex_);
    const AudioClip* clip = Find(key);
    if (clip == nullptr) {
        // An effect whose clip is still being made is skipped: played late it would be wrong.
        if (expected_.find(key) == expected_.end()) {
            Warn(key);
        }
        return;
    }
    Voice v;
    v.clip = clip;
    v.volume = Clamp01(volume);
    v.started = ++voiceCounter_;
    if (static_cast<int>(effects_.size()) >= kEffectVoices) {
        // Every voice busy: the oldest gives way; a new hit matters more than a fading tail.
        auto oldest =
            std::min_element(effects_.begin(), effects_.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
        *oldest = v;
        return;
    }
    effects_.push_back(v);
}

void Mixer::SetSfxVolume(float volume) {
    std::lock_guard lock(mutex_);
    sfxVolume_ = Clamp01(volume);
}

float Mixer::SfxVolume() const {
    std::lock_guard lock(mutex_);
    return sfxVolume_;
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::Muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

int Mixer::ActiveEffects() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(effects_.size());
}

void Mixer::Render(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    // Steps per frame: a switch covers the full range in 0.04 * 48000 = 1920 frames, a mute in
    // 7200. Music at half volume therefore fades out in 960 frames.
    const float switchStep = 1.0f / (kSwitchFadeSeconds * kAudioSampleRate);
    const float muteStep = 1.0f / (kMuteFadeSeconds * kAudioSampleRate);
    for (int f = 0; f < frames; ++f) {
        float mix = 0.0f;
        if (music_ != nullptr) {
            if (musicStep_ != 0.0f) {
                musicVolume_ += musicStep_;
                if ((musicStep_ > 0.0f && musicVolume_ >= musicTarget_) ||
                    (musicStep_ < 0.0f && musicVolume_ <= musicTarget_)) {
                    musicVolume_ = musicTarget_;
                    musicStep_ = 0.0f;
                }
            }
            mix += music_->samples[musicPosition_] * musicVolume_;
            if (++musicPosition_ >= music_->samples.size()) {
                musicPosition_ = 0;  // the loops are written to join seamlessly
            }
        } else if (musicStep_ != 0.0f) {
            // With no music playing a fade has nothing to act on and ends at once, so an expected
            // clip that arrives later starts at the target volume.
            musicVolume_ = musicTarget_;
            musicStep_ = 0.0f;
        }
        if (outgoing_ != nullptr) {
            mix += outgoing_->samples[outgoingPosition_] * outgoingVolume_;
            if (++outgoingPosition_ >= outgoing_->samples.size()) {
                outgoingPosition_ = 0;
            }
            outgoingVolume_ -= switchStep;
            if (outgoingVolume_ <= 0.0f) {
                outgoing_ = nullptr;
            }
        }
        float fx = 0.0f;
        for (Voice& v : effects_) {
            if (v.clip == nullptr) {
                continue;
            }
            fx += v.clip->samples[v.position] * v.volume;
            if (++v.position >= v.clip->samples.size()) {
                // Only marked here, since erasing would disturb the loop over effects_; the voice
                // is removed after the last frame.
                v.clip = nullptr;
            }
        }
        mix += fx * sfxVolume_;
        // Muting only turns the gain down: positions run on, so sound returns further along, not
        // where it faded.
        master_ += muted_ ? -muteStep : muteStep;
        master_ = Clamp01(master_);
        const float sample = SoftLimit(mix * master_);
        for (int c = 0; c < channels; ++c) {
            out[f * channels + c] = sample;
        }
    }
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [](const Voice& v) { return v.clip == nullptr; }),
                   effects_.end());
}

}  // namespace Vostrel::Front
