// Preloaded (LD_PRELOAD) into a program by zlv_bench_startup: at the first
// buffer swap of any window, the moment the first frame goes to the screen, it
// writes the time (CLOCK_MONOTONIC), the CPU time of all its threads so far, the
// shared libraries mapped and whether libmpv is among them to the file named by
// ZLV_FIRST_FRAME_FILE, then ends the process. The program itself is not
// changed.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

std::atomic_flag reported = ATOMIC_FLAG_INIT;

void report()
{
    if (reported.test_and_set())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::set<std::string> libraries;
    if (FILE *maps = std::fopen("/proc/self/maps", "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, maps)) {
            const char *path = std::strchr(line, '/');
            if (path && std::strstr(path, ".so"))
                libraries.insert(std::string(path, std::strcspn(path, "\n")));
        }
        std::fclose(maps);
    }
    bool mpv = false;
    for (const std::string &library : libraries)
        mpv = mpv || library.find("/libmpv.so") != std::string::npos;
    if (const char *file = std::getenv("ZLV_FIRST_FRAME_FILE")) {
        if (FILE *out = std::fopen(file, "w")) {
            std::fprintf(out, "%lld %.1f %zu %d\n", now.tv_sec * 1000000000LL + now.tv_nsec, cpuMs, libraries.size(),
                         mpv ? 1 : 0);
            std::fclose(out);
        }
    }
    _exit(0);
}

} // namespace

extern "C" {

void glXSwapBuffers(void *display, unsigned long drawable)
{
    using Swap = void (*)(void *, unsigned long);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real)
        real(display, drawable);
    report();
}

unsigned eglSwapBuffers(void *display, void *surface)
{
    using Swap = unsigned (*)(void *, void *);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
    const unsigned done = real ? real(display, surface) : 0;
    report();
    return done;
}

} // extern "C"
