#include "providerconfig.h"

#include "endpoints.h"
#include "iptvhttp.h"
#include "localization.h"
#include "providerreading.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <memory>

namespace {

QString queryPart(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QCoro::Task<Outcome<ResellerBranding>> lookUpProvider(QString code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        co_return AppError::needReseller();
    QCoro::Task<Outcome<ResellerBranding>> fetched = fetchBranding(trimmed, QStringLiteral("ios"));
    co_return co_await std::move(fetched);
}

QCoro::Task<Outcome<ResellerBranding>> fetchBranding(QString code, QString platform)
{
    const QDeadlineTimer deadline(IptvHTTP::shared().limits().lookupTotal);
    QUrl url(Endpoints::configServiceBase() + QStringLiteral("/v4/api/reseller-branding"), QUrl::StrictMode);
    if (url.isValid())
        url.setQuery(QStringLiteral("code=") + queryPart(code) + QStringLiteral("&platform=") + queryPart(platform),
                     QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        co_return AppError::invalidReseller();

    QCoro::Task<IptvHTTP::ConfigReply> sent = IptvHTTP::shared().getJSONData(url, deadline);
    IptvHTTP::ConfigReply reply = co_await std::move(sent);
    if (!reply.body)
        co_return reply.body.error();
    const bool errorStatus = reply.status != 0 && (reply.status < 200 || reply.status > 299);

    // The language is read here, on the main thread, at the moment of the lookup.
    const QString serverName = localized(QStringLiteral("server"));
    QFuture<std::shared_ptr<Outcome<ResellerBranding>>> reading =
        QtConcurrent::run([bytes = std::move(reply.body).value(), code, serverName] {
            return std::make_shared<Outcome<ResellerBranding>>(readBrandingAnswer(bytes, code, serverName));
        });
    std::shared_ptr<Outcome<ResellerBranding>> outcome = co_await reading;
    // An error status over a body that is no JSON at all is an error page (a
    // failing service, a captive portal): it says nothing about the code.
    if (errorStatus && !*outcome && !outcome->failure().isAppError())
        co_return AppError::loginConnect();
    co_return std::move(*outcome);
}
