// The screens of the home tiles in the app's own window on the generated
// catalogue (bench/make_catalog.py: 50,000 channels, 200,000 movies, 20,000
// series): the live-TV screen with its channel list, and the movie and series
// catalogues with their grids.
//
// - click to grid: from a click on a home tile to the first frame that shows the
//   screen's list with its rows, the main thread's CPU time in between and its
//   longest block (working or waiting, it could do nothing else), for the first
//   and the second opening of each screen;
// - the catalogue and live screens made ahead at home: how long each took and
//   the main thread's longest block meanwhile, and the longest block while
//   home stood idle (from the load's end to a second after the last);
// - memory: each screen opened and left ten times, the resident memory after
//   every round (it must level off).
//
//   zlv_bench_screens DATA_DIR [ROUNDS]    (under an X server: scripts/run-screens-bench.sh)

#include "appharness.h"
#include "appmodel.h"
#include "blockprobe.h"
#include "kitserver.h"
#include "navigationmodel.h"
#include "screenprimer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>

#include <QCoroTask>

#include <cstdio>
#include <ctime>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The heap's bytes in use and those free but still held, in MB.
std::pair<double, double> heapMb()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return {info.uordblks / 1048576.0, info.fordblks / 1048576.0};
#else
    return {-1, -1};
#endif
}

double rssMb()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

struct Opening
{
    double gridMs = -1;
    double cpuMs = 0;   // its CPU time
    double blockMs = 0; // its longest stretch without the event loop
};

struct Screen
{
    const char *name;
    QString tile;   // on the home screen
    QString screen; // the screen's object name
    QString list;   // its list or grid
};

// A click on the screen's home tile, until its list shows rows.
Opening open(AppHarness &app, const Screen &target, BlockProbe &probe)
{
    Opening o;
    QQuickItem *button = app.ui().find(target.tile, app.currentScreen());
    if (!button)
        return o;
    bool swapped = false;
    const QMetaObject::Connection frames =
        QObject::connect(app.window(), &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    probe.start();
    QElapsedTimer clock;
    const double cpu = threadCpuMs();
    clock.start();
    if (!app.ui().click(button)) {
        probe.stop();
        return o;
    }
    const bool shown = waitFor([&] {
        QQuickItem *screen = app.currentScreen();
        if (!screen || screen->objectName() != target.screen)
            return false;
        QQuickItem *list = app.ui().find(target.list, screen);
        if (!list || list->property("count").toInt() == 0)
            return false;
        const QList<QQuickItem *> rows = list->property("contentItem").value<QQuickItem *>()->childItems();
        return std::any_of(rows.begin(), rows.end(),
                           [](QQuickItem *row) { return row->isVisible() && row->height() > 0; });
    }, 60000);
    if (shown) {
        swapped = false;
        waitFor([&swapped] { return swapped; }, 10000);
        o.gridMs = clock.nsecsElapsed() / 1e6;
    }
    o.cpuMs = threadCpuMs() - cpu;
    probe.stop();
    o.blockMs = probe.worstMs();
    QObject::disconnect(frames);
    return o;
}

// Back to home, its transition done, and a moment for what a user's pause allows.
bool leave(AppHarness &app)
{
    app.navigation()->popToRoot();
    if (!app.waitScreen(QStringLiteral("HomeView"), 30000))
        return false;
    QElapsedTimer pause;
    pause.start();
    waitFor([&pause] { return pause.elapsed() > 300; }, 1000);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    zlvSetUpAppTest();
    QGuiApplication qapp(argc, argv);
    zlvSetUpApplication();
    if (qapp.arguments().size() < 2) {
        std::fprintf(stderr, "usage: zlv_bench_screens DATA_DIR [ROUNDS]\n");
        return 2;
    }
    const QString data = qapp.arguments().at(1);
    const int rounds = qapp.arguments().size() > 2 ? qapp.arguments().at(2).toInt() : 10;

    KitServer server;
    if (!server.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--catalog"), data + QStringLiteral("/catalog.json")})) {
        std::fprintf(stderr, "the Xtream test server did not start\n");
        return 1;
    }
    AppHarness app;
    if (!app.start()) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    std::printf("resident memory, window shown: %.0f MB\n", rssMb());

    // Signed in to the benchmark's provider, as after a sign-in: home, then the load.
    AppModel *model = AppModel::instance();
    ResellerBranding branding;
    branding.name = QStringLiteral("Bench");
    branding.connectionCode = QStringLiteral("4242");
    branding.hosts = {ResellerHost{QStringLiteral("Bench"), server.url()}};
    model->sessionService()->setBranding(branding);
    XtreamSession session;
    session.server = server.url();
    session.username = QStringLiteral("bench");
    session.password = QStringLiteral("bench");
    model->sessionService()->setSession(session);
    model->setRoute(AppRoute::home);
    if (!app.waitScreen(QStringLiteral("HomeView"), 30000)) {
        std::fprintf(stderr, "no home screen\n");
        return 1;
    }
    // Home makes the catalogue and live screens ahead, one at a time, once
    // their lists have landed, while the rest of the load may still go on.
    struct Ahead
    {
        const char *name;
        ScreenPrimer *primer = nullptr;
        BlockProbe probe;
        QElapsedTimer clock;
        double ms = -1;
    };
    Ahead ahead[] = {{"catalogue"}, {"live"}};
    for (Ahead &a : ahead) {
        a.primer = app.stack()->findChild<ScreenPrimer *>(QString::fromLatin1(a.name) + QStringLiteral("Primer"));
        if (!a.primer)
            continue;
        QObject::connect(a.primer, &ScreenPrimer::runningChanged, [&a] {
            if (a.primer->running()) {
                a.probe.start();
                a.clock.start();
            } else if (a.clock.isValid()) {
                a.probe.stop();
                a.ms = a.clock.nsecsElapsed() / 1e6;
            }
        });
    }
    QElapsedTimer loading;
    loading.start();
    QCoro::waitFor(model->catalogService()->loadAllTask(false));
    std::printf("catalogue: %lld channels, %lld movies, %lld series, loaded in %lld ms\n",
                qlonglong(model->catalogService()->live().size()), qlonglong(model->catalogService()->movies().size()),
                qlonglong(model->catalogService()->series().size()), qlonglong(loading.elapsed()));
    // Home standing idle from the load's end: the screens it makes ahead
    // (each from its start, which may come before the load's end), then a
    // second with nothing to do.
    BlockProbe idleProbe;
    idleProbe.start();
    double idleWorst = 0;
    for (Ahead &a : ahead) {
        if (a.primer && waitFor([&a] { return a.primer->done(); }, 30000) && a.primer->made() && a.ms >= 0) {
            std::printf("%s screen made ahead at home in %.0f ms, longest block meanwhile %.0f ms\n", a.name, a.ms,
                        a.probe.worstMs());
            idleWorst = qMax(idleWorst, a.probe.worstMs());
        } else {
            std::printf("no %s screen made ahead at home\n", a.name);
        }
    }
    QElapsedTimer idle;
    idle.start();
    waitFor([&idle] { return idle.elapsed() > 1000; }, 2000);
    idleProbe.stop();
    std::printf("longest block while home stood idle, the screens made ahead included: %.0f ms\n",
                qMax(idleWorst, idleProbe.worstMs()));
    leave(app);
    const auto [homeInUse, homeFree] = heapMb();
    std::printf("resident memory, catalogue loaded, home shown: %.0f MB (heap in use %.0f, free %.0f)\n\n", rssMb(),
                homeInUse, homeFree);

    // Movies first: the first screen a user opens after the load is the one
    // that met whatever the load left undone.
    const Screen screens[] = {
        {"movies", QStringLiteral("moviesTile"), QStringLiteral("CatalogView"), QStringLiteral("catalogGrid")},
        {"series", QStringLiteral("seriesTile"), QStringLiteral("CatalogView"), QStringLiteral("catalogGrid")},
        {"live tv", QStringLiteral("liveTile"), QStringLiteral("LivePlayerScreen"), QStringLiteral("channelList")},
    };
    BlockProbe probe;
    std::printf("%-6s %-8s %12s %13s %14s\n", "round", "screen", "click->rows", "main cpu ms", "longest block");
    QList<double> rss;
    QList<std::pair<double, double>> heap;
    for (int round = 1; round <= rounds; ++round) {
        for (const Screen &screen : screens) {
            const Opening o = open(app, screen, probe);
            if (o.gridMs < 0) {
                std::fprintf(stderr, "round %d: the %s screen showed no rows\n", round, screen.name);
                return 1;
            }
            if (round <= 2)
                std::printf("%-6d %-8s %9.0f ms %13.0f %11.0f ms\n", round, screen.name, o.gridMs, o.cpuMs, o.blockMs);
            if (!leave(app)) {
                std::fprintf(stderr, "round %d: home did not come back\n", round);
                return 1;
            }
        }
        rss.append(rssMb());
        heap.append(heapMb());
    }
    std::printf("\nmemory after each round (each screen opened and left once), MB:\n");
    std::printf("  %-9s %9s %7s %13s %13s\n", "", "resident", "change", "heap in use", "heap free");
    for (int i = 0; i < rss.size(); ++i) {
        const QString change = i == 0 ? QString() : QString::asprintf("%+.0f", rss.at(i) - rss.at(i - 1));
        std::printf("  round %2d: %9.0f %7s %13.0f %13.0f\n", i + 1, rss.at(i), qPrintable(change), heap.at(i).first,
                    heap.at(i).second);
    }
    if (rss.size() >= 4) {
        const double lastHalf = rss.last() - rss.at(rss.size() / 2 - 1);
        std::printf("growth over the last %lld rounds: %.0f MB\n", qlonglong(rss.size() - rss.size() / 2), lastHalf);
    }
    return 0;
}
