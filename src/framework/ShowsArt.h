#pragma once

#include <string>
#include <vector>

namespace Vostrel {

class GameObject;

// A picture (a sprite key) or an effect (an object template) that the game's content or code
// names, and who names it, for the start-up art check's message.
struct NamedArt {
    enum class Kind { Sprite, Effect };
    Kind kind = Kind::Sprite;
    std::string key;
    std::string namedBy;
};

// An object that shows pictures it does not hold yet: frames it switches to, the look of a
// later state. The start-up art check asks for them, so that a picture a trap switches to in
// the middle of a run is known to exist before the run starts.
class IShowsArt {
public:
    virtual ~IShowsArt() = default;
    // Adds the keys of those pictures.
    virtual void ArtItMayShow(std::vector<std::string>& keys) const = 0;
};

// Every picture a subtree holds (the sprites of its sprite renderers and the images of its
// interface nodes) and may show later (IShowsArt), in tree order; empty keys are left out.
void CollectArt(const GameObject& root, std::vector<std::string>& keys);

}  // namespace Vostrel
