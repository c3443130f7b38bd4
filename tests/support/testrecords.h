#pragma once

#include "models.h"

#include <QString>

// Records the way tests build them: the fields a case reads, nothing more. A
// case that needs another field sets it on the result.
namespace TestRecords {

// A channel of a live list, numbered by its id as the test catalogues are.
[[nodiscard]] LiveChannel channel(const QString &id, const QString &name, const QString &category = {},
                                  const QString &type = QStringLiteral("live"));

// A movie of the catalogue; `added` is its upload time in seconds since 1970.
[[nodiscard]] VodItem movie(const QString &id, const QString &name, const QString &category = {},
                            const QString &added = {}, const QString &rating = {});

// An account on `server`, signed in with `user` and `password`.
[[nodiscard]] XtreamSession session(const QString &server, const QString &user = QStringLiteral("u"),
                                    const QString &password = QStringLiteral("p"));

} // namespace TestRecords
