/*
 * Turns a failure kind into a translation key and looks the text up at each call, so the error
 * itself stores no translated text.
 */
#include "apperror.h"

#include "localization.h"

QString AppError::messageKey() const
{
    switch (m_kind) {
    case Kind::needReseller:
        return QStringLiteral("need_reseller");
    case Kind::invalidReseller:
        return QStringLiteral("invalid_reseller");
    case Kind::needHosts:
        return QStringLiteral("need_reseller_hosts");
    case Kind::loginIncorrect:
        return QStringLiteral("login_incorrect");
    case Kind::serverNoJSON:
        return QStringLiteral("server_no_json");
    // These two kinds leave the switch and take the fallback key below.
    case Kind::custom:
    case Kind::loginConnect:
        break;
    }
    return QStringLiteral("login_connect_fail");
}

QString AppError::errorDescription() const
{
    return localized(messageKey());
}
