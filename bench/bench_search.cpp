// The catalogue screen's filters on the generated catalogue (bench/make_catalog.py):
// the time from a search keystroke, a sidebar choice or a favourite toggle to the
// updated grid model, next to a plain case-insensitive QString::contains pass
// over the names (no model update at all). Wall time and the main thread's CPU
// time, median and worst, per kind.
//
//   zlv_bench_search DATA_DIR

#include "appmodel.h"
#include "catalogviewmodel.h"
#include "channelfilter.h"
#include "kitserver.h"
#include "sessionstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample
{
    double wall;
    double cpu;
};

struct Figures
{
    std::vector<Sample> samples;

    void time(const std::function<void()> &step)
    {
        QElapsedTimer wall;
        const double cpu = threadCpuMs();
        wall.start();
        step();
        samples.push_back({wall.nsecsElapsed() / 1e6, threadCpuMs() - cpu});
    }
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char *kind, const char *what, const Figures &f)
{
    std::vector<double> wall, cpu;
    for (const Sample &s : f.samples) {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    std::printf("%-7s %-34s %5zu %10.2f %10.2f %10.2f %10.2f\n", kind, what, f.samples.size(), median(wall),
                *std::max_element(wall.begin(), wall.end()), median(cpu), *std::max_element(cpu.begin(), cpu.end()));
}

// Real queries typed one key at a time, each cleared again afterwards: one
// letter, two letters, a whole word, a word with an accent, no match.
const QStringList queries{QStringLiteral("a"), QStringLiteral("ri"), QStringLiteral("amour"),
                          QStringLiteral("película"), QStringLiteral("Straße"), QStringLiteral("qzxv")};

QStringList keystrokes()
{
    QStringList typed;
    for (const QString &q : queries) {
        for (qsizetype n = 1; n <= q.size(); ++n)
            typed.append(q.left(n));
        typed.append(QString());
    }
    return typed;
}

// The reference: a plain case-insensitive search over names already held as QStrings.
QList<int> plainPass(const QStringList &names, const QString &search)
{
    QList<int> rows;
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (search.isEmpty() || names.at(row).contains(search, Qt::CaseInsensitive))
            rows.append(int(row));
    }
    return rows;
}

template <typename T>
void benchKind(AppModel &model, CatalogKind kind, const char *name, const QList<T> &items,
               const QList<Category> &categories)
{
    CatalogViewModel vm;
    vm.setAppModel(&model);
    vm.setKind(kind);

    Figures typing;
    Figures plain;
    QStringList names;
    names.reserve(items.size());
    for (const auto &item : items)
        names.append(item.name.toString());
    qsizetype checksum = 0;
    for (const QString &text : keystrokes()) {
        typing.time([&] { vm.setQuery(text); });
        plain.time([&] { checksum += plainPass(names, text).size(); });
    }
    report(name, "keystroke -> model", typing);
    report(name, "keystroke, plain contains (no model)", plain);

    // Sidebar choices: the fixed entries and a spread of categories, with and
    // without a search text.
    Figures choosing;
    QStringList entries{QStringLiteral("all")};
    if (kind == CatalogKind::live)
        entries << QStringLiteral("fav") << QStringLiteral("radio");
    else
        entries << QStringLiteral("watched") << QStringLiteral("added");
    for (qsizetype i = 0; i < categories.size(); i += std::max<qsizetype>(1, categories.size() / 20))
        entries.append(categories.at(i).categoryId);
    entries.append(QStringLiteral("all"));
    for (const QString &search : {QString(), QStringLiteral("la")}) {
        vm.setQuery(search);
        for (const QString &entry : entries)
            choosing.time([&] { vm.setCatId(entry); });
    }
    report(name, "category choice -> model", choosing);
    std::fprintf(stderr, "%s: %lld rows counted by the plain pass\n", name, qlonglong(checksum));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: zlv_bench_search DATA_DIR\n");
        return 2;
    }
    const QString data = app.arguments().at(1);
    KitServer server;
    if (!server.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--catalog"), data + QStringLiteral("/catalog.json")})) {
        std::fprintf(stderr, "the Xtream test server did not start\n");
        return 1;
    }
    AppModel model;
    XtreamSession session;
    session.server = server.url();
    session.username = QStringLiteral("bench");
    session.password = QStringLiteral("bench");
    model.sessionService()->setSession(session);
    QCoro::waitFor(model.catalogService()->loadAllTask(true));
    std::printf("catalogue: %lld channels, %lld movies, %lld series\n",
                qlonglong(model.catalogService()->live().size()), qlonglong(model.catalogService()->movies().size()),
                qlonglong(model.catalogService()->series().size()));

    // The index of each list is built on a worker as the list arrives; this is
    // the whole build, once, for the three lists.
    {
        QElapsedTimer wall;
        wall.start();
        const ListIndex live = ListIndex::of(model.catalogService()->live());
        const ListIndex movies = ListIndex::of(model.catalogService()->movies());
        const ListIndex series = ListIndex::of(model.catalogService()->series());
        std::printf("folded-name index of the three lists (worker thread): %.0f ms\n", wall.nsecsElapsed() / 1e6);
    }
    if (!model.catalogService()->catalogIndex()->live() || !model.catalogService()->catalogIndex()->movies() ||
        !model.catalogService()->catalogIndex()->series()) {
        std::fprintf(stderr, "the load ended without the indexes\n");
        return 1;
    }

    std::printf("%-7s %-34s %5s %10s %10s %10s %10s\n", "kind", "step", "n", "median ms", "worst ms", "cpu med",
                "cpu worst");
    benchKind(model, CatalogKind::live, "live", model.catalogService()->live(), model.catalogService()->liveCats());
    benchKind(model, CatalogKind::movies, "movies", model.catalogService()->movies(),
              model.catalogService()->vodCats());
    benchKind(model, CatalogKind::series, "series", model.catalogService()->series(),
              model.catalogService()->seriesCats());

    // Favourite toggles while "fav" is shown: 200 favourites, then 40 cards
    // removed and brought back one at a time.
    {
        QSet<QString> favourites;
        for (qsizetype row = 0; row < model.catalogService()->live().size() && favourites.size() < 200; row += 250)
            favourites.insert(model.catalogService()->live().at(row).streamId);
        for (const QString &id : favourites)
            SessionStore::toggleFavorite(id);
        model.catalogService()->setFavorites(SessionStore::favorites());
        CatalogViewModel vm;
        vm.setAppModel(&model);
        vm.setKind(CatalogKind::live);
        vm.setCatId(QStringLiteral("fav"));
        Figures toggling;
        QStringList removed;
        for (int i = 0; i < 40 && vm.items()->count() > 0; ++i) {
            const int row = (i * 7) % vm.items()->count();
            removed.append(model.catalogService()->live().at(vm.items()->sourceRow(row)).streamId);
            toggling.time([&] { vm.toggleFavorite(row); });
        }
        // And back, as the live-TV screen's star does it: the card returns.
        for (const QString &id : std::as_const(removed)) {
            toggling.time([&] {
                SessionStore::toggleFavorite(id);
                model.catalogService()->setFavorites(SessionStore::favorites());
            });
        }
        if (vm.items()->count() != favourites.size())
            std::fprintf(stderr, "favourites shown: %d of %lld\n", vm.items()->count(), qlonglong(favourites.size()));
        report("live", "favourite toggle under fav", toggling);
    }
    return 0;
}
