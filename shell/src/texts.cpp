#include "texts.h"

#include "localization.h"

QString Texts::get(const QString &key)
{
    return localized(key);
}
