#pragma once

#include <array>
#include <string_view>

namespace Vostrel {

// The achievement goals as the content spells them, in ACHIEVETYPEE order ("NULL" is the goal
// that is always met).
inline constexpr std::array<std::string_view, 13> kAchieveTypeNames{"NULL",
                                                                    "PLAYTIME",
                                                                    "PLAYADSTIME",
                                                                    "FLOORNUMBER",
                                                                    "REACHLEVEL",
                                                                    "DUNGEONONEFLOOR",
                                                                    "DUNGEONTWOFLOOR",
                                                                    "DUNGEONTHREEFLOOR",
                                                                    "DUNGEONFOURFLOOR",
                                                                    "DUNGEONFIVEFLOOR",
                                                                    "DUNGEONSIXFLOOR",
                                                                    "DUNGEONSEVENFLOOR",
                                                                    "DUNGEONEIGHTFLOOR"};

}  // namespace Vostrel
