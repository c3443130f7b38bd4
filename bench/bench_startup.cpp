// Start-up: from starting a program to its window's first frame on the screen,
// the app against a plain Qt Quick window of the same size, run in turns on the
// same X server so that both see the same load. Also the CPU time all their
// threads spent by then (less swayed by a busy machine), the shared libraries
// each has mapped, and whether libmpv is one of them. Every run starts with
// an empty home folder (a first start). Run under an X server
// (scripts/run-startup-bench.sh).
//
//   zlv_bench_startup PROBE_SO PLAIN_PROGRAM APP_PROGRAM [RUNS]

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run
{
    double ms = -1;
    double cpuMs = 0; // of all the program's threads
    long libraries = 0;
    bool mpv = false;
};

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One start of `program` in a fresh home folder; ms < 0 when no frame came.
Run startOnce(const std::string &probe, const std::string &program, int index)
{
    char home[] = "/tmp/zlv-bench-startup.XXXXXX";
    if (!mkdtemp(home))
        return {};
    const std::string report = std::string(home) + "/first-frame";
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0
            || entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("XDG_CACHE_HOME=", 0) == 0
            || entry.rfind("LD_PRELOAD=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back(std::string("HOME=") + home);
    env.push_back(std::string("XDG_CONFIG_HOME=") + home + "/.config");
    env.push_back(std::string("XDG_DATA_HOME=") + home + "/.local/share");
    env.push_back(std::string("XDG_CACHE_HOME=") + home + "/.cache");
    env.push_back("LD_PRELOAD=" + probe);
    env.push_back("ZLV_FIRST_FRAME_FILE=" + report);
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};

    Run run;
    pid_t pid = 0;
    const long long started = nowNs();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "could not start %s\n", program.c_str());
        return run;
    }
    // The probe ends the program at its first frame; 60 s is plenty on a busy machine.
    int status = 0;
    const long long deadline = started + 60'000'000'000LL;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (nowNs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::fprintf(stderr, "run %d of %s: no frame within 60 s\n", index, program.c_str());
            break;
        }
        usleep(2000);
    }
    std::ifstream in(report);
    long long frameNs = 0;
    int mpv = 0;
    if (in >> frameNs >> run.cpuMs >> run.libraries >> mpv) {
        run.ms = (frameNs - started) / 1e6;
        run.mpv = mpv != 0;
    }
    std::system((std::string("rm -rf '") + home + "'").c_str());
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures
{
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long libraries = 0;
    bool mpv = false;
};

void print(const char *name, const Figures &f)
{
    if (f.ms.empty()) {
        std::printf("%-22s no frame\n", name);
        return;
    }
    std::printf("%-22s %5zu %9.0f %9.0f %9.0f %9.0f %11ld %7s\n", name, f.ms.size(), median(f.ms),
                *std::min_element(f.ms.begin(), f.ms.end()), *std::max_element(f.ms.begin(), f.ms.end()),
                median(f.cpuMs), f.libraries, f.mpv ? "yes" : "no");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: zlv_bench_startup PROBE_SO PLAIN_PROGRAM APP_PROGRAM [RUNS]\n");
        return 2;
    }
    const std::string probe = argv[1];
    const std::string plain = argv[2];
    const std::string app = argv[3];
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;

    // One start of each first, not counted: it fills the page cache.
    startOnce(probe, plain, 0);
    startOnce(probe, app, 0);
    Figures plainFigures;
    Figures appFigures;
    for (int i = 1; i <= runs; ++i) {
        for (auto [program, figures] : {std::pair{&plain, &plainFigures}, std::pair{&app, &appFigures}}) {
            const Run run = startOnce(probe, *program, i);
            if (run.ms < 0)
                continue;
            figures->ms.push_back(run.ms);
            figures->cpuMs.push_back(run.cpuMs);
            figures->libraries = run.libraries;
            figures->mpv = run.mpv;
        }
    }
    std::printf("%-22s %5s %9s %9s %9s %9s %11s %7s\n", "start to first frame", "runs", "median ms", "best ms",
                "worst ms", "cpu ms", "libraries", "libmpv");
    print("plain Qt Quick window", plainFigures);
    print("zelvane", appFigures);
    if (plainFigures.ms.empty() || appFigures.ms.empty())
        return 1;
    const double ratio = median(appFigures.ms) / median(plainFigures.ms);
    std::printf("\nzelvane / plain window (medians): %.2fx, cpu %.2fx\n", ratio,
                median(appFigures.cpuMs) / median(plainFigures.cpuMs));
    std::printf("[%s] first frame within 1.3x of the plain window (median)\n", ratio <= 1.3 ? "met" : "MISSED");
    std::printf("[%s] libmpv not loaded before the first frame\n", appFigures.mpv ? "MISSED" : "met");
    return 0;
}
