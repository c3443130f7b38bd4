/*
 * Builds ordered lists of candidate addresses for live channels, films and episodes. Demo ids end
 * the search at once with a single address; otherwise a direct address, where one is given, comes
 * first, followed by the account's own path with different endings. The lists then pass through
 * uniqueWithTwins, which drops repeats and puts the twin of an address right behind it.
 * withoutClearText is a separate filter that takes plain http entries out of a finished list.
 */
#include "streamurls.h"

#include "demodata.h"
#include "models.h"
#include "xtreamapi.h"

#include <QSet>
#include <QUrl>

namespace {

// User name and password go into the path as whole segments: a "/", "?", "#"
// or "%" in a password must not change which resource the server is asked for.
// What a segment may hold as it is (letters, digits, "-._~", "!$&'()*+,;=:@")
// stays, for servers that do not decode escapes in paths.
QString pathSegment(const QString &text)
{
    // A password "a/b%" becomes "a%2Fb%25", while "a@b" stays as it is.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:@")));
}

// The result has no file ending; the callers append theirs.
QString streamBase(const XtreamSession &session, QLatin1StringView kind, const QString &id)
{
    return XtreamAPI::normalizeServer(session.server) + u'/' + kind + u'/' + pathSegment(session.username)
        + u'/' + pathSegment(session.password) + u'/' + id;
}

QString withoutDots(const QString &ext)
{
    QString out = ext;
    // Removes dots anywhere, not just a leading one: ".mp4" gives "mp4", and "." gives an empty
    // text.
    out.remove(u'.');
    return out;
}

QStringList fileCandidates(QStringList list, const QString &base, const QString &ext)
{
    QString key = withoutDots(ext);
    // Without a usable extension mp4 is tried first. A direct address already in the list stays
    // ahead of it.
    if (key.isEmpty())
        key = QStringLiteral("mp4");
    list += XtreamAPI::fileVariants(base, key);
    return XtreamAPI::uniqueWithTwins(list);
}

} // namespace

namespace XtreamAPI {

QStringList liveURLs(const XtreamSession &session, const QString &streamId, const QString &directUrl,
                     const QString &ext)
{
    // An empty demo address does not count, and the account's server is used instead.
    if (const auto demo = demoLiveURL(streamId); demo && !demo->isEmpty())
        return {*demo};

    QStringList list;
    if (!directUrl.isEmpty())
        list << directUrl;

    const QString key = withoutDots(ext).toLower();
    QStringList suffixes;
    // For ts the playlist still comes first, but ".ts" moves up from fourth place to second.
    if (key == QLatin1String("ts")) {
        suffixes = {QStringLiteral(".m3u8"), QStringLiteral(".ts"), QStringLiteral(".m3u"), QString(),
                    QStringLiteral(".mp4"), QStringLiteral(".mkv")};
    } else {
        suffixes = {QStringLiteral(".m3u8"), QStringLiteral(".m3u"), QString(), QStringLiteral(".ts"),
                    QStringLiteral(".mp4"), QStringLiteral(".mkv")};
        // An extension such as "flv" goes in second, right after ".m3u8". One that is already
        // further down, such as "mp4", then occurs twice, and uniqueWithTwins keeps the earlier
        // place.
        if (!key.isEmpty() && key != QLatin1String("m3u8") && key != QLatin1String("m3u"))
            suffixes.insert(1, u'.' + key);
    }
    const QString base = streamBase(session, QLatin1StringView("live"), streamId);
    for (const QString &suffix : suffixes)
        list << base + suffix;
    return uniqueWithTwins(list);
}

QStringList movieURLs(const XtreamSession &session, const QString &streamId, const QString &ext,
                      const QString &directUrl)
{
    if (const auto demo = demoMovieURL(streamId); demo && !demo->isEmpty())
        return {*demo};
    QStringList list;
    if (!directUrl.isEmpty())
        list << directUrl;
    return fileCandidates(list, streamBase(session, QLatin1StringView("movie"), streamId), ext);
}

QStringList episodeURLs(const XtreamSession &session, const QString &episodeId, const QString &ext)
{
    if (const auto demo = demoEpisodeURL(episodeId); demo && !demo->isEmpty())
        return {*demo};
    return fileCandidates({}, streamBase(session, QLatin1StringView("series"), episodeId), ext);
}

QStringList fileVariants(const QString &base, const QString &ext)
{
    static const QStringList others = {
        QStringLiteral("m3u8"), QStringLiteral("m4v"), QStringLiteral("mp4"), QStringLiteral("mov"),
        QStringLiteral("ts"),   QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("mpg"),
        QStringLiteral("mpeg")};
    QStringList out;
    out.reserve(others.size() + 1);
    out << base + u'.' + ext;
    for (const QString &other : others) {
        // The given extension leads and is not repeated: "mkv" gives nine addresses, one not in
        // the list gives ten. The comparison is case-sensitive, so "MKV" is followed by "mkv" as
        // well.
        const QString url = base + u'.' + other;
        if (!out.contains(url))
            out << url;
    }
    return out;
}

QStringList uniqueWithTwins(const QStringList &urls)
{
    QSet<QString> taken;
    QStringList out;
    for (const QString &url : urls) {
        if (url.isEmpty() || taken.contains(url))
            continue;
        taken.insert(url);
        out << url;
        // A twin that occurs later in the input moves forward: if B is the twin of A, then A, C, B
        // starts with A, B, C, and the later B is skipped.
        if (const auto twin = schemeTwin(url); twin && !taken.contains(*twin)) {
            taken.insert(*twin);
            out << *twin;
        }
    }
    return out;
}

QString clearTextHost(const XtreamSession &session)
{
    const QUrl server(normalizeServer(session.server));
    // Empty when the server does not use plain http; withoutClearText reads that as no exemption.
    return server.scheme() == u"http" ? server.host() : QString();
}

QStringList withoutClearText(const QStringList &urls, const QString &refusedHost, const QString &clearTextHost)
{
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QStringList out;
    for (const QString &url : urls) {
        const QUrl parsed(url);
        const QString host = parsed.host();
        // An unknown refused host counts as every host.
        const bool onRefusedHost = refusedHost.isEmpty() || same(host, refusedHost);
        const bool alreadyClear = !clearTextHost.isEmpty() && same(host, clearTextHost);
        // An http address is dropped when its host is refused and not exempt; the exemption wins
        // if both names are the same. With an empty refusedHost, the http addresses that remain
        // are those on clearTextHost. Other schemes pass, even on the refused host.
        if (parsed.scheme() != u"http" || !onRefusedHost || alreadyClear)
            out << url;
    }
    return out;
}

} // namespace XtreamAPI
