/*
 * Runs two local servers, points the app's endpoint settings at them through environment variables
 * and fills them with test data. Starting ends with a reset, so a fresh start and a later reset
 * leave the same accounts and providers. The provider addresses are built from the Xtream server's
 * URL, so that server must be running before a reset. Afterwards the servers' request logs are
 * read back to count lookups and to see which folder each request went to.
 */
#include "providerfixture.h"

#include <QUrl>

bool ProviderFixture::start()
{
    if (!config.start(QStringLiteral("config_server.py")) || !xtream.start(QStringLiteral("xtream_server.py")))
        return false;
    // The URLs are read only after both servers have started; a failed start returns before either
    // variable is set.
    qputenv("ZLV_CONFIG_BASE", config.url().toUtf8());
    // The demo provider never sends requests; its address only has to be local.
    qputenv("ZLV_DEMO_SERVER", xtream.url().toUtf8());
    return reset();
}

bool ProviderFixture::reset()
{
    const QJsonObject users{
        {QStringLiteral("users"),
         QJsonArray{QJsonObject{{QStringLiteral("username"), QStringLiteral("alice")},
                                {QStringLiteral("password"), QStringLiteral("secret")}},
                    QJsonObject{{QStringLiteral("username"), QStringLiteral("bob")},
                                {QStringLiteral("password"), QStringLiteral("hunter2")}}}}};
    // Both servers are cleared before either is filled, and the chain stops at the first step that
    // fails, so true means all four steps succeeded.
    return config.reset() && xtream.reset()
        && config.control({{QStringLiteral("set"), QJsonObject{{QStringLiteral("answers"), providers()}}}})
        && xtream.set({{QStringLiteral("catalog"), users}});
}

QString ProviderFixture::serverAddress(const QString &folder) const
{
    return xtream.url() + u'/' + folder;
}

QStringList ProviderFixture::xtreamFolders()
{
    QStringList out;
    for (const QJsonValue entry : xtream.requestLog()) {
        const QString path = entry[QStringLiteral("path")].toString();
        // Section 0 is the empty text before the leading slash, so "/a/player_api.php" gives "a".
        // A path without a folder still adds an entry, which keeps the list as long as the log.
        out.append(path.section(u'/', 1, 1));
    }
    return out;
}

int ProviderFixture::lookups()
{
    return int(config.requestLog().size());
}

QJsonObject ProviderFixture::brandingAnswer(const QString &name, const QJsonArray &hosts, bool multiProfile,
                                            const QString &info)
{
    return {{QStringLiteral("success"), 1},
            {QStringLiteral("name"), name},
            {QStringLiteral("hosts"), hosts},
            {QStringLiteral("info"), info},
            {QStringLiteral("features"), QJsonObject{{QStringLiteral("multi_profile"), multiProfile}}}};
}

QJsonObject ProviderFixture::providers() const
{
    auto host = [this](const QString &name, const QString &folder) {
        return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("dns"), serverAddress(folder)}};
    };
    auto entry = [](const QJsonObject &answer) { return QJsonObject{{QStringLiteral("json"), answer}}; };
    return {
        {codeTwoServers, entry(brandingAnswer(QStringLiteral("Acme TV"),
                                              {host(QStringLiteral("Main"), QStringLiteral("a")),
                                               host(QStringLiteral("Backup"), QStringLiteral("b"))},
                                              false, QStringLiteral("Welcome to Acme")))},
        {codeNoServers, entry(brandingAnswer(QStringLiteral("Empty TV"), {}))},
        {codeMultiProfile,
         entry(brandingAnswer(QStringLiteral("Family"), {host(QStringLiteral("Home"), QStringLiteral("m"))}, true))},
    };
}
