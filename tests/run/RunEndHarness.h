#pragma once

// A headless run on the fixture dungeon with what the end of a run talks to: the saved
// account, the simulated adverts and, when asked, the local game services in a temporary
// directory.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/SceneManagement.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "run/GameScene.h"
#include "run/Game_PopUpManagement.h"
#include "run/RunHarness.h"
#include "shell/services/AdsManager.h"
#include "shell/services/EasyCustomGPGS.h"
#include "shell/services/LocalGameServices.h"
#include "shell/services/SimulatedRewardedVideo.h"

namespace Vostrel::RunFixtures {

inline bool IsOpen(GAMEPOPUPTYPE type) {
    const Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    if (popUps == nullptr) {
        return false;
    }
    const auto& open = popUps->OpenedPopUpList;
    return std::find(open.begin(), open.end(), type) != open.end();
}

// A directory of its own for a test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() /
               ("cubedive-" + name + "-" + std::to_string(EntropySeed() % 1000000007u));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct RunEndHarness : Harness {
    SimulatedRewardedVideo* video = nullptr;
    AdsManager* ads = nullptr;
    LocalGameServices* services = nullptr;
    EasyCustomGPGS* wrapper = nullptr;

    explicit RunEndHarness(std::vector<float> weights = {100}, std::uint64_t seed = 1)
        : Harness(std::move(weights), seed) {}

    GameDataManager& Data() { return run->Data(); }
    BasicData& Account() { return Data().GameData._BasicData; }
    Game_RunEndParts& End() { return run->Scene().RunEnd; }
    GameObject& Persistent() { return SceneManagement::Instance()->PersistentRoot(); }

    // Adverts that load at once and run for `seconds` of real time.
    void InstallAds(int seconds = 2) {
        SimulatedAdsSettings settings;
        settings.LoadSeconds = 0.0f;
        settings.AdvertSeconds = seconds;
        video = &Persistent().AddChild<SimulatedRewardedVideo>(settings);
        Services::Get().rewardedVideo = video;
        ads = &Persistent().AddChild<AdsManager>();
        Frames(2);  // the first video loads
    }

    // The local game services over `dir`, signed in.
    void InstallServices(const std::filesystem::path& dir, std::string player = "tester") {
        LocalGameServicesSettings settings;
        settings.ServicesDir = dir;
        settings.PlayerId = std::move(player);
        settings.SignInSeconds = 0.1f;
        services = &Persistent().AddChild<LocalGameServices>(settings);
        Services::Get().gameServices = services;
        wrapper = &Persistent().AddChild<EasyCustomGPGS>();
        Seconds(0.3f);
    }

    // Makes the revival offer's draw come out as the advert (or as Dia): the offer is drawn
    // first from the game's stream when the account has no free revival.
    static void SeedOffer(bool advert) {
        for (std::uint64_t seed = 1;; ++seed) {
            Random probe(seed);
            if ((probe.Range(0, 3) != 0) == advert) {
                SeedRandomStreams(seed);
                return;
            }
        }
    }
};

}  // namespace Vostrel::RunFixtures
