#include "shell/services/LocalGameServices.h"

#include <algorithm>
#include <utility>

#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Log.h"
#include "platform/TextFormat.h"
#include "shell/services/EasyCustomGPGS.h"

namespace Vostrel {

namespace {
constexpr const char* kNotRunningMessage = "The game services are not running";
}  // namespace

std::string LocalGameServices::LeaderboardNameKey(std::string_view leaderboard) {
    return "Leaderboard_" + std::string(leaderboard);
}

std::string LocalGameServices::AchievementNameKey(std::string_view achievement) {
    return "Achievement_" + std::string(achievement);
}

LocalGameServices::LocalGameServices(LocalGameServicesSettings settings)
    : Canvas("LocalGameServices", kSortingOrder),
      Settings(std::move(settings)),
      store_(Settings.ServicesDir),
      leaderboards_(Settings.Leaderboards),
      achievements_(Settings.Achievements) {
    if (leaderboards_.empty()) {
        leaderboards_.assign(EasyCustomGPGS::kLeaderboardNames.begin(),
                             EasyCustomGPGS::kLeaderboardNames.end());
    }
    if (achievements_.empty()) {
        achievements_.assign(EasyCustomGPGS::kAchievementNames.begin(),
                             EasyCustomGPGS::kAchievementNames.end());
    }

    // The provider's own screen: a panel over everything with a title, the list and a close
    // button.
    screen_ = &AddNode("ServicesScreen", RectTransform::Stretch());
    // Over everything, it takes the keys too: Confirm presses its close button.
    screen_->FocusScope = true;
    Image& backdrop = screen_->AddImage();
    backdrop.Color = Color(0.04f, 0.07f, 0.1f, 0.96f);
    backdrop.RaycastTarget = true;
    title_ = &screen_->AddChild<LocalizationText>(
        "Title", RectTransform::Fixed({960.0f, 160.0f}, {0.0f, 760.0f}));
    title_->GetText()->FontSize = 68.0f;
    list_ = &screen_->AddNode("List", RectTransform::Fixed({960.0f, 1300.0f}, {0.0f, -20.0f}));
    Text& list = list_->AddText();
    list.FontSize = 44.0f;
    list.Alignment = TextAlignment::UpperLeft;
    close_ = &screen_->AddNode(
        "CloseButton", RectTransform::Fixed({360.0f, 130.0f}, {0.0f, 180.0f}, {0.5f, 0.0f}));
    close_->AddImage().Sprite = "button_plain";
    close_->AddButton().AddListener([this] { CloseScreen(); });
    close_->AddChild<LocalizationText>("Label", RectTransform::Stretch(), CloseKey)
        .GetText()
        ->FontSize = 48.0f;
    screen_->SetActive(false);
}

std::string LocalGameServices::PlayerId() const {
    return signedIn_ ? playerId_ : std::string();
}

void LocalGameServices::Authenticate(Callback done) {
    if (done) {
        waiting_.push_back(std::move(done));
    }
    if (signingIn_) {
        return;
    }
    signingIn_ = true;
    signIn_ = StartRoutine(CoSignIn());
    if (!signIn_) {
        // Not in a running scene: nothing could ever finish the sign-in.
        FinishSignIn(false, kNotRunningMessage);
    }
}

Routine LocalGameServices::CoSignIn() {
    // Even a zero delay ends in a later frame: the outcome never arrives inside Authenticate.
    if (signedIn_) {
        co_await NextFrame();
        FinishSignIn(true, {});
        co_return;
    }
    co_await WaitRealtime(std::max(Settings.SignInSeconds, 0.0f));
    if (Settings.FailSignIn) {
        FinishSignIn(false, SignInFailedMessage);
        co_return;
    }
    if (!LocalGameServicesStore::IsValidPlayerId(Settings.PlayerId)) {
        FinishSignIn(false, "\"" + Settings.PlayerId + "\" is not a player identifier");
        co_return;
    }
    LocalGameServicesStore::LoadResult loaded = store_.Load(Settings.PlayerId);
    if (!loaded.ok) {
        // Signing in over records that do not read would let the next report replace them.
        FinishSignIn(false, loaded.error);
        co_return;
    }
    if (loaded.recovered) {
        Log::Warning("Game services: records recovered from a previous copy: " + loaded.error);
    }
    record_ = std::move(loaded.record);
    playerId_ = Settings.PlayerId;
    signedIn_ = true;
    FinishSignIn(true, {});
}

void LocalGameServices::FinishSignIn(bool success, const std::string& error) {
    signingIn_ = false;
    signIn_ = {};
    std::vector<Callback> waiting = std::exchange(waiting_, {});
    for (Callback& callback : waiting) {
        callback(success, error);
    }
}

void LocalGameServices::OnDisable() {
    if (signingIn_) {
        StopRoutine(signIn_);
        FinishSignIn(false, InterruptedMessage);
    }
    Canvas::OnDisable();
}

void LocalGameServices::SignOut() {
    signedIn_ = false;
    playerId_.clear();
    record_ = {};
}

bool LocalGameServices::Knows(const std::vector<std::string>& names, std::string_view name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void LocalGameServices::ReportScore(std::string_view leaderboard, std::int64_t score,
                                    Callback done) {
    auto finish = [&done](bool success, const std::string& error) {
        if (done) {
            done(success, error);
        }
    };
    if (!signedIn_) {
        finish(false, NotSignedInMessage);
        return;
    }
    if (!Knows(leaderboards_, leaderboard)) {
        finish(false, "Unknown leaderboard " + std::string(leaderboard));
        return;
    }
    LocalPlayerRecord next = record_;
    auto [it, added] = next.Leaderboards.try_emplace(std::string(leaderboard));
    if (added || score > it->second.Best) {
        it->second.Best = score;
    }
    if (it->second.Reports < 2147483647) {
        ++it->second.Reports;
    }
    if (std::string error = store_.Save(playerId_, next); !error.empty()) {
        finish(false, error);
        return;
    }
    record_ = std::move(next);
    finish(true, {});
}

void LocalGameServices::UnlockAchievement(std::string_view achievement, Callback done) {
    auto finish = [&done](bool success, const std::string& error) {
        if (done) {
            done(success, error);
        }
    };
    if (!signedIn_) {
        finish(false, NotSignedInMessage);
        return;
    }
    if (!Knows(achievements_, achievement)) {
        finish(false, "Unknown achievement " + std::string(achievement));
        return;
    }
    if (record_.HasAchievement(achievement)) {
        finish(true, {});
        return;
    }
    LocalPlayerRecord next = record_;
    next.Achievements.emplace_back(achievement);
    if (std::string error = store_.Save(playerId_, next); !error.empty()) {
        finish(false, error);
        return;
    }
    record_ = std::move(next);
    finish(true, {});
}

void LocalGameServices::ShowLeaderboardUI() {
    if (!signedIn_) {
        return;
    }
    std::string body;
    for (const std::string& name : leaderboards_) {
        const auto it = record_.Leaderboards.find(name);
        const std::string score = it != record_.Leaderboards.end()
                                      ? Util::GroupThousands(it->second.Best)
                                      : LocalizingManagement::GetLocalizingTex(NoScoreKey);
        body +=
            LocalizingManagement::GetLocalizingTex(LeaderboardNameKey(name)) + "   " + score + "\n";
    }
    ShowList(LeaderboardsTitleKey, std::move(body));
}

void LocalGameServices::ShowAchievementsUI() {
    if (!signedIn_) {
        return;
    }
    std::string body;
    for (const std::string& name : achievements_) {
        const char* state = record_.HasAchievement(name) ? UnlockedKey : LockedKey;
        body += LocalizingManagement::GetLocalizingTex(AchievementNameKey(name)) + "   " +
                LocalizingManagement::GetLocalizingTex(state) + "\n";
    }
    ShowList(AchievementsTitleKey, std::move(body));
}

void LocalGameServices::ShowList(const char* titleKey, std::string body) {
    screen_->SetActive(true);
    _LocalizationTexExtension::SetTex(*title_, titleKey);
    list_->GetText()->Value = std::move(body);
}

bool LocalGameServices::IsShowing() const {
    return screen_->ActiveSelf();
}

const std::string& LocalGameServices::ListText() const {
    return list_->GetText()->Value;
}

void LocalGameServices::CloseScreen() {
    screen_->SetActive(false);
}

}  // namespace Vostrel
