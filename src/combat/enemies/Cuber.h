#pragma once

#include <string>

#include "combat/enemies/TurnEnemy.h"
#include "framework/ShowsArt.h"

namespace Vostrel {

// A turn enemy with a shield on one side (up, left or right): a strike into the shield loses
// half its force and shows green.
//
// Parameters of the kind: those of TurnEnemy, and "UpSprite", "LeftSprite", "RightSprite".
class Cuber : public TurnEnemy, public IShowsArt {
public:
    Cuber() : TurnEnemy("Cuber") {}

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.insert(keys.end(), {UpSprite, LeftSprite, RightSprite});
    }

    std::string UpSprite = "cuber_up";
    std::string LeftSprite = "cuber_left";
    std::string RightSprite = "cuber_right";
    DIRECT _Direct = DIRECT::UP;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;

    // Shields a side as if drawn (tests, scripted boards).
    void Shield(DIRECT direct);
    // Whether a strike by the character where it stands now meets the shield.
    bool StrikeHitsShield() const;

protected:
    void ReadParams(const CubeParams& params) override;
};

}  // namespace Vostrel
