/*
 * Compares IsA with dynamic_cast over a small family of game objects, asking about the same
 * objects several times so that remembered answers are tested as well as first ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/GameObject.h"
#include "platform/TypeTest.h"

namespace Vostrel {
namespace {

struct Shape : GameObject {
    Shape() : GameObject("Shape") {}
};
struct Round : Shape {};
struct Ball : Round {};
struct Box : Shape {};
// Not a GameObject, so it can be reached from one only by a sideways cast through a class that has
// both bases, as Wheel does.
struct Rolls {
    virtual ~Rolls() = default;
};
struct Wheel : Round, Rolls {};

// IsA keeps the cast's answer per type: asked in any order, over and over, about objects of
// many types, it says what dynamic_cast says.
TEST(TypeTest, AnswersAsTheCastDoesWhateverTheOrder) {
    std::vector<std::unique_ptr<GameObject>> objects;
    objects.push_back(std::make_unique<GameObject>("Plain"));
    objects.push_back(std::make_unique<Shape>());
    objects.push_back(std::make_unique<Round>());
    objects.push_back(std::make_unique<Ball>());
    objects.push_back(std::make_unique<Box>());
    objects.push_back(std::make_unique<Wheel>());
    // The first pass can fill in the answers; the later ones must read back the same.
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto& object : objects) {
            const GameObject& o = *object;
            SCOPED_TRACE(typeid(o).name());
            EXPECT_EQ(IsA<Shape>(o), dynamic_cast<const Shape*>(&o) != nullptr);
            EXPECT_EQ(IsA<Round>(o), dynamic_cast<const Round*>(&o) != nullptr);
            EXPECT_EQ(IsA<Ball>(o), dynamic_cast<const Ball*>(&o) != nullptr);
            EXPECT_EQ(IsA<Box>(o), dynamic_cast<const Box*>(&o) != nullptr);
            EXPECT_EQ(IsA<Rolls>(o), dynamic_cast<const Rolls*>(&o) != nullptr);  // cross-cast
        }
    }
    // Fixed answers, independent of the cast: 5 is the Wheel, 4 the Box.
    EXPECT_TRUE(IsA<Rolls>(*objects[5]));
    EXPECT_FALSE(IsA<Round>(*objects[4]));
}

}  // namespace
}  // namespace Vostrel
