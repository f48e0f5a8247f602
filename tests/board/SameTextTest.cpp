/*
 * Compares SameText with std::string equality for every ordered pair in one table, each text with
 * itself included.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/CubeData.h"

namespace Vostrel {
namespace {

// The slug comparison reads words at both ends; every length class must agree with ==.
TEST(SameText, AgreesWithStringEqualityAtEveryLength) {
    // Lengths run from 0 to 26, with neighbours of equal length differing in one character. The
    // last text differs at index 17 of 26, outside both the first and the last eight characters,
    // so checking those ends alone would miss it.
    const char* texts[] = {"",
                           "a",
                           "ab",
                           "abc",
                           "None",
                           "Nonf",
                           "abcdefg",
                           "abcdefgh",
                           "abcdefgi",
                           "Cube_Gold_Small",
                           "Cube_Gold_Smalm",
                           "Xube_Gold_Small",
                           "Cube_Gold_Middle_xxxxxxxxx",
                           "Cube_Gold_Middle_xxxxxxxxy",
                           "Cube_Gold_Middle_yxxxxxxxx"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            EXPECT_EQ(SameText(a, b), std::string(a) == std::string(b)) << a << " | " << b;
        }
    }
}

}  // namespace
}  // namespace Vostrel
