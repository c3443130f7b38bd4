#include "appmodel.h"
#include "heldindexbuilds.h"
#include "quicktestsetup.h"
#include "sessionstore.h"
#include "testrecords.h"

#include <QJSEngine>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

using TestRecords::channel;

// The app's AppModel as the cases find it: a small catalogue in English, 6
// channels in 2 categories, 30 movies in 3, no series. `useManyMovies(n)` puts
// in a list too large to be indexed at once; `holdIndexBuilds()` keeps its
// index from coming until `releaseIndexBuilds()`.
class CatalogTest : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void useSmallCatalogue()
    {
        AppModel *model = AppModel::instance();
        model->catalogService()->setLiveCats({{"1", "News"}, {"2", "Sport"}});
        model->catalogService()->setLive({channel("101", "BBC News", "1"), channel("102", "CNN", "1"),
                                          channel("103", "Eurosport", "2"), channel("104", "Sky Sport", "2"),
                                          channel("105", "Al Jazeera", "1"), channel("106", "France 24", "1")});
        model->catalogService()->setVodCats({{"10", "Drama"}, {"11", "Comedy"}, {"12", "Horror"}});
        useManyMovies(30);
        model->catalogService()->setFavorites({});
    }
    // n movies with the ids 500 on, "Heat <i>" for every third from the
    // first, else "Film <i>", in the categories 10, 11 and 12 in turn; the
    // higher the id, the newer.
    Q_INVOKABLE void useManyMovies(int n)
    {
        QList<VodItem> movies;
        movies.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QString id = QString::number(500 + i);
            const QString name = (i % 3 == 0 ? QStringLiteral("Heat %1") : QStringLiteral("Film %1")).arg(i);
            movies.append(TestRecords::movie(id, name, QString::number(10 + i % 3),
                                             QString::number(1700000000 + id.toInt()), QStringLiteral("7.5")));
        }
        AppModel::instance()->catalogService()->setMovies(movies);
    }
    Q_INVOKABLE void holdIndexBuilds()
    {
        m_held = std::make_unique<HeldIndexBuilds>(AppModel::instance()->catalogService()->catalogIndex());
    }
    // Lets the held builds finish; their results arrive through the event loop.
    Q_INVOKABLE void releaseIndexBuilds() { m_held.reset(); }

private:
    std::unique_ptr<HeldIndexBuilds> m_held;
};

class Setup : public QuickTestSetup
{
protected:
    void prepareApplication() override
    {
        SessionStore::clearAll();
        m_test.useSmallCatalogue();
    }
    void prepareEngine(QQmlEngine &) override
    {
        QJSEngine::setObjectOwnership(&m_test, QJSEngine::CppOwnership);
        qmlRegisterSingletonInstance("CatalogTest", 1, 0, "CatalogTest", &m_test);
    }

private:
    CatalogTest m_test;
};

QUICK_TEST_MAIN_WITH_SETUP(catalogue, Setup)

#include "tst_catalogviewqml.moc"
