#pragma once

namespace Vostrel {

class IPreferences;
class ISaveLibrary;
class IDevice;
class IHaptics;
class IAudio;
class IGameServicesProvider;
class IRewardedVideoService;
class ISavedGameClient;
class INativeAlert;

// The device services the game reaches through interfaces. The program's entry point (the
// SDL front end, the simulator, a test fixture) owns the implementations and registers them
// here; game code reads them through Services::Get(). Pointers, not ownership.
struct Services {
    IPreferences* preferences = nullptr;
    ISaveLibrary* saves = nullptr;
    IDevice* device = nullptr;
    IHaptics* haptics = nullptr;
    IAudio* audio = nullptr;
    IGameServicesProvider* gameServices = nullptr;
    IRewardedVideoService* rewardedVideo = nullptr;
    ISavedGameClient* savedGames = nullptr;
    INativeAlert* alerts = nullptr;
    // False while nothing draws the scenes (the bot, the golden runs): the effects whose only
    // outcome is what is seen (dust puffs, floating numbers, the trails of bars, gold sparks,
    // fist flashes) are then left out. Nothing that plays may depend on them.
    bool drawn = true;

    static Services& Get();
};

// Installs a set of services for the lifetime of the scope and restores the previous set
// afterwards; tests use it to run against fakes or temporary directories.
class ScopedServices {
public:
    explicit ScopedServices(const Services& services) : previous_(Services::Get()) {
        Services::Get() = services;
    }
    ~ScopedServices() { Services::Get() = previous_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

}  // namespace Vostrel
