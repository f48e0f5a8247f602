#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel::Front {

inline constexpr int kAudioSampleRate = 48000;

// A sound, mono, at kAudioSampleRate.
struct AudioClip {
    std::vector<float> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

// Our own mixer: one looping music channel with volume and fade, and a few effect voices.
// Controls are called from the game's thread, Render from the audio device's; a mutex keeps
// them apart (the critical sections are a few assignments long).
class Mixer {
public:
    static constexpr int kEffectVoices = 12;

    // Clips live as long as the mixer; each key is added once. They may arrive while sounds
    // play (made on another thread): see ExpectClips.
    void AddClip(std::string key, AudioClip clip);
    bool HasClip(std::string_view key) const;
    // The clip under `key`, or null; it stays valid as long as the mixer.
    const AudioClip* ClipOf(std::string_view key) const;
    // Clips still being made. Until one arrives, its effects are skipped without a warning,
    // and its music is the current music, silent, and starts from its beginning on arrival.
    void ExpectClips(std::vector<std::string> keys);
    // Whether a clip expected has not arrived.
    bool WaitingForClips() const;

    void PlayMusic(std::string_view key, float volume);
    void SetMusicVolume(float volume);
    void FadeMusic(float volume, float seconds);
    float MusicVolume() const;
    void StopMusic();
    std::string CurrentMusic() const;

    void PlaySfx(std::string_view key, float volume);
    void SetSfxVolume(float volume);
    float SfxVolume() const;

    // Everything fades out quickly (the window lost focus) and back in when unmuted.
    void SetMuted(bool muted);
    bool Muted() const;

    // Mixes `frames` frames of `channels` interleaved floats (every channel the same).
    void Render(float* out, int frames, int channels);

    int ActiveEffects() const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        std::size_t position = 0;
        float volume = 1.0f;
        std::uint64_t started = 0;
    };
    const AudioClip* Find(std::string_view key) const;
    void Warn(std::string_view key) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> warned_;
    std::set<std::string, std::less<>> expected_;

    // Music: the playing clip, and the one it replaced fading out (no click on a switch).
    // Null with a key while the clip of the key is still expected.
    const AudioClip* music_ = nullptr;
    std::string musicKey_;
    std::size_t musicPosition_ = 0;
    float musicVolume_ = 1.0f;
    float musicTarget_ = 1.0f;
    float musicStep_ = 0.0f;  // volume change per frame while fading
    const AudioClip* outgoing_ = nullptr;
    std::size_t outgoingPosition_ = 0;
    float outgoingVolume_ = 0.0f;

    std::vector<Voice> effects_;
    float sfxVolume_ = 1.0f;
    std::uint64_t voiceCounter_ = 0;

    bool muted_ = false;
    float master_ = 1.0f;
};

}  // namespace Vostrel::Front
