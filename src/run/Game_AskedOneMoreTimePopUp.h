#pragma once

#include "framework/PopUp.h"
#include "platform/Routine.h"

namespace Vostrel {

class IRewardBasedVideoAd;

// The revival offer, at most once a run: three seconds to revive with a free revival, 30 Dia
// or an advert (one of them is offered), else the run ends. The run is not paused meanwhile;
// the darkness touching the character then changes nothing, the run is already ending.
class Game_AskedOneMoreTimePopUp : public PopUp {
public:
    static constexpr float AskOneMoreTimeLeftTime = 3.0f;
    static constexpr int RevivalDiaPrice = 30;
    static constexpr int kCountdownSteps = 60;
    static constexpr float kCountdownStep = 0.05f;
    // The longest the countdown waits for an advert's reward after the advert has ended.
    static constexpr float kRewardWaitSeconds = 1.0f;

    static constexpr const char* TitleKey = "RunEnd_AskRevive";
    static constexpr const char* FreeRevivalKey = "RunEnd_FreeRevival";
    static constexpr const char* DiaRevivalKey = "RunEnd_DiaRevive";
    static constexpr const char* AdsRevivalKey = "RunEnd_WatchAdRevive";
    static constexpr const char* DiaisLackKey = "DiaisLack";

    Game_AskedOneMoreTimePopUp();
    ~Game_AskedOneMoreTimePopUp() override;

    float t = AskOneMoreTimeLeftTime;
    UINode* FreeRevivalObj = nullptr;
    UINode* DiaObj = nullptr;
    UINode* RevivalDiaPriceTex = nullptr;
    UINode* AdsObj = nullptr;
    UINode* LeftTime_FillImg = nullptr;
    UINode* LeftTime_Tex = nullptr;

    void Button_Yes_FreeRevival();
    void Button_Yes_Dia();
    void Button_Yes_Ads();
    void TimeOver();
    // Back declines the revival: the run ends as when the time runs out.
    bool OnBackKey() override;

    // Which way to pay is offered now (for the bot and tests).
    enum class Offer { NONE, FREEREVIVAL, DIA, ADS };
    Offer ShownOffer() const;
    // An advert started from here is showing, or its reward is on its way: the countdown
    // holds meanwhile, as the game itself stands still behind an advert on a phone.
    bool IsWaitingForAdvert() const;
    bool IsCountingDown() const { return IsRoutineRunning(countdown_); }

protected:
    void BeforeSet() override;
    void AfterSet() override;
    void BeforeUnSet() override;

private:
    Routine CoLeftTime();
    void ShowLeftTime();
    void Revive();
    void WatchVideo(IRewardBasedVideoAd* video);
    void StopWatchingVideo();

    RoutineHandle countdown_;
    IRewardBasedVideoAd* watched_ = nullptr;
    bool advertShowing_ = false;
    bool rewardOnItsWay_ = false;
};

}  // namespace Vostrel
