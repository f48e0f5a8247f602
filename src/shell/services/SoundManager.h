#pragma once

#include <string>
#include <string_view>

#include "framework/SingleInstance.h"
#include "platform/Audio.h"

namespace Vostrel {

class IAudio;

// The game's music and effects, process-wide. It plays through the sound player of the
// services (IAudio): one music channel and overlapping one-shot effects. The clips are keys of
// the front end's synthesized clips.
class SoundManager : public PersistentInstance<SoundManager> {
public:
    // Seconds over which the run music fades in.
    static constexpr float kGameBgmFadeSeconds = 5.0f;

    SoundManager();

    std::string _MainBgmAudioClip{AudioClips::MainBgm};
    std::string _GameBgmAudioClip_One{AudioClips::GameBgmOne};
    std::string _GameBgmAudioClip_Two{AudioClips::GameBgmTwo};
    std::string _ButtonSfx{AudioClips::Button};
    std::string _Attack_Fist{AudioClips::AttackFist};
    std::string _Attack_Sword{AudioClips::AttackSword};
    std::string _MissSfx{AudioClips::Miss};
    std::string _BlockedSfx{AudioClips::Blocked};
    std::string _DamagedSfx{AudioClips::Damaged};
    std::string _PortalSfx{AudioClips::Portal};
    std::string _LevelUpSfx{AudioClips::LevelUp};

    // The menu music, at full volume or silent by the music switch.
    void PlayMainBgm();
    // One of the two run tunes (a presentational draw), starting silent and, with music on,
    // fading in over 5 s.
    void PlayGameBgm();
    // Plays the music channel's clip again (the menu tune when nothing was chosen yet).
    void PlayBgm();
    void StopBgm();

    void PlaySfx(std::string_view clip);
    void PlaySfx_Button();
    void PlaySfx_AttackFist();
    void PlaySfx_AttackSword();
    void PlaySfx_Damaged();
    void PlaySfx_Miss();
    void PlaySfx_Blocked();
    void PlaySfx_Portal();
    void PlaySfx_LevelUp();

    // The click most buttons play first; nothing when there is no sound manager.
    static void Button();
    // Any effect through the instance, when there is one.
    static void Play(std::string_view clip);

protected:
    void AwakeInstance() override;

private:
    std::string lastMusic_;
};

}  // namespace Vostrel
