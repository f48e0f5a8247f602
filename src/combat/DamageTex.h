#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace Vostrel {

class UINode;

// One floating number (or "Block" / "Miss") on the board: pushed up, pulled down, faded out,
// switched off after 3 s for reuse.
class DamageTex : public GameObject {
public:
    static constexpr float Gravity = 1.5f;
    static constexpr float kLifeSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Text units of the readout per unit of FontSize: a normal number stands about a third of
    // a cell tall.
    static constexpr float kTextUnitsPerFontSize = 28.0f;

    explicit DamageTex(std::string name = "DamageTex");

    // The text, a world-space node that rides on this object: the number or word, its colour
    // (whose alpha fades) and its size.
    UINode* _Tex = nullptr;
    float FontSize = 2.0f;
    Vector2 _SpawnVector;

    const std::string& Shown() const;
    Color ShownColor() const;
    void Set(const std::string& value, Color color, float fontSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CoLife();
    Tween fade_;
};

// The pool of floating numbers of a run.
class DamageTexPulling : public GameObject {
public:
    static constexpr float kDepth = 7.0f;
    static constexpr float kCriticalFontSize = 2.5f;
    static constexpr float kFontSize = 2.0f;

    explicit DamageTexPulling(std::string name = "DamageTexPulling")
        : GameObject(std::move(name)) {}

    std::vector<DamageTex*> DamageTexLists;

    DamageTex* SetDamageTex(int value, Vector2 SpawnPoint, Color color, bool Critical);
    DamageTex* SetDamageTex(const std::string& stringvalue, Vector2 SpawnPoint, Color color,
                            bool Critical);
};

// Colours the callers use.
namespace DamageTexColor {
inline constexpr Color Normal = Color::White();
inline constexpr Color Critical{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Block{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Miss{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace DamageTexColor

}  // namespace Vostrel
