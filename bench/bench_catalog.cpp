// One measurement of the catalogue benchmark, in a fresh process so that its peak
// memory is its own. scripts/run-bench.sh runs it several times per mode and
// compares the figures.
//
//   zlv_bench_catalog loadall DATA_DIR [--parental]  AppModel::loadAll end to end
//   zlv_bench_catalog floor DATA_DIR                 the six downloads + simdjson parse only
//
// DATA_DIR is what bench/make_catalog.py wrote. Prints one JSON line.

#include "appmodel.h"
#include "iptvhttp.h"
#include "kitserver.h"
#include "sessionstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <simdjson.h>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// The order matches the counts array that the loadall mode writes, so the counts of both modes can
// be compared position by position.
const char *const actions[] = {"get_live_categories", "get_live_streams",      "get_vod_categories",
                               "get_vod_streams",     "get_series_categories", "get_series"};

// CPU time of every thread of the process so far: less swayed by a busy machine than wall time.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds become milliseconds: 1 s and 500000 us give 1500. User and system
    // time are then added.
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Returns the number from a line such as "VmRSS:   1234 kB", here 1234, or -1 when the file can't
// be opened or has no such field.
qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    // Read in one go, because files under /proc report a size of 0 and a loop that trusts the size
    // would end at once.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// How late a 2 ms main-thread timer fires: the longest time the event loop was
// held by anything else.
class LatenessProbe : public QObject
{
public:
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        // The timer runs in the main thread's event loop, so while something holds that loop the
        // timeout can't be delivered and the gap between two timeouts grows. Only the widest gap
        // is kept.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 gap = m_clock.nsecsElapsed();
            m_clock.restart();
            m_worst = qMax(m_worst, gap);
        });
    }
    void start()
    {
        m_clock.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // Takes off the timer's own 2 ms interval: a widest gap of 52 ms is reported as a block of 50
    // ms. A gap below 2 ms, or no timeout at all, gives 0.
    [[nodiscard]] double worstBlockMs() const { return qMax(0.0, m_worst / 1e6 - 2.0); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};

// The URL is taken by value because the coroutine outlives the caller's loop variable; a reference
// would dangle after the first suspension. The result is the number of array elements, or -1 when
// the download fails or the body isn't a JSON array.
QCoro::Task<qint64> fetchAndParse(QUrl url)
{
    Result<QByteArray> body = co_await IptvHTTP::shared().getData(url);
    if (!body)
        co_return -1;
    // Parsing runs on a pool thread, so it doesn't count as a main-thread block. The bytes are
    // moved into the lambda, which keeps them alive for the worker without a copy.
    auto parsing = QtConcurrent::run([bytes = std::move(body).value()]() -> qint64 {
        simdjson::dom::parser parser;
        simdjson::dom::array array;
        // The array is only a view into the parser's memory, so its size has to be read while the
        // parser still exists.
        if (parser.parse(bytes.constData(), size_t(bytes.size())).get(array) != simdjson::SUCCESS)
            return -1;
        return qint64(array.size());
    });
    co_return co_await parsing;
}

QCoro::Task<QList<qint64>> floorRun(QString base)
{
    std::vector<QCoro::Task<qint64>> tasks;
    for (const char *action : actions) {
        QUrl url(base + QStringLiteral("/player_api.php"));
        url.setQuery(QStringLiteral("username=bench&password=bench&action=") + QLatin1String(action));
        // A QCoro task starts running when it is created, so all the requests are under way before
        // the first one is awaited below. Awaiting them in sequence costs no parallelism and keeps
        // the counts in the order of the actions.
        tasks.push_back(fetchAndParse(url));
    }
    QList<qint64> counts;
    for (auto &task : tasks)
        counts.append(co_await std::move(task));
    co_return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zlv_bench_catalog loadall|floor DATA_DIR [--parental]\n");
        return 2;
    }
    const QString mode = args.at(1);
    const QString data = args.at(2);

    KitServer server;
    if (!server.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--catalog"), data + QStringLiteral("/catalog.json")})) {
        std::fprintf(stderr, "the Xtream test server did not start\n");
        return 1;
    }

    QJsonObject out{{QStringLiteral("mode"), mode}};
    LatenessProbe probe;
    QElapsedTimer wall;
    // Taken once the test server is up but before any catalogue work, as the base against which
    // the held and peak figures can be read.
    const qint64 baseKb = statusKb("VmRSS");
    double cpuStart = 0;

    if (mode == u"loadall") {
        if (args.contains(QStringLiteral("--parental"))) {
            // Switched on before the model is made and loads. The mode is renamed in the output so
            // that these figures aren't mixed with those of the plain run.
            SessionStore::enableParental(QStringLiteral("0000"));
            out.insert(QStringLiteral("mode"), QStringLiteral("loadall-parental"));
        }
        AppModel model;
        XtreamSession session;
        session.server = server.url();
        session.username = QStringLiteral("bench");
        session.password = QStringLiteral("bench");
        model.sessionService()->setSession(session);
        // The home screen reads the recent rows whenever a list lands, on the main thread.
        QObject::connect(model.catalogService(), &CatalogService::moviesChanged, &model,
                         [&model] { (void)model.catalogService()->recentMovies(10); });
        QObject::connect(model.catalogService(), &CatalogService::seriesChanged, &model,
                         [&model] { (void)model.catalogService()->recentSeries(10); });
        probe.start();
        cpuStart = cpuMs();
        wall.start();
        // waitFor spins a local event loop until the task ends. The probe's timer and the signal
        // handlers connected above therefore run during the load.
        QCoro::waitFor(model.catalogService()->loadAllTask(false));
        // Read before the CPU time and the memory figures, so that collecting those isn't part of
        // the wall time.
        const qint64 ms = wall.elapsed();
        out.insert(QStringLiteral("cpu_ms"), cpuMs() - cpuStart);
        probe.stop();
        out.insert(QStringLiteral("wall_ms"), double(ms));
        // What the finished catalogue keeps: the records and whatever the load left behind.
        out.insert(QStringLiteral("held_rss_kb"), double(statusKb("VmRSS")));
        out.insert(QStringLiteral("counts"),
                   QJsonArray{model.catalogService()->liveCats().size(), model.catalogService()->live().size(),
                              model.catalogService()->vodCats().size(), model.catalogService()->movies().size(),
                              model.catalogService()->seriesCats().size(), model.catalogService()->series().size()});
        SessionStore::disableParental();
    } else if (mode == u"floor") {
        probe.start();
        cpuStart = cpuMs();
        wall.start();
        // Measured with the same clocks in the same order as loadall, so the difference between
        // the modes is the work done beyond download and parse.
        const QList<qint64> counts = QCoro::waitFor(floorRun(server.url()));
        const qint64 ms = wall.elapsed();
        out.insert(QStringLiteral("cpu_ms"), cpuMs() - cpuStart);
        probe.stop();
        out.insert(QStringLiteral("wall_ms"), double(ms));
        QJsonArray list;
        for (qint64 n : counts)
            list.append(n);
        out.insert(QStringLiteral("counts"), list);
    } else {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }
    out.insert(QStringLiteral("max_block_ms"), probe.worstBlockMs());
    // VmHWM is the highest resident size the process has reached, unlike VmRSS, which is the size
    // at this moment.
    out.insert(QStringLiteral("peak_rss_kb"), double(statusKb("VmHWM")));
    out.insert(QStringLiteral("base_rss_kb"), double(baseKb));
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
