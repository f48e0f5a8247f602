#include "combat/DamageTex.h"

#include "platform/Physics.h"
#include "platform/Random.h"

namespace Vostrel {

DamageTex::DamageTex(std::string name) : GameObject(std::move(name)) {
    AddBody();
}

void DamageTex::OnEnable() {
    Body* body = GetBody();
    body->Stop();
    body->gravityScale = Gravity;
    // A purely visual push: drawn from the presentation stream.
    Random& look = PresentationRandom();
    const int x = look.Range(-80, 80);
    const int y = look.Range(250, 300);
    _SpawnVector = {static_cast<float>(x), static_cast<float>(y)};
    body->AddForce({_SpawnVector.x, _SpawnVector.y, 0.0f});
    Alpha = 1.0f;
    fade_ = TweenFloat(
        *this, [this] { return Alpha; }, [this](float a) { Alpha = a; }, 0.0f, kFadeSeconds);
    StartRoutine(CoLife());
}

void DamageTex::OnDisable() {
    fade_.Kill();
    if (Body* body = GetBody()) {
        body->Stop();
    }
}

Routine DamageTex::CoLife() {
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
        if (!candidate->ActiveSelf()) {
            tex = candidate;
            break;
        }
    }
    if (tex == nullptr) {
        tex = &AddChild<DamageTex>();
        tex->SetActive(false);
        DamageTexLists.push_back(tex);
    }
    tex->_Tex = stringvalue;
    tex->SetPosition({SpawnPoint.x, SpawnPoint.y, kDepth});
    tex->TexColor = color;
    tex->FontSize = Critical ? kCriticalFontSize : kFontSize;
    tex->SetActive(true);
    return tex;
}

}  // namespace Vostrel
