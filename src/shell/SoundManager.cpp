/*
 * Plays the game's music and effects through the audio service, and does nothing when that service
 * is absent. The on/off settings are turned into volumes of 1 or 0, so music that is switched off
 * is still started, only silently. The last tune is remembered across stops so that it can be
 * started again. During a run the sounds are driven by subscriptions to the player's and the run
 * manager's events.
 */
#include "shell/SoundManager.h"

#include "combat/Player.h"
#include "items/Fist.h"
#include "items/PlayerEquipment.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "run/GameManager.h"
#include "shell/GeneralSetting.h"

namespace Vostrel {

namespace {

IAudio* Audio() {
    return Services::Get().audio;
}

float SwitchVolume(GeneralOnOff e) {
    return GeneralSetting::GetOnOff(e) ? 1.0f : 0.0f;
}

}  // namespace

SoundManager::SoundManager() : PersistentInstance("SoundManager") {}

void SoundManager::AwakeInstance() {
    // Effects off stays silent from the very first sound of a launch.
    if (IAudio* audio = Audio()) {
        audio->SetSfxVolume(SwitchVolume(GeneralOnOff::SFX));
    }
}

void SoundManager::PlayMainBgm() {
    if (IAudio* audio = Audio()) {
        lastMusic_ = _MainBgmAudioClip;
        audio->PlayMusic(_MainBgmAudioClip, SwitchVolume(GeneralOnOff::BGM));
    }
}

void SoundManager::PlayGameBgm() {
    IAudio* audio = Audio();
    if (audio == nullptr) {
        return;
    }
    // Which tune plays changes nothing in the run, so it comes from the presentation stream.
    const int pick = PresentationRandom().Range(0, 2);
    lastMusic_ = pick == 0 ? _GameBgmAudioClip_One : _GameBgmAudioClip_Two;
    // The tune starts at volume 0 whatever the setting, and only the fade below makes it heard.
    // With music off it stays at 0, but lastMusic_ already names it for PlayBgm.
    audio->PlayMusic(lastMusic_, 0.0f);
    if (GeneralSetting::GetOnOff(GeneralOnOff::BGM)) {
        audio->FadeMusic(1.0f, kGameBgmFadeSeconds);
    }
}

void SoundManager::PlayBgm() {
    if (IAudio* audio = Audio()) {
        // StopBgm leaves lastMusic_ alone, so this restarts the tune that was stopped. Before any
        // tune has played it falls back to the main one.
        audio->PlayMusic(lastMusic_.empty() ? _MainBgmAudioClip : lastMusic_,
                         SwitchVolume(GeneralOnOff::BGM));
    }
}

void SoundManager::StopBgm() {
    if (IAudio* audio = Audio()) {
        audio->StopMusic();
    }
}

void SoundManager::PlaySfx(std::string_view clip) {
    if (IAudio* audio = Audio()) {
        audio->PlaySfx(clip);
    }
}

void SoundManager::PlaySfx_Button() {
    PlaySfx(_ButtonSfx);
}
void SoundManager::PlaySfx_AttackFist() {
    PlaySfx(_Attack_Fist);
}
void SoundManager::PlaySfx_AttackSword() {
    PlaySfx(_Attack_Sword);
}
void SoundManager::PlaySfx_Damaged() {
    PlaySfx(_DamagedSfx);
}
void SoundManager::PlaySfx_Miss() {
    PlaySfx(_MissSfx);
}
void SoundManager::PlaySfx_Blocked() {
    PlaySfx(_BlockedSfx);
}
void SoundManager::PlaySfx_Portal() {
    PlaySfx(_PortalSfx);
}
void SoundManager::PlaySfx_LevelUp() {
    PlaySfx(_LevelUpSfx);
}

void SoundManager::Button() {
    if (SoundManager* sound = Instance()) {
        sound->PlaySfx_Button();
    }
}

void SoundManager::Play(std::string_view clip) {
    if (SoundManager* sound = Instance()) {
        sound->PlaySfx(clip);
    }
}

// The four subscriptions carry the tags 1 to 4, which keep their keys apart although they share
// one owner.
void SoundManager::ListenToRun(Player& player, GameManager& manager) {
    Player* who = &player;
    // A strike: the sword's ring with a weapon in hand, the thud of the bare fist without.
    player.CubeInteraction.Subscribe(DelegateKey::Tagged(this, 1), [this, who](Cube*) {
        // The weapon is looked up at each strike, so a change of equipment in mid-run is heard at
        // once. A Fist is itself a Weapon, hence the type test besides the null test.
        const Weapon* weapon =
            who->_PlayerEquipment != nullptr ? who->_PlayerEquipment->_Weapon : nullptr;
        if (weapon != nullptr && dynamic_cast<const Fist*>(weapon) == nullptr) {
            PlaySfx_AttackSword();
        } else {
            PlaySfx_AttackFist();
        }
    });
    // A hit taken: its final damage is 0 when it was blocked or dodged.
    player.OnGetDamaged.Subscribe(DelegateKey::Tagged(this, 2), [this](int damage, DAMAGETYPE) {
        if (damage > 0) {
            PlaySfx_Damaged();
        } else {
            PlaySfx_Blocked();
        }
    });
    // More than one floor at once is a portal.
    GameManager* run = &manager;
    // The starting floor is the baseline, so the first floor change is measured from here and not
    // from a former run.
    lastFloor_ = manager.Floor;
    manager.OnFloorUp.Subscribe(DelegateKey::Tagged(this, 3), [this, run] {
        // Going from floor 3 to 4 gives 1 and stays silent; going from 3 to 6 gives 3 and sounds
        // the portal.
        if (run->Floor - lastFloor_ > 1) {
            PlaySfx_Portal();
        }
        lastFloor_ = run->Floor;
    });
    player.OnLevelUp.Subscribe(DelegateKey::Tagged(this, 4), [this](int) { PlaySfx_LevelUp(); });
}

}  // namespace Vostrel
