#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ShowsArt.h"

namespace Vostrel {

struct GameContent;
class TemplateRegistry;

// Every picture and effect the game names: the cube kinds' pictures and the pictures and frame
// sequences their parameters name, the portals' effects, the relics', equipment designs' and
// dungeons' pictures, and whatever the objects of every registered template show or switch to
// (each template is built once, detached, and looked through).
std::vector<NamedArt> ArtNamedByGame(const GameContent& content, const TemplateRegistry& templates);

// The start-up art check: the first named picture that `hasSprite` does not know, or effect
// that no template builds, as one content error naming it and who names it; "" when all exist.
// A missing frame is a content mistake like a missing cube kind: the game refuses to start
// rather than draw nothing where a trap or a blast should be.
std::string CheckNamedArtExists(const GameContent& content, const TemplateRegistry& templates,
                                const std::function<bool(std::string_view)>& hasSprite);

}  // namespace Vostrel
