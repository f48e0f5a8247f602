/*
 * Sends a spark across the canvas to the gold icon each time the character's reward reports earned
 * gold. Start hands the assigned character to Set, which subscribes and makes the opening sparks;
 * each later event calls MakeSpark. The subscription captures this node, so it is dropped before
 * another character is taken and on destruction.
 */
#include "run/GetGoldEffectPulling.h"

#include "items/PlayerReward.h"
#include "platform/Camera.h"
#include "platform/Services.h"
#include "platform/UiTween.h"

namespace Vostrel {

GetGoldEffectPulling::GetGoldEffectPulling()
    : UINode("GetGoldEffectPulling", RectTransform::Stretch()) {}

GetGoldEffectPulling::~GetGoldEffectPulling() {
    StopListening();
}

void GetGoldEffectPulling::StopListening() {
    // The character goes with the same scene, possibly first.
    if (Player* player = listened_.GetIncludingDestroyed()) {
        player->_PlayerReward->OnEarnGold.UnsubscribeAllOf(this);
    }
    listened_.Reset();
}

Vector2 GetGoldEffectPulling::WorldToCanvas(Vector3 world, Vector3 cameraPosition,
                                            float orthographicSize) {
    // A size of zero or less falls back to 5, which also avoids dividing by zero. The orthographic
    // size is half the view height: on a canvas 1000 high with size 5, one world unit is 500 / 5 =
    // 100 canvas units, so a point 2 units right of the camera lands 200 right of the centre.
    const float size = orthographicSize > 0.0f ? orthographicSize : 5.0f;
    const Vector2 canvas = CanvasScreenSize();
    const float unitsToCanvas = (canvas.y * 0.5f) / size;
    return {canvas.x * 0.5f + (world.x - cameraPosition.x) * unitsToCanvas,
            canvas.y * 0.5f + (world.y - cameraPosition.y) * unitsToCanvas};
}

void GetGoldEffectPulling::Start() {
    if (Player* player = _Player.Get()) {
        Set(*player);
    }
}

void GetGoldEffectPulling::Set(Player& player) {
    // Dropping the old subscription first keeps a repeated call from making two sparks per event.
    StopListening();
    listened_ = ObjectHandle<Player>(&player);
    // The amount is ignored: one event makes one spark, however much gold it brings. The key
    // carries this node, which is how StopListening finds the subscription.
    player._PlayerReward->OnEarnGold.Subscribe(DelegateKey::Tagged(this, 1),
                                               [this](int) { MakeSpark(); });
    for (int i = 0; i < kStartSparks; ++i) {
        MakeSpark();
    }
}

void GetGoldEffectPulling::MakeSpark() {
    if (!ActiveInHierarchy() || !Services::Get().drawn) {
        return;
    }
    // The canvas centre is the start when the character or the camera is missing.
    Vector2 from = CanvasScreenSize() * 0.5f;
    GameObject* player = _Player.Get();
    const Camera* camera = dynamic_cast<const Camera*>(_Camera.Get());
    if (player != nullptr && camera != nullptr) {
        from = WorldToCanvas(player->Position(), camera->Position(), camera->OrthographicSize());
    }
    // Without a gold icon the spark heads for the middle of the top edge.
    const Vector2 to = GoldTransform != nullptr
                           ? GoldTransform->CanvasRect().Center()
                           : Vector2{CanvasScreenSize().x * 0.5f, CanvasScreenSize().y};
    UINode& spark = AddNode("GoldSpark", RectTransform::Fixed({60, 60}));
    Image& image = spark.AddImage();
    image.Sprite = "gold_spark";
    // The spark must not catch taps meant for what lies beneath it.
    image.RaycastTarget = false;
    // Positions in this node's frame, which fills the canvas.
    const Vector2 origin = LocalToCanvas({0.0f, 0.0f});
    // Both ends are canvas points, so the origin is subtracted from each: with the origin at (500,
    // 900), a start at (300, 400) becomes (-200, -500).
    spark.SetAnchoredPosition(from - origin);
    const ObjectHandle<UINode> handle(&spark);
    TweenAnchoredPosition(spark, to - origin, kFlightSeconds).OnComplete([handle] {
        if (UINode* done = handle.Get()) {
            Destroy(done);
        }
    });
}

}  // namespace Vostrel
