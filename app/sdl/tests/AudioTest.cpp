#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlAudio.h"
#include "platform/Audio.h"

namespace Vostrel::Front {
namespace {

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
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || std::string(driver) != "dummy") {
        GTEST_SKIP() << "runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy)";
    }
    SdlAudio audio;
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.GetMixer().HasClip(AudioClips::MainBgm));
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

}  // namespace
}  // namespace Vostrel::Front
