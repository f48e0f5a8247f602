/*
 * Checks which music, effects and vibrations are played, and that the player's switches silence
 * them. Most tests put a recording audio player, counting haptics and separate preferences in
 * place of the services, then call the managers directly and read what was recorded. The last test
 * starts the whole app and follows the sound from the menu into a run and a hit on the character.
 */
#include <gtest/gtest.h>

#include "combat/Player.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "run/GeneralManager.h"
#include "shell/AppHarness.h"
#include "shell/MemoryPreferences.h"
#include "shell/ShellWorld.h"
#include "shell/services/GeneralSetting.h"
#include "shell/services/SoundManager.h"
#include "shell/services/VibrationManager.h"

namespace Vostrel {
namespace {

// A sound player that keeps fades running, so a test can see one cut short.
class FadingAudio : public IAudio {
public:
    void PlayMusic(std::string_view clip, float volume) override {
        music = std::string(clip);
        volume_ = volume;
        // A negative target means that no fade is under way. Starting a tune or setting the volume
        // directly cancels a fade, which is what the tests look for.
        fadingTo = -1.0f;
    }
    void SetMusicVolume(float volume) override {
        volume_ = volume;
        fadingTo = -1.0f;
    }
    // Only notes the request: the volume does not move, so a test can still see the level at which
    // the fade began.
    void FadeMusic(float volume, float seconds) override {
        fadingTo = volume;
        fadeSeconds = seconds;
    }
    float MusicVolume() const override { return volume_; }
    void StopMusic() override { music.clear(); }
    std::string CurrentMusic() const override { return music; }
    void PlaySfx(std::string_view clip, float) override { effects.emplace_back(clip); }
    void SetSfxVolume(float volume) override { sfx = volume; }
    float SfxVolume() const override { return sfx; }

    std::string music;
    float fadingTo = -1.0f;
    float fadeSeconds = 0.0f;
    float sfx = 1.0f;
    std::vector<std::string> effects;

private:
    float volume_ = 1.0f;
};

class Sound : public ::testing::Test {
protected:
    // scope_ is declared last, so the services that Make points to are already built, and it is
    // undone before they are destroyed.
    Sound() : scope_(Make()) { GeneralSetting::Reset(); }
    ~Sound() override { GeneralSetting::Reset(); }
    Services Make() {
        Services s = Services::Get();
        s.preferences = &prefs;
        s.audio = &audio;
        s.haptics = &haptics;
        return s;
    }
    SoundManager& Manager() { return world.scenes.PersistentRoot().AddChild<SoundManager>(); }

    Testing::MemoryPreferences prefs;
    FadingAudio audio;
    Testing::CountingHaptics haptics;
    Testing::ShellWorld world;

private:
    ScopedServices scope_;
};

TEST_F(Sound, EffectsSwitchedOffStaySilentFromTheFirstSound) {
    prefs.SetString("SFXONOFF", "OFF");
    // The preference is written before the manager exists. Creating the manager is enough to apply
    // it, with no sound played first.
    Manager();
    EXPECT_EQ(audio.sfx, 0.0f);
}

TEST_F(Sound, TheRunTuneFadesInOnlyWithMusicOn) {
    SoundManager& sound = Manager();
    sound.PlayGameBgm();
    // The run has two tunes and either may be picked, so the test accepts both.
    EXPECT_TRUE(audio.music == AudioClips::GameBgmOne || audio.music == AudioClips::GameBgmTwo);
    // The tune starts silent and a fade towards full volume is asked for.
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_EQ(audio.fadingTo, 1.0f);
    EXPECT_EQ(audio.fadeSeconds, SoundManager::kGameBgmFadeSeconds);
    // Music off during the fade silences it at once.
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, false);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    // Setting the volume to 0 is not enough on its own: a fade still running would bring the music
    // back, so it has to be cancelled too.
    EXPECT_LT(audio.fadingTo, 0.0f);
    // With music off a new run's tune starts at 0 and stays there.
    sound.PlayGameBgm();
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_LT(audio.fadingTo, 0.0f);
}

TEST_F(Sound, TheMenuTunePlaysAtTheSwitchsVolume) {
    SoundManager& sound = Manager();
    sound.PlayMainBgm();
    EXPECT_EQ(audio.music, AudioClips::MainBgm);
    EXPECT_EQ(audio.MusicVolume(), 1.0f);
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, false);
    sound.PlayMainBgm();
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    sound.StopBgm();
    EXPECT_EQ(audio.music, "");
    // Starting again after a stop needs no tune name, and the menu tune comes back.
    sound.PlayBgm();
    EXPECT_EQ(audio.music, AudioClips::MainBgm);
}

TEST_F(Sound, TheButtonClickNeedsNoManagerToBeSafe) {
    // With no manager created yet, the click must pass silently instead of failing. The same call
    // is heard once there is one.
    SoundManager::Button();
    EXPECT_TRUE(audio.effects.empty());
    Manager();
    SoundManager::Button();
    ASSERT_EQ(audio.effects.size(), 1u);
    EXPECT_EQ(audio.effects[0], AudioClips::Button);
}

TEST_F(Sound, VibrationBuzzesAndShakesOnlyWhileSwitchedOn) {
    // The scene gets both objects, because a vibration here also shakes the camera.
    world.builders["Game"] = [](GameObject& root) {
        root.AddChild<CameraShaker>();
        root.AddChild<VibrationManager>();
    };
    world.Enter("Game");
    VibrationManager* vibration = VibrationManager::Instance();
    ASSERT_NE(vibration, nullptr);
    vibration->TriggerVibrate();
    vibration->TriggerHeavyImpact();
    EXPECT_EQ(haptics.vibrations, 1);
    EXPECT_EQ(haptics.impacts, 1);
    // One shake from each of the two calls above.
    EXPECT_EQ(CameraShaker::Instance()->ActiveShakeCount(), 2u);
    GeneralSetting::SetOnOff(GeneralOnOff::VIBRATION, false);
    vibration->TriggerVibrate();
    vibration->TriggerHeavyImpact();
    // Still the counts from before the switch went off, so neither call reached the device.
    EXPECT_EQ(haptics.vibrations, 1);
    EXPECT_EQ(haptics.impacts, 1);
}

TEST(RunSounds, TheMenuAndTheRunHaveTheirTunesAndAHitIsHeardAndFelt) {
    Testing::AppHarness game(Testing::AppHarness::PastTutorial);
    ASSERT_NE(game.app, nullptr) << game.error;
    ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
    game.Run(0.1f);
    EXPECT_EQ(game.audio.CurrentMusic(), AudioClips::MainBgm);
    GeneralManager* general = GeneralManager::Instance();
    ASSERT_NE(general, nullptr);
    general->GameStart(0);
    // InRun is tested first, so Run is asked for its character only once a run exists.
    ASSERT_TRUE(game.RunUntil([&] { return game.app->InRun() && game.app->Run().Character; }));
    game.Run(0.5f);
    const std::string tune = game.audio.CurrentMusic();
    EXPECT_TRUE(tune == AudioClips::GameBgmOne || tune == AudioClips::GameBgmTwo) << tune;
    // Other effects may already have played, so the hit is judged by the rise in the count and by
    // the last clip.
    const int before = game.audio.SfxCount();
    game.app->Run().Character->GetDamaged(1, DAMAGETYPE::TRAP);
    EXPECT_GT(game.audio.SfxCount(), before);
    EXPECT_EQ(game.audio.LastSfx(), AudioClips::Damaged);
    EXPECT_EQ(game.haptics.vibrations, 1);
}

}  // namespace
}  // namespace Vostrel
