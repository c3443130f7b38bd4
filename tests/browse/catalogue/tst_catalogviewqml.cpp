#include "appmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

namespace {

LiveChannel channel(const QString &id, const QString &name, const QString &category)
{
    LiveChannel c;
    c.streamId = id;
    c.name = name;
    c.categoryId = category;
    c.streamType = QStringLiteral("live");
    c.num = id;
    return c;
}

VodItem movie(const QString &id, const QString &name, const QString &category)
{
    VodItem m;
    m.streamId = id;
    m.name = name;
    m.categoryId = category;
    m.rating = QStringLiteral("7.5");
    m.added = QString::number(1700000000 + id.toInt());
    return m;
}

} // namespace

// The screen in a window over the app's AppModel, holding a small catalogue in
// English: 6 channels in 2 categories, 30 movies in 3, no series.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        StorageSandbox::enter();
        Shell::setUpApplication();
        SessionStore::clearAll();
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("en"));
        AppModel *model = AppModel::instance();
        model->setLiveCats({{"1", "News"}, {"2", "Sport"}});
        model->setLive({channel("101", "BBC News", "1"), channel("102", "CNN", "1"), channel("103", "Eurosport", "2"),
                        channel("104", "Sky Sport", "2"), channel("105", "Al Jazeera", "1"),
                        channel("106", "France 24", "1")});
        model->setVodCats({{"10", "Drama"}, {"11", "Comedy"}, {"12", "Horror"}});
        QList<VodItem> movies;
        for (int i = 0; i < 30; ++i)
            movies.append(movie(QString::number(500 + i), (i % 3 == 0 ? QStringLiteral("Heat %1") : QStringLiteral("Film %1")).arg(i),
                                QString::number(10 + i % 3)));
        model->setMovies(movies);
        model->setFavorites({});
    }
    void qmlEngineAvailable(QQmlEngine *engine) { Shell::setUpEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(catalogue, Setup)

#include "tst_catalogviewqml.moc"
