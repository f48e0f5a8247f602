#pragma once

#include <map>
#include <string>

#include "Mixer.h"

namespace Vostrel::Front {

// The game's sounds, made at start from oscillators, envelopes and noise: the effects, and
// the menu and run musics as loops of a few bars. Deterministic: the same every start.
// Without `withMusic` only the (short) effects are made.
std::map<std::string, AudioClip> SynthesizeClips(bool withMusic = true);

}  // namespace Vostrel::Front
