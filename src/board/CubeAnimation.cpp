#include "board/CubeAnimation.h"

#include "platform/Tween.h"

namespace Vostrel {

void CubeAnimation::SetTurn(float degrees) {
    Vector3 euler = _Tr->LocalEulerAngles();
    euler.y = degrees;
    _Tr->SetLocalEulerAngles(euler);
}

void CubeAnimation::PortalRotate() {
    Vector3 to = _Tr->LocalEulerAngles();
    to.y = 720.0f;
    TweenLocalEulerAngles(*_Tr, to, 1.2f);
}

void CubeAnimation::CubeHalfRotate_Destroy() {
    Vector3 to = _Tr->LocalEulerAngles();
    to.y = 540.0f;
    GameObject* tr = _Tr;
    TweenLocalEulerAngles(*_Tr, to, 0.6f).OnComplete([this, tr] {
        SetTurn(0.0f);
        tr->SetActive(false);
    });
}

void CubeAnimation::CubeHalfRotate_Born() {
    // The object keeps the scale it was placed with (a 2 x 2 cube is drawn twice as large), so
    // "shown" brings that scale back rather than a plain 1.
    const Vector3 shown = _Tr->LocalScale();
    _Tr->SetLocalScale(0.0f);
    SetTurn(180.0f);
    GameObject* tr = _Tr;
    Vector3 to = _Tr->LocalEulerAngles();
    to.y = 360.0f;
    Sequence sequence = MakeSequence(*_Tr);
    sequence.AppendInterval(0.6f);
    sequence.AppendCallback([tr, shown] { tr->SetLocalScale(shown); });
    sequence.Append(TweenLocalEulerAngles(*_Tr, to, 0.4f));
    sequence.AppendCallback([this] { SetTurn(0.0f); });
}

}  // namespace Vostrel
