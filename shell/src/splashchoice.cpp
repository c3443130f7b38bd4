/*
 * Turns branding texts into a splash logo address and name.
 */
#include "splashchoice.h"

QUrl SplashChoice::logoUrl(const QString &logo, const QString &splashLogo)
{
    // A splash logo that fails the strict parse gives no address; the plain logo is not tried
    // then.
    const QString text = splashLogo.isEmpty() ? logo : splashLogo;
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return {};
    return url;
}

QString SplashChoice::displayName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("Zelvane") : name;
}
