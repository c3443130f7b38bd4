/*
 * Maps an asset name to the qrc URL of its bundled SVG.
 */
#include "assets.h"

#include <QFile>

QUrl Assets::url(const QString &name)
{
    if (name.isEmpty() || !name.at(0).isLetter())
        return {};
    // Slashes and dots are refused, so a name stays within the images folder.
    for (const QChar c : name) {
        if (!c.isLetterOrNumber())
            return {};
    }
    const QString path = QStringLiteral(":/zelvane/images/%1.svg").arg(name);
    if (!QFile::exists(path))
        return {};
    return QUrl(QStringLiteral("qrc") + path);
}
