#pragma once

namespace Vostrel {

// The two build flags. Nothing changes them while the game runs: the build options
// CUBEDIVE_DEVELOP_MODE (on in debug builds, off in release builds) and CUBEDIVE_DEMO_VERSION
// (off unless asked for) decide them.
struct D {
#if defined(CUBEDIVE_DEVELOP_MODE) && CUBEDIVE_DEVELOP_MODE
    static constexpr bool DevelopMode = true;
#else
    static constexpr bool DevelopMode = false;
#endif
#if defined(CUBEDIVE_DEMO_VERSION) && CUBEDIVE_DEMO_VERSION
    static constexpr bool DemoVersion = true;
#else
    static constexpr bool DemoVersion = false;
#endif
    // The advertisement service runs with its test identifiers in either kind of build.
    static constexpr bool UseTestAds = DevelopMode || DemoVersion;
};

}  // namespace Vostrel
