/*
 * Reads the command line into one AppOptions and hands it to RunApp, whose result becomes the exit
 * status. CLI11 checks single values while parsing; the seed, the output size and the input script
 * are taken as text and turned into options afterwards. A bad command line ends with status 2 and
 * a help request with 0, both before the application starts. On glibc the allocator is set up
 * first, ahead of the allocations that follow in main.
 */
#include <CLI/CLI.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <string>

#include "../CliChecks.h"
#include "App.h"

// The cubedive program: the game's window, or with --offscreen a scripted run that renders
// into memory and writes a screenshot, for checks without a display.
int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The front end makes and frees pictures of tens of kilobytes to megabytes all the time.
    // glibc's own mapping threshold grows to the largest one freed, after which they come
    // from the heap, where what is freed between live blocks stays resident; a fixed one gives
    // each large picture its own mapping, returned whole when freed. One arena: the few
    // helper threads (the start's, the sound's) would each keep one of their own resident.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    // Free memory at the top of the heap goes back to the system once it passes 256 KiB.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
    using Vostrel::Front::AppOptions;
    AppOptions options;
    // Taken before the options are parsed, so times counted from here include the parsing.
    options.started = std::chrono::steady_clock::now();
    // These strings are bound to options by reference and filled by app.parse, so they hold
    // nothing useful before it.
    std::string press;
    std::string size;
    std::string seedText;

    CLI::App app{"cubedive: dig down through the dark.", "cubedive"};
    app.add_flag("--offscreen", options.offscreen,
                 "Render with the software renderer into memory; no display or window needed");
    // The option's handle is kept because the code after parsing has to know whether --seed was
    // given at all.
    auto* seedOption = app.add_option("--seed", seedText, "Seed of the game's random streams")
                           ->check(Vostrel::Cli::kSeed);
    app.add_option("--data-dir", options.dataDir,
                   "Directory of the saved game and preferences (default: "
                   "$CUBEDIVE_DATA_DIR, else $XDG_DATA_HOME/cubedive)");
    app.add_option("--content-dir", options.contentDir, "Directory of the authored content");
    app.add_option("--press", press,
                   "Scripted inputs, one every --press-interval frames: D L R U (arrows: moves, "
                   "or the focus in a window), B (back), A (confirm), tap:X,Y (canvas units), "
                   "swipe:left|right|up|down, . (nothing)");
    app.add_option("--press-interval", options.pressInterval, "Frames between scripted inputs")
        ->check(CLI::Range(1, 600));
    // Zero is a valid count, and negative ones are refused. A negative value after parsing
    // therefore means the option was not given, which the defaults further down rely on.
    app.add_option("--frames", options.frames,
                   "Frames to run after the last scripted input, then quit (offscreen default 30)")
        ->check(CLI::Range(0, 1000000));
    app.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file before quitting");
    app.add_option("--film", options.filmDir,
                   "Write every --film-every-th frame to DIR/frame_NNNNNN.png (made when missing)");
    app.add_option("--film-every", options.filmEvery, "Frames between --film pictures")
        ->check(CLI::Range(1, 100000));
    app.add_option("--size", size, "Output size WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--software", options.softwareRenderer, "Use SDL's software renderer");
    app.add_flag("--fullscreen", options.fullscreen, "Start in desktop full screen");
    app.add_option("--fps", options.fpsCap, "Frame cap")->check(CLI::Range(10, 1000));
    app.add_flag("--gallery", options.gallery,
                 "Show the art gallery instead of the game (every sprite, a small board)");
    app.add_option("--contact-sheet", options.contactSheet,
                   "Write every sprite, enlarged, to this PNG and quit (for artists)");
    app.add_option("--contact-zoom", options.contactZoom, "Enlargement of --contact-sheet")
        ->check(CLI::Range(1, 16));
    app.add_option("--autoplay", options.autoplay,
                   "Play N runs with the player's-eye bot, which only taps what is drawn; one "
                   "JSON line per run; exit status 1 at a stuck pause, an undrawn threat or an "
                   "unreachable control (--screenshot writes the frame of the first one)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--dungeon", options.dungeon, "Dungeon the --autoplay runs play (0 to 7)")
        ->check(CLI::Range(0, 7));
    app.add_option("--policy", options.policy,
                   "How the --autoplay bot digs: baseline, straight or careful")
        ->check(CLI::IsMember({"baseline", "straight", "careful"}));
    app.add_flag("--autoplay-report-all", options.autoplayReportAll,
                 "With --autoplay: report every fault once and play on where the game lets it");
    app.add_flag("--report-start", options.reportStart,
                 "Print on stderr how long the start took, step by step, up to the first frame "
                 "shown (with --frames 0 the program quits right after that frame)");

    // CLI11 reports a help request as an exception too, derived from ParseError. The help handlers
    // must stand before the general one, or --help would end as an error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::printf("%s", app.help("", CLI::AppFormatMode::All).c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "cubedive: %s\nRun cubedive --help for the options.\n", e.what());
        return 2;
    }
    // options.seed is assigned only when the option was given, so a missing --seed stays distinct
    // from a seed of 0. The text has passed the kSeed check by now.
    if (seedOption->count() > 0) {
        std::uint64_t seed = 0;
        Vostrel::Util::ParseUInt64(seedText, seed);
        options.seed = seed;
    }
    if (!size.empty()) {
        int w = 0;
        int h = 0;
        char extra = 0;
        // The extra %c catches trailing characters: "540x960" converts two fields and passes,
        // "540x960p" converts three and "540" only one, so both are refused. The limits are
        // inclusive.
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 90 || h < 160 ||
            w > 8192 || h > 8192) {
            std::fprintf(stderr,
                         "cubedive: --size must be WIDTHxHEIGHT between 90x160 and 8192x8192, "
                         "not \"%s\"\n",
                         size.c_str());
            return 2;
        }
        options.width = w;
        options.height = h;
    }
    // An explicit --frames is kept, even 0; only a missing one becomes 30.
    if (options.offscreen && options.frames < 0) {
        options.frames = 30;
    }
    // A screenshot shows the last frame, so a windowed run that is asked for one also needs a
    // frame count to end at.
    if (!options.offscreen && !options.screenshot.empty() && options.frames < 0) {
        options.frames = 30;
    }
    std::string error;
    // Runs for an empty script as well. On failure the reason comes back in error and the program
    // ends before any window opens.
    if (!Vostrel::Front::ParseScript(press, options.script, error)) {
        std::fprintf(stderr, "cubedive: %s\n", error.c_str());
        return 2;
    }
    // Status 1 is what the --autoplay help promises for a fault found in play, which is why
    // command-line errors above use 2.
    return Vostrel::Front::RunApp(options);
}
