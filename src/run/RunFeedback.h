#pragma once

namespace Vostrel {

class GameManager;
class Player;
class SoundManager;
class VibrationManager;

// The run's sound and rumble. The sound and vibration services sit below the run and know
// nothing of it, so the run hooks them onto its own events here.

// Strikes, hits taken and level-ups of the character, and portals (more than one floor at
// once) of the run.
void ListenRunSounds(SoundManager& sound, Player& player, GameManager& manager);
// Every hit the character takes vibrates.
void ListenRunVibration(VibrationManager& vibration, Player& player);

}  // namespace Vostrel
