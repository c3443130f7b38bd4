/*
 * Returns the version string that the ZLV_APP_VERSION macro fixes at build time.
 */
#include "appinfo.h"

QString AppInfo::version()
{
    return QStringLiteral(ZLV_APP_VERSION);
}
