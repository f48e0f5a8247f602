#pragma once

namespace Vostrel {

class GameObject;
class MainManager;
class SceneManagement;

// Builds the menu under `sceneRoot`: its camera, the frame with the five panes (game, then the
// equipment, stat and shop panes, then the settings), the top panel, the tab bar, the swipe
// detector and the menu's pop-ups. The menu is laid out on a 720 x 1280 grid scaled onto the
// canvas.
MainManager& BuildMainScene(GameObject& sceneRoot);

// Registers the "Main" scene with the scene management.
void RegisterMainScene(SceneManagement& scenes);

}  // namespace Vostrel
