#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Mixer.h"
#include "Synth.h"
#include "platform/Audio.h"

namespace Vostrel::Front {

// The game's sound player on SDL's audio device, mixing with our own Mixer. Without a
// device it still keeps the state (volumes, current music), silently.
class SdlAudio final : public IAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device and starts making the clips on a thread of their own:
    // the device plays at once, each sound from the moment its clip is made (the menu's music
    // first). False when there is no device; `error` then says why, and the player stays
    // silent.
    bool Open(std::string& error);
    // Waits until every clip is made.
    void WaitForClips();
    // Where there are no threads (the browser) the clips are made on the main loop instead:
    // one more each call, the menu's music first. False once all are made.
    bool MakeNextClip();
    bool HasDevice() const { return device_ != 0; }
    Mixer& GetMixer() { return mixer_; }

    // The window lost or regained focus: sound fades out and back.
    void SetMuted(bool muted) { mixer_.SetMuted(muted); }

    void PlayMusic(std::string_view clip, float volume) override { mixer_.PlayMusic(clip, volume); }
    void SetMusicVolume(float volume) override { mixer_.SetMusicVolume(volume); }
    void FadeMusic(float volume, float seconds) override { mixer_.FadeMusic(volume, seconds); }
    float MusicVolume() const override { return mixer_.MusicVolume(); }
    void StopMusic() override { mixer_.StopMusic(); }
    std::string CurrentMusic() const override { return mixer_.CurrentMusic(); }
    void PlaySfx(std::string_view clip, float volume = 1.0f) override {
        if (device_ != 0) {
            mixer_.PlaySfx(clip, volume);
        }
    }
    void SetSfxVolume(float volume) override { mixer_.SetSfxVolume(volume); }
    float SfxVolume() const override { return mixer_.SfxVolume(); }

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void StopMakingClips();

    Mixer mixer_;
    std::thread clipMaker_;
    std::vector<ClipRecipe> recipesLeft_;  // for MakeNextClip, in reverse order

    std::atomic<bool> stopMaking_{false};
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace Vostrel::Front
