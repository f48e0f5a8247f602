#include "SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"

namespace Vostrel::Front {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

UiFill ToFill(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return UiFill::Horizontal;
        case FillMethod::Vertical:
            return UiFill::Vertical;
        case FillMethod::Radial360:
            return UiFill::Radial360;
        case FillMethod::None:
            break;
    }
    return UiFill::None;
}

// The node's rectangle unturned, and its turn: a turned node is drawn as its own rectangle
// turned about its centre.
void Placement(const UINode& node, CanvasRect& rect, float& rotation) {
    const auto c = node.CanvasCorners();  // lower-left, upper-left, upper-right, lower-right
    const Vector2 across = c[2] - c[1];
    const Vector2 up = c[1] - c[0];
    rotation = std::atan2(across.y, across.x) / kDegrees;
    if (std::fabs(rotation) < 0.01f) {
        const Rect r = node.CanvasRect();
        rect = {r.x, r.y, r.width, r.height};
        rotation = 0.0f;
        return;
    }
    const float w = across.Magnitude();
    const float h = up.Magnitude();
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

// Whether a rectangle spans the whole canvas (to the pixel): its width, and at least the
// reference canvas's height.
bool CoversCanvas(const CanvasRect& r) {
    const float height = CanvasScreenSize().y;
    return std::fabs(r.x) < 0.5f && std::fabs(r.width - kCanvasWidth) < 0.5f &&
           r.y < 0.5f + (height - kCanvasHeight) * 0.5f && r.height >= kCanvasHeight - 0.5f;
}

// How much the turns about the other two axes narrow a picture (a card flipping over).
void Foreshortening(const GameObject& object, float& across, float& up) {
    across = 1.0f;
    up = 1.0f;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        const Vector3 e = o->LocalEulerAngles();
        across *= std::cos(e.y * kDegrees);
        up *= std::cos(e.x * kDegrees);
    }
}

}  // namespace

void SceneView::Collect(Scene& scene, FrameDraw& frame, bool takeCameras) {
    if (takeCameras) {
        bool board = false;
        bool overlay = false;
        for (Camera* cam : scene.FindObjectsOfType<Camera>()) {
            if (cam->Projection() == Projection::Perspective && !board) {
                board = true;
                frame.boardCamera.perspective = true;
                frame.boardCamera.position = cam->Position();
                frame.boardCamera.fieldOfView = cam->FieldOfView();
                frame.boardCamera.roll = 0.0f;
                frame.background = cam->BackgroundColor();
            } else if (cam->Projection() == Projection::Orthographic && !overlay) {
                overlay = true;
                frame.overlayCamera.perspective = false;
                frame.overlayCamera.position = cam->Position();
                frame.overlayCamera.orthographicSize = cam->OrthographicSize();
                if (!board) {
                    frame.background = cam->BackgroundColor();
                }
            }
        }
        hasBoardCamera_ = board;
        frame.dungeonTint = explicitTint_ ? tint_ : TintFromBackground(frame.background);
        if (shake_) {
            if (const CameraShaker* shaker = CameraShaker::Instance()) {
                const CameraShakeOffset offset = shaker->CurrentShakeOffset();
                frame.boardCamera.position += offset.position;
                frame.boardCamera.roll += offset.rotation.z;
            }
        }
    }

    for (SpriteRenderer* s : SpriteRenderer::InDrawOrder(scene)) {
        if (!particles_ && IsParticle(s->Sprite)) {
            continue;
        }
        SpriteDraw d;
        d.position = s->Position();
        // Art with variants (dirt) picks one by the cell it sits in, so the board does not
        // repeat one picture and a cell keeps its look from frame to frame.
        const auto cellX = static_cast<std::int32_t>(std::floor(d.position.x + 0.5f));
        const auto cellY = static_cast<std::int32_t>(std::floor(d.position.y + 0.5f));
        const std::uint32_t pick = static_cast<std::uint32_t>(cellX) * 73856093u ^
                                   static_cast<std::uint32_t>(cellY) * 19349663u;
        d.sprite = atlas_.FindVariant(s->Sprite, (pick >> 4) ^ pick);
        if (d.sprite == kNoSprite) {
            if (!s->Sprite.empty()) {
                NoteMissing(s->Sprite);
            }
            continue;
        }
        const Vector3 scale = s->LossyScale();
        float across = 1.0f;
        float up = 1.0f;
        Foreshortening(*s, across, up);
        // A negative width mirrors the picture (the renderer turns it into a flip).
        d.size = {s->Size.x * scale.x * across, s->Size.y * scale.y * up};
        d.rotation = s->Rotation();
        d.color = s->Color;
        d.flipX = s->FlipX;
        d.flipY = s->FlipY;
        d.sortingOrder = s->SortingOrder;
        frame.board.push_back(d);
    }

    if (hasBoardCamera_ && takeCameras) {
        CollectWorldUi(scene, frame);
    }
    for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (UINode* node : canvas->DrawList()) {
            Emit(*node, nullptr, std::fabs(node->LossyScale().y), frame);
        }
    }
}

void SceneView::CollectWorldUi(Scene& scene, FrameDraw& frame) {
    worldUiDrawn_ = 0;
    const std::vector<UINode*> roots = WorldSpaceUiRoots(scene);
    if (roots.empty()) {
        return;
    }
    const ViewProjector projector(frame.boardCamera, layout_.game);
    // The game area on the canvas, with a margin of a cell or so: a readout whose owner is
    // off screen is not drawn.
    const Vector2 low = PixelToCanvas(layout_, static_cast<float>(layout_.game.x),
                                      static_cast<float>(layout_.game.y + layout_.game.h));
    const Vector2 high = PixelToCanvas(layout_, static_cast<float>(layout_.game.x + layout_.game.w),
                                       static_cast<float>(layout_.game.y));
    for (UINode* root : roots) {
        float px = 0.0f;
        float py = 0.0f;
        float ppu = 0.0f;
        if (!projector.Project(root->Position(), px, py, ppu)) {
            continue;
        }
        const Vector2 at = PixelToCanvas(layout_, px, py);
        const float unitsPerWorld = ppu / std::max(layout_.uiScaleY, 1e-6f);
        if (at.x < low.x - unitsPerWorld || at.x > high.x + unitsPerWorld ||
            at.y < low.y - unitsPerWorld || at.y > high.y + unitsPerWorld) {
            continue;
        }
        // The owner's scale and flip carry over: a cube popping in brings its readouts with it.
        float across = 1.0f;
        float up = 1.0f;
        Vector3 ownerScale{1.0f, 1.0f, 1.0f};
        if (const GameObject* owner = root->Parent()) {
            Foreshortening(*owner, across, up);
            ownerScale = owner->LossyScale();
        }
        const float scale = unitsPerWorld / kWorldUiUnitsPerWorldUnit;
        const float sx = scale * std::fabs(ownerScale.x * across);
        const float sy = scale * std::fabs(ownerScale.y * up);
        if (sx <= 1e-4f || sy <= 1e-4f) {
            continue;
        }
        ++worldUiDrawn_;
        const WorldMap map{at, root->LocalToCanvas({0.0f, 0.0f}), sx, sy};
        for (UINode* node : root->FindObjectsOfType<UINode>()) {
            // The owner's scale is in sy already; the text grows with the scales of its tree.
            float treeScale = 1.0f;
            for (const GameObject* o = node; o != nullptr; o = o->Parent()) {
                treeScale *= std::fabs(o->LocalScale().y);
                if (o == root) {
                    break;
                }
            }
            Emit(*node, &map, treeScale * sy, frame);
        }
    }
}

void SceneView::Emit(const UINode& node, const WorldMap* world, float textScale, FrameDraw& frame) {
    const float alpha = node.EffectiveAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    CanvasRect rect;
    float rotation = 0.0f;
    Placement(node, rect, rotation);
    if (world != nullptr) {
        rect = {world->at.x + (rect.x - world->pivot.x) * world->sx,
                world->at.y + (rect.y - world->pivot.y) * world->sy, rect.width * world->sx,
                rect.height * world->sy};
    }
    const bool onCanvas = world == nullptr;
    if (const Image* image = node.GetImage();
        image != nullptr && (particles_ || !IsParticle(image->Sprite))) {
        UiImageDraw d;
        d.rect = rect;
        if (onCanvas && image->Sprite.empty() && CoversCanvas(rect)) {
            // A plain cover of the whole canvas (a pop-up's dimmed backdrop, the fader, a
            // menu's ground) covers the whole game area, so a window taller than the canvas
            // shows no bright strips of board around it.
            const float height = CanvasScreenSize().y;
            d.rect = {rect.x, -height, rect.width, height * 3.0f};
        }
        d.rotation = rotation;
        d.sprite = image->Sprite.empty() ? kNoSprite : atlas_.Find(image->Sprite);
        d.color = image->Color.WithAlpha(image->Color.a * alpha);
        d.fill = ToFill(image->Fill);
        d.fillAmount = image->FillAmount;
        d.fillOrigin = image->FillOrigin;
        d.fillClockwise = image->FillClockwise;
        d.preserveAspect = image->PreserveAspect;
        if (!image->Sprite.empty() && d.sprite == kNoSprite) {
            NoteMissing(image->Sprite);
            // Art that does not exist yet: a dim placeholder rather than a white block.
            d.color = Color{1.0f, 0.0f, 1.0f, 0.35f * alpha};
        }
        frame.ui.push_back(d);
    }
    if (const Text* text = node.GetText()) {
        if (text->Value.empty()) {
            return;
        }
        UiTextDraw t;
        t.rect = rect;
        t.text = text->Value;
        t.fontSize = text->FontSize * textScale;
        t.color = text->Color.WithAlpha(text->Color.a * alpha);
        t.align = static_cast<UiAlign>(static_cast<int>(text->Alignment));
        t.font.file = text->FontFile;
        t.font.family = text->FontFamily;
        t.font.role = text->FontRole;
        t.wrap = text->WordWrap;
        t.fit = text->ShrinkToFit;
        frame.ui.push_back(t);
    }
}

Color TintFromBackground(Color background) {
    const float top = std::max({background.r, background.g, background.b});
    if (top <= 0.001f) {
        return Color::White();
    }
    constexpr float kSoften = 0.3f;
    // Half the dungeon's own hue, half the colour of earth: every dungeon's dirt still reads
    // as dirt, and each has its own cast.
    constexpr Color kEarth{0.92f, 0.74f, 0.56f, 1.0f};
    auto channel = [&](float v, float earth) {
        return 0.5f * (v / top * (1.0f - kSoften) + kSoften) + 0.5f * earth;
    };
    return {channel(background.r, kEarth.r), channel(background.g, kEarth.g),
            channel(background.b, kEarth.b), 1.0f};
}

bool SceneView::IsParticle(std::string_view sprite) {
    return sprite == "cube/fragment" || sprite == "move_puff" || sprite == "gold_spark";
}

void SceneView::NoteMissing(const std::string& key) {
    if (missing_.insert(key).second) {
        Log::Warning("no art for the sprite \"" + key + "\"");
    }
}

void RoutePointer(Scene& scene, const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            Canvas::ScenePointerDown(scene, event.canvas);
            break;
        case PointerEvent::Kind::Up:
            Canvas::ScenePointerUp(scene, event.canvas);
            break;
        case PointerEvent::Kind::Move:
            Canvas::ScenePointerMove(scene, event.canvas);
            break;
        case PointerEvent::Kind::Cancel:
            for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
                canvas->CancelPointer();
            }
            break;
    }
}

void CoreSceneScreen::Update(float realDeltaSeconds) {
    scene_.Tick(realDeltaSeconds);
}

void CoreSceneScreen::Build(FrameDraw& frame, const ScreenLayout& layout) {
    const float aspect = layout.Aspect();
    SetCanvasScreenAspect(aspect);
    if (aspect != aspect_) {
        aspect_ = aspect;
        if (onAspectChanged) {
            onAspectChanged(aspect);
        }
    }
    view_.SetLayout(layout);
    view_.Collect(scene_, frame);
}

}  // namespace Vostrel::Front
