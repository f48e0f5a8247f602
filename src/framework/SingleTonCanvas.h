#pragma once

#include <string>
#include <string_view>

#include "framework/SingleInstance.h"
#include "platform/UiCanvas.h"

namespace Vostrel {

class TextLogger;
class SceneMoveFader;

// The process-wide overlay drawn above every scene's canvas: the message line and the scene
// fader.
class SingleTonCanvas : public PersistentInstance<SingleTonCanvas, Canvas> {
public:
    static constexpr int kSortingOrder = 1000;

    SingleTonCanvas();

    TextLogger* TexLogger = nullptr;
    SceneMoveFader* SceneMoveFader_ = nullptr;

    // Each scene's manager points the overlay at its main camera when the scene starts.
    void SetCamera(GameObject* camera) { WorldCamera = camera; }
};

// A scene change as the game makes it: the pause stack is emptied first (so the fader's wait
// runs at normal speed even from a paused run), then the change goes through the fader of the
// cross-scene overlay, or straight to the scene when there is no overlay. False for an
// unknown scene, without scene management, or while the fader is already moving.
bool ChangeScene(std::string_view sceneName);

}  // namespace Vostrel
