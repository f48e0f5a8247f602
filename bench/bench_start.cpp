// From exec to the first frame: the real program is started as a player starts it and timed
// until it says its first frame is drawn (--report-start, on stderr). Offscreen, and in a window
// with a sound device (SDL's dummy video and audio drivers, so no desktop is needed): the sound
// must add nothing to the start. Counters: the medians of the whole start ("exec_ms") and of
// the program's own steps as it reports them ("main_ms" from main's first line, "content_ms",
// "sound_ms", "first_frame_ms", ...). Runs the cubedive of this build, or the one named by
// $CUBEDIVE_PROGRAM; without the front end this file has no benchmarks.

#include <benchmark/benchmark.h>

#ifdef CUBEDIVE_PROGRAM

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cubedive-bench-start-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct StartRun {
    bool ok = false;
    double execMs = 0.0;
    // The steps as the program reports them: "main" (the whole, from main's first line),
    // "content", "sound", "first frame", ...
    std::map<std::string, double> steps;
    std::string error;
};

// "cubedive: first frame after 31.2 ms (program 0.2, content 9.1, ..., first frame 12.0)"
std::map<std::string, double> ParseReport(const std::string& line) {
    std::map<std::string, double> steps;
    const std::string head = "first frame after ";
    const std::size_t at = line.find(head);
    if (at == std::string::npos) {
        return steps;
    }
    steps["main"] = std::strtod(line.c_str() + at + head.size(), nullptr);
    std::size_t open = line.find('(', at);
    std::size_t pos = open == std::string::npos ? line.size() : open + 1;
    while (pos < line.size()) {
        std::size_t end = line.find_first_of(",)", pos);
        if (end == std::string::npos) {
            break;
        }
        const std::string part = line.substr(pos, end - pos);
        const std::size_t space = part.find_last_of(' ');
        if (space != std::string::npos) {
            std::string name = part.substr(0, space);
            name.erase(0, name.find_first_not_of(' '));
            std::replace(name.begin(), name.end(), ' ', '_');
            steps[name] = std::strtod(part.c_str() + space + 1, nullptr);
        }
        pos = end + 1;
    }
    return steps;
}

StartRun StartOnce(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    StartRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    std::vector<char*> argv;
    const char* other = std::getenv("CUBEDIVE_PROGRAM");  // another build, to compare
    std::string program = other != nullptr && *other != '\0' ? other : CUBEDIVE_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> argStore = args;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // Ours first: the first of two equal names is the one read.
    std::vector<std::string> envStore = env;
    for (char** e = environ; *e != nullptr; ++e) {
        envStore.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        run.error = "cannot start " + program;
        return run;
    }
    std::string output;
    char buf[4096];
    Clock::time_point seen{};
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        output.append(buf, static_cast<std::size_t>(n));
        if (seen == Clock::time_point{} && output.find("first frame after") != std::string::npos &&
            output.find('\n', output.find("first frame after")) != std::string::npos) {
            seen = Clock::now();
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (seen == Clock::time_point{} || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "the program did not report its first frame: " + output;
        return run;
    }
    run.ok = true;
    run.execMs = std::chrono::duration<double, std::milli>(seen - started).count();
    run.steps = ParseReport(output.substr(output.find("first frame after")));
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The program quits right after its first frame (--frames 0); the data directory is the same
// every run, so all but the first start as a returning player would.
void RunStarts(benchmark::State& state, std::vector<std::string> args,
               const std::vector<std::string>& env) {
    TempDir dir;
    args.insert(args.end(), {"--frames", "0", "--report-start", "--data-dir", dir.Path()});
    if (!StartOnce(args, env).ok) {  // the first start makes the saved game
        state.SkipWithError("the program does not start; build cubedive first");
        return;
    }
    std::vector<double> exec;
    std::map<std::string, std::vector<double>> steps;
    for (auto _ : state) {
        const StartRun run = StartOnce(args, env);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.execMs / 1000.0);
        exec.push_back(run.execMs);
        for (const auto& [name, ms] : run.steps) {
            steps[name].push_back(ms);
        }
    }
    state.counters["exec_ms"] = Median(exec);
    for (const auto& [name, values] : steps) {
        state.counters[name + "_ms"] = Median(values);
    }
}

void BM_StartOffscreen(benchmark::State& state) {
    RunStarts(state, {"--offscreen"}, {});
}
BENCHMARK(BM_StartOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// A window and a sound device, as a player starts the game (on the dummy drivers).
void BM_StartWithSound(benchmark::State& state) {
    RunStarts(state, {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK(BM_StartWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace

#endif
