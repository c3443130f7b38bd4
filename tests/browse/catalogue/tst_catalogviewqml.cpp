#include "appmodel.h"
#include "quicktestsetup.h"
#include "sessionstore.h"
#include "testrecords.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

using TestRecords::channel;

// The screen in a window over the app's AppModel, holding a small catalogue in
// English: 6 channels in 2 categories, 30 movies in 3, no series.
class Setup : public QuickTestSetup
{
protected:
    void prepareApplication() override
    {
        SessionStore::clearAll();
        AppModel *model = AppModel::instance();
        model->catalogService()->setLiveCats({{"1", "News"}, {"2", "Sport"}});
        model->catalogService()->setLive({channel("101", "BBC News", "1"), channel("102", "CNN", "1"),
                                          channel("103", "Eurosport", "2"), channel("104", "Sky Sport", "2"),
                                          channel("105", "Al Jazeera", "1"), channel("106", "France 24", "1")});
        model->catalogService()->setVodCats({{"10", "Drama"}, {"11", "Comedy"}, {"12", "Horror"}});
        QList<VodItem> movies;
        for (int i = 0; i < 30; ++i) {
            const QString id = QString::number(500 + i);
            const QString name = (i % 3 == 0 ? QStringLiteral("Heat %1") : QStringLiteral("Film %1")).arg(i);
            movies.append(TestRecords::movie(id, name, QString::number(10 + i % 3),
                                             QString::number(1700000000 + id.toInt()), QStringLiteral("7.5")));
        }
        model->catalogService()->setMovies(movies);
        model->catalogService()->setFavorites({});
    }
};

QUICK_TEST_MAIN_WITH_SETUP(catalogue, Setup)
