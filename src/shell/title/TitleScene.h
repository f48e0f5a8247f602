#pragma once

namespace Vostrel {

class GameObject;
class SceneManagement;
class TitleManager;

// Builds the title under `sceneRoot`: the backdrop with its strip of dirt and the hero, the
// logo, the loading bar, the version and the consent pop-up, and the manager that runs them.
TitleManager& BuildTitleScene(GameObject& sceneRoot);

// Registers the "Title" scene with the scene management.
void RegisterTitleScene(SceneManagement& scenes);

}  // namespace Vostrel
