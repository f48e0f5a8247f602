/*
 * Renders the mixer into plain float buffers and compares the samples with sums worked out by
 * hand. The clips hold one constant value, so a sample shows directly which clips are heard and
 * how loud. Rendered frames are the clock: asking for a quarter of kAudioSampleRate frames moves
 * fades, loops and effects on by a quarter of a second. The order of requests and Mix calls is
 * therefore part of what each test checks, and a discarded Mix result only lets time pass.
 */
#include "Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace Vostrel::Front {
namespace {

// A constant has no waveform of its own, so any change from one sample to the next comes from the
// mixer.
AudioClip Constant(float value, int frames) {
    AudioClip c;
    c.samples.assign(static_cast<std::size_t>(frames), value);
    return c;
}

// Mixes `frames` mono frames and returns them.
std::vector<float> Mix(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    m.Render(out.data(), frames, 1);
    return out;
}

class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        // One second each, so a test can cross the loop point cheaply. The opposite signs show
        // which of the two is playing.
        mixer.AddClip("music", Constant(0.25f, kAudioSampleRate));
        mixer.AddClip("other", Constant(-0.25f, kAudioSampleRate));
        // Short enough to run out within a test.
        mixer.AddClip("hit", Constant(0.1f, 100));
    }
    Mixer mixer;
};

TEST_F(MixerTest, MusicLoopsAtItsVolume) {
    mixer.PlayMusic("music", 0.5f);
    const std::vector<float> out = Mix(mixer, kAudioSampleRate + 10);  // past the loop point
    // 0.25 from the clip times the volume 0.5, both before and after the loop point.
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    EXPECT_FLOAT_EQ(out.back(), 0.125f);
    EXPECT_EQ(mixer.CurrentMusic(), "music");
}

TEST_F(MixerTest, FadeReachesItsTargetInTheGivenTime) {
    mixer.PlayMusic("music", 0.0f);
    mixer.FadeMusic(1.0f, 0.5f);
    // A quarter of a second is half of the 0.5 second fade, so a straight ramp from 0 to 1 stands
    // at 0.5.
    Mix(mixer, kAudioSampleRate / 4);
    EXPECT_NEAR(mixer.MusicVolume(), 0.5f, 0.01f);
    // The 10 extra frames carry the fade past its end, which allows the exact comparison with 1.0.
    Mix(mixer, kAudioSampleRate / 4 + 10);
    EXPECT_FLOAT_EQ(mixer.MusicVolume(), 1.0f);
    const std::vector<float> out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[5], 0.25f);  // and stays there
}

TEST_F(MixerTest, SettingTheVolumeEndsAFadeAtOnce) {
    // Switching music off while the run music fades in silences it immediately.
    mixer.PlayMusic("music", 0.0f);
    mixer.FadeMusic(1.0f, 5.0f);
    Mix(mixer, 1000);
    mixer.SetMusicVolume(0.0f);
    // Most of the five-second fade is still ahead here. If it survived SetMusicVolume, it would
    // raise samples above zero within this second.
    const std::vector<float> out = Mix(mixer, kAudioSampleRate);
    for (float s : out) {
        ASSERT_EQ(s, 0.0f);
    }
}

TEST_F(MixerTest, SwitchingMusicFadesTheOldClipOutWithoutAClick) {
    mixer.PlayMusic("music", 1.0f);
    Mix(mixer, 100);
    mixer.PlayMusic("other", 1.0f);
    const std::vector<float> out = Mix(mixer, kAudioSampleRate / 10);
    // The old 0.25 and the new -0.25 cancel to about 0. A hard cut would give -0.25 at once.
    EXPECT_NEAR(out[0], 0.0f, 0.01f);  // old and new overlap at the switch
    EXPECT_FLOAT_EQ(out.back(), -0.25f);
    mixer.StopMusic();
    EXPECT_EQ(mixer.CurrentMusic(), "");
    EXPECT_FLOAT_EQ(Mix(mixer, kAudioSampleRate / 10).back(), 0.0f);
}

TEST_F(MixerTest, EffectsOverlapScaleAndEnd) {
    mixer.PlaySfx("hit", 1.0f);
    mixer.PlaySfx("hit", 0.5f);
    EXPECT_EQ(mixer.ActiveEffects(), 2);
    std::vector<float> out = Mix(mixer, 50);
    // 0.1 * 1.0 + 0.1 * 0.5 = 0.15. Only 50 of the 100 frames are used up, so both effects still
    // sound when the volume changes.
    EXPECT_NEAR(out[0], 0.15f, 1e-6f);
    mixer.SetSfxVolume(0.0f);
    out = Mix(mixer, 10);
    EXPECT_EQ(out[0], 0.0f);
    // 50 + 10 + 100 frames are more than the clip's 100, so effects must run on and end even at
    // volume zero.
    Mix(mixer, 100);
    EXPECT_EQ(mixer.ActiveEffects(), 0);
}

TEST_F(MixerTest, BusyVoicesGiveWayToTheNewestHit) {
    for (int i = 0; i < Mixer::kEffectVoices + 5; ++i) {
        mixer.PlaySfx("hit", 1.0f);
    }
    EXPECT_EQ(mixer.ActiveEffects(), Mixer::kEffectVoices);
}

TEST_F(MixerTest, UnknownClipsStaySilentAndAreLoggedOnce) {
    LogCapture log;
    mixer.PlaySfx("nothing", 1.0f);
    mixer.PlaySfx("nothing", 1.0f);
    mixer.PlayMusic("nothing", 1.0f);
    // Three requests, two for an effect and one for music, share a single log line.
    EXPECT_EQ(log.Count("no sound clip \"nothing\"; it stays silent"), 1);
    EXPECT_EQ(mixer.ActiveEffects(), 0);
    EXPECT_EQ(mixer.CurrentMusic(), "");
}

// The clips are made on another thread while the game starts: what is asked for before its
// clip arrives is neither lost (the music) nor a warning (the effects, skipped).
TEST_F(MixerTest, ASoundAskedForBeforeItsClipArrives) {
    LogCapture log;
    mixer.ExpectClips({"late music", "late hit"});
    EXPECT_TRUE(mixer.WaitingForClips());
    mixer.PlayMusic("late music", 0.5f);
    mixer.PlaySfx("late hit", 1.0f);
    EXPECT_EQ(mixer.CurrentMusic(), "late music");
    EXPECT_EQ(mixer.ActiveEffects(), 0);
    EXPECT_EQ(Mix(mixer, 100)[99], 0.0f);

    mixer.AddClip("late music", Constant(0.5f, 1000));
    mixer.AddClip("late hit", Constant(0.1f, 100));
    EXPECT_FALSE(mixer.WaitingForClips());
    // If the skipped effect were played late, the first sample would be 0.35 instead of 0.5 * 0.5
    // = 0.25.
    const std::vector<float> out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.25f);  // from the clip's start, at the volume asked
    EXPECT_EQ(log.Count("no sound clip"), 0);

    // Music switched before the clip arrived stays switched; a clip no one expects still warns.
    mixer.ExpectClips({"later music"});
    mixer.PlayMusic("later music", 1.0f);
    mixer.PlayMusic("music", 1.0f);
    mixer.AddClip("later music", Constant(0.9f, 1000));
    EXPECT_EQ(mixer.CurrentMusic(), "music");
    EXPECT_FLOAT_EQ(Mix(mixer, kAudioSampleRate / 10).back(), 0.25f);  // the one before faded
    mixer.PlaySfx("never", 1.0f);
    EXPECT_EQ(log.Count("no sound clip \"never\"; it stays silent"), 1);
}

TEST_F(MixerTest, AClipAddedTwiceKeepsTheOneThatMayBePlaying) {
    mixer.PlaySfx("hit", 1.0f);
    mixer.AddClip("hit", Constant(0.7f, 100));
    // 0.7 would show here if the second clip had replaced the first.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.1f);
    EXPECT_FLOAT_EQ(mixer.ClipOf("hit")->samples[0], 0.1f);
}

TEST_F(MixerTest, MutingFadesEverythingOutAndBack) {
    mixer.PlayMusic("music", 1.0f);
    mixer.SetMuted(true);
    std::vector<float> out = Mix(mixer, kAudioSampleRate / 2);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_GT(out.front(), 0.2f);  // a fade, not a cut
    mixer.SetMuted(false);
    out = Mix(mixer, kAudioSampleRate / 2);
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
}

TEST_F(MixerTest, LoudMixesBendInsteadOfClipping) {
    mixer.AddClip("loud", Constant(0.9f, 1000));
    // Added up plainly, six times 0.9 is 5.4, far beyond full scale. The output has to stay near
    // 1.0 without passing it.
    for (int i = 0; i < 6; ++i) {
        mixer.PlaySfx("loud", 1.0f);
    }
    const std::vector<float> out = Mix(mixer, 10);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
}

}  // namespace
}  // namespace Vostrel::Front
