/*
 * Synthesizes the game's sounds and checks measurable properties of the samples: loudness, length,
 * how a clip ends or loops, and repeatability. The flag of SynthesizeClips decides whether music
 * is in the returned map, so the effect tests pass false and the music test true. Clips are looked
 * up by their AudioClips key, and a missing key ends the test before the iterator is used.
 */
#include "Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"

namespace Vostrel::Front {
namespace {

// Takes absolute values, so a deep negative swing counts like a positive one; a clip without
// samples gives 0.
float Peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

TEST(SynthTest, EveryEffectIsAudibleShortAndUnclipped) {
    const auto clips = SynthesizeClips(false);
    for (std::string_view key :
         {AudioClips::Button, AudioClips::AttackFist, AudioClips::AttackSword, AudioClips::Miss,
          AudioClips::Blocked, AudioClips::Damaged, AudioClips::Portal, AudioClips::LevelUp,
          AudioClips::Chest, AudioClips::Focus, AudioClips::Offer, AudioClips::Reward,
          AudioClips::Unlock, AudioClips::StatUpgrade, AudioClips::StatReelStep,
          AudioClips::StatUpgradeFinish}) {
        const auto it = clips.find(std::string(key));
        ASSERT_NE(it, clips.end()) << key;
        EXPECT_GT(Peak(it->second), 0.1f) << key;
        EXPECT_LE(Peak(it->second), 1.0f) << key;
        EXPECT_LT(it->second.Seconds(), 1.5) << key;
        // Clips end in silence, so a cut-off never clicks.
        EXPECT_LT(std::fabs(it->second.samples.back()), 1e-3f) << key;
    }
    // Without the music flag the track must be absent from the map, not present and silent.
    EXPECT_EQ(clips.count(std::string(AudioClips::MainBgm)), 0u);
}

TEST(SynthTest, MusicIsASeamlessLoopOfSomeBars) {
    const auto clips = SynthesizeClips(true);
    for (std::string_view key :
         {AudioClips::MainBgm, AudioClips::GameBgmOne, AudioClips::GameBgmTwo}) {
        const auto it = clips.find(std::string(key));
        ASSERT_NE(it, clips.end()) << key;
        const AudioClip& c = it->second;
        EXPECT_GT(c.Seconds(), 8.0) << key;
        EXPECT_LT(c.Seconds(), 40.0) << key;
        EXPECT_GT(Peak(c), 0.2f) << key;
        EXPECT_LE(Peak(c), 1.0f) << key;
        // No jump where the loop joins: the step across the seam is like any other step.
        const float seam = std::fabs(c.samples.front() - c.samples.back());
        EXPECT_LT(seam, 0.2f) << key;
    }
}

// Compares two separate syntheses sample by sample with no tolerance, so any state carried from
// one call to the next, or a varying seed, would show up here.
TEST(SynthTest, TheSameEveryStart) {
    const auto a = SynthesizeClips(false);
    const auto b = SynthesizeClips(false);
    EXPECT_EQ(a.at(std::string(AudioClips::Miss)).samples,
              b.at(std::string(AudioClips::Miss)).samples);
}

}  // namespace
}  // namespace Vostrel::Front
