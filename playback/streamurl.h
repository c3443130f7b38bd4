#pragma once

#include <QString>
#include <QUrl>

// Stream URLs carry account names and passwords (in the user info and in the
// path), so nothing that may hold one is logged as it stands.

// "scheme://host:port/…" with the user info, path and query dropped.
[[nodiscard]] QString redactedUrl(const QUrl &url);
// `text` with every URL in it reduced as above.
[[nodiscard]] QString redactUrls(const QString &text);
