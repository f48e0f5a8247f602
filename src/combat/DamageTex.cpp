/*
 * Floating texts that are pooled: DamageTexPulling picks an idle one or makes one, fills it in,
 * places it and switches it on. Being switched on starts the push, the fade and the life timer;
 * the timer switches the object off again, which is what returns it to the pool.
 */
#include "combat/DamageTex.h"

#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/UiNode.h"

namespace Vostrel {

DamageTex::DamageTex(std::string name) : GameObject(std::move(name)) {
    AddBody();
    _Tex = &AddChild<UINode>("Tex", RectTransform::Fixed({320.0f, 120.0f}));
    Text& text = _Tex->AddText();
    text.WordWrap = false;
    text.FontSize = FontSize * kTextUnitsPerFontSize;
}

const std::string& DamageTex::Shown() const {
    return _Tex->GetText()->Value;
}

Color DamageTex::ShownColor() const {
    return _Tex->GetText()->Color;
}

void DamageTex::Set(const std::string& value, Color color, float fontSize) {
    Text& text = *_Tex->GetText();
    text.Value = value;
    text.Color = color;
    FontSize = fontSize;
    text.FontSize = fontSize * kTextUnitsPerFontSize;
}

void DamageTex::OnEnable() {
    Body* body = GetBody();
    // A reused object may still carry speed from its last flight.
    body->Stop();
    body->gravityScale = Gravity;
    // A purely visual push: drawn from the presentation stream.
    Random& look = PresentationRandom();
    const int x = look.Range(-80, 80);
    const int y = look.Range(250, 300);
    _SpawnVector = {static_cast<float>(x), static_cast<float>(y)};
    body->AddForce({_SpawnVector.x, _SpawnVector.y, 0.0f});
    Text& text = *_Tex->GetText();
    // The last fade left alpha at 0, so it is restored before the new fade starts. This also
    // overrides the alpha of a colour passed to Set.
    text.Color.a = 1.0f;
    fade_ = TweenFloat(
        *this, [&text] { return text.Color.a; }, [&text](float a) { text.Color.a = a; }, 0.0f,
        kFadeSeconds);
    StartRoutine(CoLife());
}

void DamageTex::OnDisable() {
    // Stops a fade cut short by an early switch-off, so it cannot go on dimming the text after
    // reuse.
    fade_.Kill();
    if (Body* body = GetBody()) {
        body->Stop();
    }
}

Routine DamageTex::CoLife() {
    // The fade takes 1 s of the 3 s, so the object stays in use, unseen, for the remaining 2 s.
    co_await Wait(kLifeSeconds);
    SetActive(false);
}

DamageTex* DamageTexPulling::SetDamageTex(int value, Vector2 SpawnPoint, Color color,
                                          bool Critical) {
    return SetDamageTex(std::to_string(value), SpawnPoint, color, Critical);
}

DamageTex* DamageTexPulling::SetDamageTex(const std::string& stringvalue, Vector2 SpawnPoint,
                                          Color color, bool Critical) {
    DamageTex* tex = nullptr;
    for (DamageTex* candidate : DamageTexLists) {
        // The active flag is the only sign of being free; if all are busy, the pool grows by one.
        if (!candidate->ActiveSelf()) {
            tex = candidate;
            break;
        }
    }
    if (tex == nullptr) {
        tex = &AddChild<DamageTex>();
        // Switched off first so that SetActive(true) below is a real change and runs OnEnable
        // after the text and position are set.
        tex->SetActive(false);
        DamageTexLists.push_back(tex);
    }
    // Sizes 2.5 and 2.0 become 70 and 56 text units.
    tex->Set(stringvalue, color, Critical ? kCriticalFontSize : kFontSize);
    tex->SetPosition({SpawnPoint.x, SpawnPoint.y, kDepth});
    // The object keeps the depth the pool gives it; its text is shown in the plane of the
    // board, so it rises from the very cell that was hit.
    tex->_Tex->SetLocalPosition({0.0f, 0.0f, -kDepth});
    tex->SetActive(true);
    return tex;
}

}  // namespace Vostrel
