#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vostrel {

// The mobile game-services provider: the player's sign-in, leaderboards and achievements.
// Game code reaches it through Services::Get().gameServices, normally by way of the wrapper
// EasyCustomGPGS. Identifiers are the game's own names ("CaveFloor",
// "BreakThrough1000FCave"); a provider maps them to whatever its configuration calls them.
//
// Outcomes come back through the callbacks, on the main thread. Sign-in never completes inside
// the Authenticate call; a report may complete inside its call (a provider that keeps its
// records on the device has nothing to wait for) or later.
class IGameServicesProvider {
public:
    // `error` is empty on success.
    using Callback = std::function<void(bool success, const std::string& error)>;

    virtual ~IGameServicesProvider() = default;

    // Starts signing the player in. While a sign-in is under way a second call only adds its
    // callback; when already signed in the callback reports success (later, as always).
    virtual void Authenticate(Callback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual bool IsAuthenticating() const = 0;
    // The signed-in player's identifier; empty while not signed in.
    virtual std::string PlayerId() const = 0;

    // Reports a score to a leaderboard; the provider keeps each player's best. Refused while
    // not signed in and for a leaderboard it does not know.
    virtual void ReportScore(std::string_view leaderboard, std::int64_t score, Callback done) = 0;
    // Unlocks an achievement once; unlocking it again succeeds and changes nothing. Refused
    // while not signed in and for an achievement it does not know.
    virtual void UnlockAchievement(std::string_view achievement, Callback done) = 0;

    // The provider's own screens. Nothing while not signed in.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
};

}  // namespace Vostrel
