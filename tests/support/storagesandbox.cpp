/*
 * Redirects the process to a private home through environment variables, which child processes
 * inherit. The first process creates the folder and publishes its path and keyring name; a child
 * finds both set and adopts them. The other functions rely on enter() having run first.
 */
#include "storagesandbox.h"

#include "credentialstore.h"
#include "preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {
// Set just in the process that created the folder, so a child's exit does not remove it while the
// parent still uses it.
std::unique_ptr<QTemporaryDir> s_dir;
QString s_home;
}

namespace StorageSandbox {

void enter()
{
    if (!s_home.isEmpty())
        return;
    QString service;
    if (qEnvironmentVariableIsSet("ZLV_TEST_STORAGE_HOME")) {
        s_home = qEnvironmentVariable("ZLV_TEST_STORAGE_HOME");
        service = qEnvironmentVariable("ZLV_TEST_KEYRING_SERVICE");
    } else {
        s_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/zlv-storage-XXXXXX"));
        Q_ASSERT(s_dir->isValid());
        s_home = s_dir->path();
        // The folder's random suffix makes the name unique: zlv-storage-Ab12Cd gives
        // Zelvane-test-zlv-storage-Ab12Cd.
        service = QLatin1String("Zelvane-test-") + QFileInfo(s_home).fileName();
        qputenv("ZLV_TEST_STORAGE_HOME", s_home.toUtf8());
        qputenv("ZLV_TEST_KEYRING_SERVICE", service.toUtf8());
    }
    qputenv("HOME", s_home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (s_home + QLatin1String("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (s_home + QLatin1String("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (s_home + QLatin1String("/.cache")).toUtf8());
    CredentialStore::setServiceName(service);
}

QString home()
{
    return s_home;
}

QString configFile()
{
    return Preferences::store().fileName();
}

bool replaceConfigFile(const QByteArray &content)
{
    Preferences::Store &store = Preferences::store();
    // Anything this sync writes lands before the file is replaced, so `content` has the last word.
    store.sync();
    const QFileInfo info(store.fileName());
    QDir dir = info.dir();
    const QStringList copies =
        dir.entryList({info.fileName() + QLatin1String(".unreadable*")}, QDir::Files | QDir::Hidden);
    for (const QString &copy : copies)
        dir.remove(copy);
    // QFile does not create missing folders, and the store may not have written anything yet.
    dir.mkpath(QStringLiteral("."));
    QFile file(info.filePath());
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    // Closing flushes QFile's buffer; without it the store could read an incomplete file.
    file.close();
    store.sync(); // the file changed on disk: the store reads it again
    return true;
}

}
