/*
 * Links QML texts to the app's language: the shared AppModel's tick is passed on, and bindings
 * that read it look their text up again.
 */
#include "texts.h"

#include "appmodel.h"
#include "localization.h"

Texts::Texts(QObject *parent)
    : QObject(parent)
{
    connect(AppModel::instance(), &AppModel::langTickChanged, this, &Texts::tickChanged);
}

int Texts::tick() const
{
    return AppModel::instance()->langTick();
}

QString Texts::get(const QString &key, int tick)
{
    Q_UNUSED(tick)
    return localized(key);
}

QString Texts::format(const QString &key, const QString &value, int tick)
{
    Q_UNUSED(tick)
    return localizedFormat(key, value);
}
