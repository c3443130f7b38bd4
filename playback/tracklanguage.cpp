#include "tracklanguage.h"

#include <QLocale>

#include <unicode/locid.h>
#include <unicode/unistr.h>

QString trackLanguageName(const QString &code)
{
    const QString c = code.trimmed().toLower();
    // "und" and friends mean "no language" in container metadata.
    if (c.isEmpty() || c == u"und" || c == u"zxx" || c == u"mis" || c == u"mul" || c.size() > 8)
        return {};
    for (QChar ch : c)
        if (!(ch.isLetter() || ch == u'-' || ch == u'_'))
            return {};

    // Canonicalising maps the bibliographic and three-letter forms ("ger",
    // "spa") onto the codes ICU has names for.
    const icu::Locale track = icu::Locale::createCanonical(c.toLatin1().constData());
    const icu::Locale ui(QLocale().name().toLatin1().constData());
    icu::UnicodeString name;
    track.getDisplayLanguage(ui, name);
    QString out = QString(reinterpret_cast<const QChar *>(name.getBuffer()), name.length());
    if (out.isEmpty() || out.compare(c, Qt::CaseInsensitive) == 0
        || out.compare(QString::fromLatin1(track.getLanguage()), Qt::CaseInsensitive) == 0)
        return c; // unknown to ICU: the code itself is the best name there is
    return out;
}
