/*
 * Moves the game between scenes from a persistent canvas that holds the message line and the
 * fader. An unknown scene is refused with a logged error; otherwise the timer's scales are removed
 * first, and then either the fader or the scene manager carries out the change.
 */
#include "shell/SingleTonCanvas.h"

#include "platform/Log.h"
#include "run/GeneralTimer.h"
#include "shell/SceneManagement.h"
#include "shell/SceneMoveFader.h"
#include "shell/TextLogger.h"

namespace Vostrel {

SingleTonCanvas::SingleTonCanvas() : PersistentInstance("SingleTonCanvas", kSortingOrder) {
    TexLogger = &AddChild<TextLogger>("TexLogger");
    SceneMoveFader_ = &AddChild<SceneMoveFader>("SceneMoveFader_");
}

bool ChangeScene(std::string_view sceneName) {
    SceneManagement* scenes = SceneManagement::Instance();
    if (scenes == nullptr || !scenes->HasScene(sceneName)) {
        Log::Error("ChangeScene: cannot load '" + std::string(sceneName) + "'.");
        return false;
    }
    if (GeneralTimer* timer = scenes->GetGeneralTimer()) {
        timer->AllTimeScaleRemove();
    }
    SingleTonCanvas* canvas = SingleTonCanvas::Instance();
    // An inactive or absent fader cannot take the move, so the scene is then loaded directly.
    if (canvas != nullptr && canvas->SceneMoveFader_ != nullptr &&
        canvas->SceneMoveFader_->ActiveInHierarchy()) {
        return canvas->SceneMoveFader_->SceneMove(std::string(sceneName));
    }
    return scenes->LoadScene(sceneName);
}

}  // namespace Vostrel
