#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "SdlAudio.h"
#include "Synth.h"
#include "platform/Audio.h"

namespace Vostrel::Front {
namespace {

bool OnDummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && std::string(driver) == "dummy";
}

TEST(NullAudioTest, KeepsWhatARealPlayerWouldReport) {
    NullAudio audio;
    audio.PlayMusic(AudioClips::GameBgmOne, 0.0f);
    audio.FadeMusic(1.0f, 5.0f);  // no time passes without sound: the fade is done at once
    EXPECT_EQ(audio.CurrentMusic(), AudioClips::GameBgmOne);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.SetSfxVolume(0.0f);
    audio.PlaySfx(AudioClips::Button);
    EXPECT_EQ(audio.SfxCount(), 1);
    EXPECT_EQ(audio.LastSfx(), AudioClips::Button);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}

// The real player on SDL's "dummy" audio driver: the device thread mixes while the game's
// thread changes the music and plays effects.
TEST(SdlAudioTest, PlaysOnADeviceThreadWhileTheGameChangesIt) {
    if (!OnDummyDriver()) {
        GTEST_SKIP() << "runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy)";
    }
    SdlAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    EXPECT_TRUE(audio.HasDevice());
    // Asked for at once, while the clips are still being made on their own thread.
    audio.PlayMusic(AudioClips::MainBgm, 1.0f);
    EXPECT_EQ(audio.CurrentMusic(), AudioClips::MainBgm);
    audio.WaitForClips();
    EXPECT_FALSE(audio.GetMixer().WaitingForClips());
    audio.PlayMusic(AudioClips::GameBgmTwo, 0.0f);
    audio.FadeMusic(1.0f, 0.05f);
    for (int i = 0; i < 20; ++i) {
        audio.PlaySfx(AudioClips::AttackSword);
        SDL_Delay(5);
    }
    // The device thread runs the fade; wait for it however busy the machine is.
    for (int waited = 0; waited < 10000 && audio.MusicVolume() < 1.0f; waited += 10) {
        SDL_Delay(10);
    }
    EXPECT_EQ(audio.CurrentMusic(), AudioClips::GameBgmTwo);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.SetMuted(true);
    audio.StopMusic();
}

// The clips the player makes on its own thread are exactly those the synthesis makes, bit for
// bit, and none is missing.
TEST(SdlAudioTest, MakesEveryClipOfTheSynthesisInTheBackground) {
    if (!OnDummyDriver()) {
        GTEST_SKIP() << "runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy)";
    }
    SdlAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    audio.WaitForClips();
    for (const auto& [key, clip] : SynthesizeClips(true)) {
        const AudioClip* made = audio.GetMixer().ClipOf(key);
        ASSERT_NE(made, nullptr) << key;
        ASSERT_EQ(made->samples.size(), clip.samples.size()) << key;
        EXPECT_EQ(std::memcmp(made->samples.data(), clip.samples.data(),
                              clip.samples.size() * sizeof(float)),
                  0)
            << key;
    }
}

// Quitting while the clips are being made neither waits for all of them nor leaves the thread
// writing into a mixer that is gone (the sanitizers see to the second).
TEST(SdlAudioTest, AQuitDuringTheStartStopsMakingClips) {
    if (!OnDummyDriver()) {
        GTEST_SKIP() << "runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy)";
    }
    for (int i = 0; i < 3; ++i) {
        SdlAudio audio;
        std::string error;
        ASSERT_TRUE(audio.Open(error)) << error;
        audio.PlaySfx(AudioClips::Button);
    }
}

}  // namespace
}  // namespace Vostrel::Front
