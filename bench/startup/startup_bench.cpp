// Compares the game's start-up with a bare Qt Widgets window: each program is started, shown
// and closed in turn, and the medians of the time to the first painted window, the CPU time
// and the peak resident memory are printed. Nothing is asserted; a program that never shows
// its window is an error.
//
//   startup_bench [--runs N] [--game PATH] [--bare PATH] [--verbose]
//
// Both run with a private settings folder (XDG_CONFIG_HOME, fresh each run), QT_QPA_PLATFORM
// offscreen and SDL_AUDIODRIVER dummy unless those are already set; with QT_QPA_PLATFORM=xcb
// and DISPLAY they start on that X server.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int ShownFd = 3;  // where the child reports its first paint
constexpr int ShowTimeoutMs = 60'000;
constexpr std::chrono::milliseconds SettleTime{150};  // before each start

struct Run {
    double shownMs = 0;  // from the spawn to the report
    double cpuMs = 0;    // user + system time of the whole child
    long peakRssKb = 0;
};

struct Options {
    int runs = 20;
    fs::path game, bare;
    bool verbose = false;
};

std::string MakeTempFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::vector<std::string> ChildEnvironment(const std::string& configDir,
                                          const std::string& runtimeDir) {
    std::vector<std::string> env;
    const auto own = [](const std::string& entry) {
        for (const char* key : {"XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "VULMEK_SHOWN_FD="})
            if (entry.rfind(key, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!own(*e)) env.emplace_back(*e);
    if (!std::getenv("QT_QPA_PLATFORM")) env.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (!std::getenv("SDL_AUDIODRIVER")) env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_CONFIG_HOME=" + configDir);
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    env.push_back("VULMEK_SHOWN_FD=" + std::to_string(ShownFd));
    return env;
}

// Waits for the child's line on `fd`; false on a timeout or when it closes without one.
bool AwaitReport(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ShowTimeoutMs) <= 0) return false;
    char line[16];
    return read(fd, line, sizeof line) > 0;
}

bool RunOnce(const fs::path& program, const std::string& runtimeDir, bool verbose, Run& run) {
    const std::string configDir = MakeTempFolder("startup-config-");
    std::vector<std::string> env = ChildEnvironment(configDir, runtimeDir);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], ShownFd);
    if (!verbose) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // A program that quits right after its first paint leaves the X server busy with its
    // drawing and its goodbye for a while, and the next start would wait for that: each start
    // meets a settled server instead.
    std::this_thread::sleep_for(SettleTime);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    bool shown = spawned == 0 && AwaitReport(fds[0]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    close(fds[0]);
    if (spawned == 0) {
        if (!shown) kill(pid, SIGKILL);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        shown = shown && WIFEXITED(status);
        run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        run.peakRssKb = usage.ru_maxrss;
    }
    run.shownMs = took.count();
    fs::remove_all(configDir);
    return shown;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double shownMs, cpuMs, peakRssMb, maxPeakRssMb;
};

Summary Summarise(const std::vector<Run>& runs) {
    std::vector<double> shown, cpu, rss;
    for (const Run& r : runs) {
        shown.push_back(r.shownMs);
        cpu.push_back(r.cpuMs);
        rss.push_back(r.peakRssKb / 1024.0);
    }
    return {Median(shown), Median(cpu), Median(rss), *std::max_element(rss.begin(), rss.end())};
}

bool ParseOptions(int argc, char** argv, Options& options) {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    options.game = here / "vulmek";
    options.bare = here / "bare_window";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--game" && hasValue) {
            options.game = argv[++i];
        } else if (arg == "--bare" && hasValue) {
            options.bare = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: startup_bench [--runs N] [--game PATH] [--bare PATH]"
                         " [--verbose]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const std::string runtimeDir = MakeTempFolder("startup-runtime-");
    chmod(runtimeDir.c_str(), 0700);
    std::vector<Run> game, bare;
    for (int i = 0; i < options.runs; ++i) {
        for (auto [program, runs] : {std::pair{&options.game, &game}, {&options.bare, &bare}}) {
            Run run;
            if (!RunOnce(*program, runtimeDir, options.verbose, run)) {
                std::fprintf(stderr, "startup_bench: %s did not show its window\n",
                             program->c_str());
                fs::remove_all(runtimeDir);
                return 1;
            }
            runs->push_back(run);
        }
    }
    fs::remove_all(runtimeDir);
    const Summary g = Summarise(game), b = Summarise(bare);
    std::printf("runs each: %d (medians; peak RSS median / max)\n", options.runs);
    std::printf("%-12s %12s %10s %18s\n", "", "shown (ms)", "CPU (ms)", "peak RSS (MB)");
    std::printf("%-12s %12.1f %10.1f %10.1f / %5.1f\n", "game", g.shownMs, g.cpuMs, g.peakRssMb,
                g.maxPeakRssMb);
    std::printf("%-12s %12.1f %10.1f %10.1f / %5.1f\n", "bare window", b.shownMs, b.cpuMs,
                b.peakRssMb, b.maxPeakRssMb);
    std::printf("start-up ratio (game / bare): %.2f\n", g.shownMs / b.shownMs);
    std::printf("CPU ratio (game / bare): %.2f\n", g.cpuMs / b.cpuMs);
    std::printf("peak RSS delta (game - bare): %+.1f MB\n", g.peakRssMb - b.peakRssMb);
    return 0;
}
