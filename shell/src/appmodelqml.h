#pragma once

#include "appmodel.h"
#include "recordlistmodel.h"

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Makes the one application state object reachable from QML as the singleton
// `AppModel`; C++ keeps ownership of it.
struct AppModelForeign
{
    Q_GADGET
    QML_FOREIGN(AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_SINGLETON

public:
    static AppModel *create(QQmlEngine *, QJSEngine *)
    {
        AppModel *model = AppModel::instance();
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
        return model;
    }
};

// The services reach QML only as values of AppModel's properties.
struct SessionServiceForeign
{
    Q_GADGET
    QML_FOREIGN(SessionService)
    QML_ANONYMOUS
};

struct CatalogServiceForeign
{
    Q_GADGET
    QML_FOREIGN(CatalogService)
    QML_ANONYMOUS
};

// The catalogue list models reach QML only as values of the catalogue's properties.
struct RecordListModelForeign
{
    Q_GADGET
    QML_FOREIGN(RecordListModel)
    QML_ANONYMOUS
};
