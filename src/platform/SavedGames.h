#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace Vostrel {

// One saved-game slot of the game-services provider, as the provider describes it.
struct SavedGameMetadata {
    std::string Filename;  // the slot's name ("MySavedGame")
    bool IsOpen = false;   // opened by this session and not yet closed
    // When the slot was last written (the device's local time); all zero for an empty slot.
    LocalDateTime LastModifiedTimestamp{0, 0, 0, 0, 0, 0, 0, 0};
    std::int64_t TotalBytes = 0;  // 0: the slot holds nothing yet
};

// The provider's saved games: a few named slots per signed-in player, each one block of bytes.
// Reached through Services::Get().savedGames. Every outcome comes back through the callback
// (on the main thread, maybe inside the call); `error` is empty on success.
class ISavedGameClient {
public:
    using OpenCallback = std::function<void(const std::string& error, SavedGameMetadata slot)>;
    using ReadCallback =
        std::function<void(const std::string& error, SavedGameMetadata slot, std::string bytes)>;
    using WriteCallback = std::function<void(const std::string& error, SavedGameMetadata slot)>;
    using SelectCallback = std::function<void(bool chosen, SavedGameMetadata slot)>;

    virtual ~ISavedGameClient() = default;

    // Opens (creating when missing) the slot of that name; when two copies disagree the
    // provider keeps the newest.
    virtual void OpenWithAutomaticConflictResolution(std::string_view name, OpenCallback done) = 0;
    // The bytes of an opened slot ("" for a slot never written).
    virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) = 0;
    // Replaces the bytes of an opened slot.
    virtual void CommitUpdate(const SavedGameMetadata& slot, std::string_view bytes,
                              WriteCallback done) = 0;
    // The provider's own browser of the player's slots.
    virtual void ShowSelectSavedGameUI(std::string_view title, int maxSlots, bool allowCreate,
                                       bool allowDelete, SelectCallback done) = 0;
};

// The device's own alert box: a title, a message and one button to dismiss it. Reached through
// Services::Get().alerts.
class INativeAlert {
public:
    virtual ~INativeAlert() = default;
    virtual void ShowAlert(std::string_view title, std::string_view message) = 0;
};

}  // namespace Vostrel
