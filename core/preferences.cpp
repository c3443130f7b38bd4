#include "preferences.h"

namespace Preferences {
QSettings &store()
{
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Zelvane"), QStringLiteral("Zelvane"));
    return settings;
}
}
