#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

// The gold multiplier offer at the end of a run: watch an advert and the run's gold is
// multiplied by 2 or 3. However it closes, the result follows.
class Game_GameOver_GoldDoublePopUp : public PopUp {
public:
    static constexpr const char* TitleKey = "RunEnd_GoldDoubleTitle";
    static constexpr const char* WatchKey = "RunEnd_WatchAd";
    static constexpr const char* NoKey = "RunEnd_NoThanks";
    // The run's gold, like every currency, stays within this.
    static constexpr int kMaxGold = 999999999;

    Game_GameOver_GoldDoublePopUp();

    int HowManyMul = 2;
    UINode* GoldTex = nullptr;
    UINode* GoldMulTex = nullptr;

    void Button_SeeAds();
    void FinishAds();
    void Button_No();
    // Back declines, as the no button does.
    bool OnBackKey() override;

    // The extra gold was paid by an advert in this opening.
    bool Paid() const { return paid_; }

protected:
    void BeforeSet() override;
    void AfterUnSet() override;

private:
    bool paid_ = false;
};

}  // namespace Vostrel
