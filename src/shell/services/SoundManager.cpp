/*
 * Turns requests for music and effects into calls on the audio player of the services; with no
 * player registered they do nothing. The music switch is read as a tune starts and the effects
 * switch on awakening, so the code here does not follow a later change by itself. The two methods
 * that choose a tune record it in lastMusic_, which PlayBgm replays.
 */
#include "shell/services/SoundManager.h"

#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/services/GeneralSetting.h"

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
        // PlaySfx passes no volume of its own, so the effects switch acts through this setting
        // alone.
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
    // With music off the tune still occupies the channel, at volume 0, because the fade below is
    // skipped.
    audio->PlayMusic(lastMusic_, 0.0f);
    if (GeneralSetting::GetOnOff(GeneralOnOff::BGM)) {
        audio->FadeMusic(1.0f, kGameBgmFadeSeconds);
    }
}

void SoundManager::PlayBgm() {
    if (IAudio* audio = Audio()) {
        // Unlike the start of a run, a replayed run tune comes in at its final volume without the
        // fade.
        audio->PlayMusic(lastMusic_.empty() ? _MainBgmAudioClip : lastMusic_,
                         SwitchVolume(GeneralOnOff::BGM));
    }
}

void SoundManager::StopBgm() {
    if (IAudio* audio = Audio()) {
        // lastMusic_ is kept, so a later PlayBgm brings the same tune back.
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

}  // namespace Vostrel
