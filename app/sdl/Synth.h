#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Mixer.h"

namespace Vostrel::Front {

// The game's sounds, made at start from oscillators, envelopes and noise: the effects, and
// the menu and run musics as loops of a few bars. Deterministic: the same every start.
// Without `withMusic` only the (short) effects are made.
std::map<std::string, AudioClip> SynthesizeClips(bool withMusic = true);

// How to make one clip, to make them one by one (the sound player does it on a thread of its
// own, so the start never waits for them).
struct ClipRecipe {
    std::string_view key;
    AudioClip (*make)();
};
// Every clip SynthesizeClips makes, the menu's music first: the title plays it at once.
std::vector<ClipRecipe> ClipRecipes(bool withMusic = true);

}  // namespace Vostrel::Front
