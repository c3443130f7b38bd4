/*
 * Turns the bytes of a lookup answer into a ResellerBranding. Both entry points parse the bytes,
 * take the top-level object and hand it to one shared reader of the fields. readBrandingAnswer
 * checks "success" first and reports why an answer cannot be used, while parseBranding skips that
 * check and answers a failure with an empty branding. Nothing is kept between calls.
 */
#include "providerreading.h"

#include "jsondom.h"
#include "texthelpers.h"

namespace {

ResellerBranding brandingFrom(JsonObject answer, const QString &code, const QString &serverName)
{
    ResellerBranding branding;
    // Where several keys are given, their order matters: logo and splashLogo name the same two
    // keys in opposite order, so each can stand in for the other.
    branding.name = jsonString(answer, {"name", "reseller_name"});
    branding.logo = jsonString(answer, {"logo", "splash_logo"});
    branding.splashLogo = jsonString(answer, {"splash_logo", "logo"});
    branding.connectionCode = jsonString(answer, {"connection_code"});
    if (branding.connectionCode.isEmpty())
        branding.connectionCode = code;
    branding.dns = jsonString(answer, {"dns"});
    branding.info = jsonString(answer, {"info"});

    // Entries that are no object or have no address are skipped, so every host listed has an
    // address. For example, an object with only "url", the number 5 and an object with only "name"
    // give one host, called serverName.
    for (JsonValue element : jsonArray(answer, "hosts")) {
        JsonObject host;
        if (element.get(host) != simdjson::SUCCESS)
            continue;
        const QString address = jsonString(host, {"dns", "url", "host"});
        if (address.isEmpty())
            continue;
        const QString name = jsonString(host, {"name"});
        branding.hosts.append(ResellerHost{name.isEmpty() ? serverName : name, address});
    }
    // The single "dns" counts only when the list gave no usable host; it then becomes the one
    // server, named after the provider if that has a name.
    if (branding.hosts.isEmpty() && !branding.dns.isEmpty())
        branding.hosts.append(ResellerHost{branding.name.isEmpty() ? serverName : branding.name, branding.dns});

    const auto features = jsonObject(answer, "features");
    branding.multiProfile = jsonFlag(features, "multi_profile") || jsonFlag(answer, "multi_profile");
    QString theme = jsonString(answer, {"ui_theme"});
    // The top-level theme wins; the one under "features" is read only when the first is empty.
    if (theme.isEmpty() && features)
        theme = jsonString(*features, {"ui_theme"});
    branding.uiTheme = themeFromText(theme);

    for (JsonValue element : jsonArray(answer, "ui_posters")) {
        std::string_view text;
        JsonObject poster;
        // A poster may be a plain text, taken as the image, or an object with title and rating.
        // Other kinds, and posters without an image, are dropped.
        if (element.get(text) == simdjson::SUCCESS) {
            const QString image = trimBlanks(QString::fromUtf8(text.data(), qsizetype(text.size())));
            if (!image.isEmpty())
                branding.uiPosters.append(UiPoster{image, {}, {}});
        } else if (element.get(poster) == simdjson::SUCCESS) {
            const QString image = jsonString(poster, {"poster_image", "url"});
            if (!image.isEmpty())
                branding.uiPosters.append(
                    UiPoster{image, jsonString(poster, {"title"}), jsonString(poster, {"rating"})});
        }
    }

    if (const auto links = jsonObject(answer, "links")) {
        branding.links.phone = jsonString(*links, {"phone"});
        branding.links.email = jsonString(*links, {"email", "contact_email"});
        branding.links.website = jsonString(*links, {"website"});
        branding.links.provider = jsonString(*links, {"provider"});
        branding.links.whatsapp = jsonString(*links, {"whatsapp"});
        branding.links.telegram = jsonString(*links, {"telegram"});
    }
    return branding;
}

} // namespace

Outcome<ResellerBranding> readBrandingAnswer(const QByteArray &bytes, const QString &code, const QString &serverName)
{
    auto document = JsonDocument::parse(bytes);
    if (!document)
        return document.failure();
    const auto answer = document.value().object();
    if (!answer)
        return AppError::serverNoJSON();
    // Exactly "1": the number 1 (1.0, true) or the text "1" as sent, untrimmed.
    JsonValue success;
    // A missing "success" ends like a wrong one, and the || keeps jsonScalarText from reading a
    // value that was never set.
    if (answer->at_key("success").get(success) != simdjson::SUCCESS || jsonScalarText(success) != u"1")
        return AppError::invalidReseller();
    return brandingFrom(*answer, code, serverName);
}

ResellerBranding parseBranding(const QByteArray &json, const QString &code, const QString &serverName)
{
    const auto document = JsonDocument::parse(json);
    // Text that did not parse and JSON that is no object both end as nullopt here, which gives the
    // default branding below.
    const auto answer = document ? document.value().object() : std::nullopt;
    return answer ? brandingFrom(*answer, code, serverName) : ResellerBranding{};
}
