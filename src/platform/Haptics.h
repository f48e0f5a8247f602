#pragma once

namespace Vostrel {

// Device haptics: what the vibration setting drives. The desktop front end answers with a
// rumble of an attached game controller (and a small screen shake the game asks for itself);
// a device without any does nothing.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    // The device's default short vibration.
    virtual void Vibrate() = 0;
    // A heavier single thump.
    virtual void HeavyImpact() = 0;
};

}  // namespace Vostrel
