#pragma once

#include <string>
#include <string_view>

namespace Vostrel {

// The keys of the game's sound clips. The front end synthesizes a clip for each; a clip it
// does not know is ignored (and logged once), so content can name new clips before they
// exist.
namespace AudioClips {
inline constexpr std::string_view MainBgm = "bgm.main";
inline constexpr std::string_view GameBgmOne = "bgm.game1";
inline constexpr std::string_view GameBgmTwo = "bgm.game2";
inline constexpr std::string_view Button = "sfx.button";
inline constexpr std::string_view AttackFist = "sfx.fist";
inline constexpr std::string_view AttackSword = "sfx.sword";
inline constexpr std::string_view Miss = "sfx.miss";
inline constexpr std::string_view Blocked = "sfx.blocked";
inline constexpr std::string_view Damaged = "sfx.damaged";
inline constexpr std::string_view Portal = "sfx.portal";
inline constexpr std::string_view LevelUp = "sfx.levelup";
inline constexpr std::string_view Chest = "sfx.chest";
// The keyboard's focus stepping to another button.
inline constexpr std::string_view Focus = "sfx.focus";
// The level-up's three reels at rest, the offers ready to take.
inline constexpr std::string_view Offer = "sfx.offer";
// One reward of a run or a chest appearing in its grid.
inline constexpr std::string_view Reward = "sfx.reward";
// An item raised one level in the equipment window.
inline constexpr std::string_view Upgrade = "sfx.upgrade";
// Three items fused into one in the merge window.
inline constexpr std::string_view Merge = "sfx.merge";
// A relic unlocked for good.
inline constexpr std::string_view Unlock = "sfx.unlock";
// A relic's arrow let go, and the laser crystal gathering its charge.
inline constexpr std::string_view RelicArrow = "sfx.relic_arrow";
// A permanent stat bought, the random upgrade's cursor stepping, and the stat it raised.
inline constexpr std::string_view StatUpgrade = "sfx.stat_upgrade";
inline constexpr std::string_view StatReelStep = "sfx.stat_reel_step";
inline constexpr std::string_view StatUpgradeFinish = "sfx.stat_upgrade_finish";
inline constexpr std::string_view RelicLaser = "sfx.relic_laser";
// A new costume is revealed.
inline constexpr std::string_view Costume = "sfx.costume";
// The shop: a chest rattling, a chest bursting open, coins paid out.
inline constexpr std::string_view ChestShake = "sfx.chest_shake";
inline constexpr std::string_view ChestOpen = "sfx.chest_open";
inline constexpr std::string_view Coin = "sfx.coin";
}  // namespace AudioClips

// The sound player the game drives (SoundManager is its one user): one music channel that
// loops a clip, and overlapping one-shot effects. Volumes are 0..1. Calls return at once;
// the player mixes on its own.
class IAudio {
public:
    virtual ~IAudio() = default;

    // Starts looping `clip` on the music channel at `volume`, replacing what played there.
    // Playing the clip that is already playing restarts it.
    virtual void PlayMusic(std::string_view clip, float volume) = 0;
    // Sets the music volume at once, ending any fade in progress (so switching music off
    // during a fade-in silences it immediately).
    virtual void SetMusicVolume(float volume) = 0;
    // Moves the music volume to `volume` over `seconds` of real time (0 or less: at once).
    virtual void FadeMusic(float volume, float seconds) = 0;
    // The music volume now (during a fade, where the fade has got to).
    virtual float MusicVolume() const = 0;
    virtual void StopMusic() = 0;
    // The clip on the music channel, or "" when none plays.
    virtual std::string CurrentMusic() const = 0;

    // Plays `clip` once at `volume` times the effects volume, over whatever plays already.
    virtual void PlaySfx(std::string_view clip, float volume = 1.0f) = 0;
    // The volume of the effects channel (the effects switch sets 1 or 0).
    virtual void SetSfxVolume(float volume) = 0;
    virtual float SfxVolume() const = 0;
};

// A player that plays nothing but keeps the state a real one would have, for the simulator,
// the tests and a machine without an audio device. Fades complete at once.
class NullAudio final : public IAudio {
public:
    void PlayMusic(std::string_view clip, float volume) override {
        music_ = std::string(clip);
        musicVolume_ = Clamp(volume);
    }
    void SetMusicVolume(float volume) override { musicVolume_ = Clamp(volume); }
    void FadeMusic(float volume, float seconds) override {
        (void)seconds;
        musicVolume_ = Clamp(volume);
    }
    float MusicVolume() const override { return musicVolume_; }
    void StopMusic() override { music_.clear(); }
    std::string CurrentMusic() const override { return music_; }
    void PlaySfx(std::string_view clip, float volume = 1.0f) override {
        (void)volume;
        lastSfx_ = std::string(clip);
        ++sfxCount_;
    }
    void SetSfxVolume(float volume) override { sfxVolume_ = Clamp(volume); }
    float SfxVolume() const override { return sfxVolume_; }

    // Effects asked for so far, and the last one.
    int SfxCount() const { return sfxCount_; }
    const std::string& LastSfx() const { return lastSfx_; }

private:
    static float Clamp(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    std::string music_;
    float musicVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
    std::string lastSfx_;
    int sfxCount_ = 0;
};

}  // namespace Vostrel
