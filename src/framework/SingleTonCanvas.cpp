/*
 * Builds the overlay's two children and starts scene changes: a request is checked, announced to
 * listeners, then handed to the fader or directly to the scene manager.
 */
#include "framework/SingleTonCanvas.h"

#include "framework/SceneManagement.h"
#include "framework/SceneMoveFader.h"
#include "framework/TextLogger.h"
#include "platform/Log.h"

namespace Vostrel {

SingleTonCanvas::SingleTonCanvas() : PersistentInstance("SingleTonCanvas", kSortingOrder) {
    TexLogger = &AddChild<TextLogger>("TexLogger");
    SceneMoveFader_ = &AddChild<SceneMoveFader>("SceneMoveFader_");
}

bool ChangeScene(std::string_view sceneName) {
    SceneManagement* scenes = SceneManagement::Instance();
    // Checked before the event is raised, so an unknown name leaves the pause stack untouched.
    if (scenes == nullptr || !scenes->HasScene(sceneName)) {
        Log::Error("ChangeScene: cannot load '" + std::string(sceneName) + "'.");
        return false;
    }
    // The fade runs in game time: a pause of the old scene must not stretch it.
    scenes->OnSceneChangeStarting.Raise();
    SingleTonCanvas* canvas = SingleTonCanvas::Instance();
    if (canvas != nullptr && canvas->SceneMoveFader_ != nullptr &&
        canvas->SceneMoveFader_->ActiveInHierarchy()) {
        // True here means the fade has started; the load is requested only after its wait.
        return canvas->SceneMoveFader_->SceneMove(std::string(sceneName));
    }
    return scenes->LoadScene(sceneName);
}

}  // namespace Vostrel
