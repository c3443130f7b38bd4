/*
 * Filters image addresses and builds the network managers, each with its disk cache, that load
 * them.
 */
#include "remoteimage.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

QUrl RemoteImageSource::source(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

RemoteImageNetworkFactory::RemoteImageNetworkFactory(QString cacheDir)
    : m_cacheDir(std::move(cacheDir))
{
}

QNetworkAccessManager *RemoteImageNetworkFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    // Never follow a redirect from https down to http.
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Owned by the manager, which belongs to the given parent, so all are deleted together.
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDir);
    // In bytes: 268435456, or 256 MiB.
    cache->setMaximumCacheSize(256LL * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}
