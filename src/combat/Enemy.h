#pragma once

// The enemy base lives with the enemies; this name is kept for the relics and weapons that
// include it.
#include "combat/enemies/Enemy.h"
