#pragma once

#include "models.h"
#include "sessionstore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

// Records kept in the preferences store as compact UTF-8 JSON, one value of
// data per key. Decoding is strict: every member present, not null and of its
// JSON type; other members are ignored. A stored list keeps the elements that
// decode, in order; a list inside a record (a branding's hosts) fails with the
// record. The password of a session, a draft or a saved profile is written as
// an empty member; the password itself goes to the credential store under the
// record's identity.
//
// Supported types: ResellerBranding, XtreamSession, SessionStore::Draft,
// QList<SavedProfile>, QList<SessionStore::HistoryItem>.

namespace StoredRecords {
// The JSON text of a record as stored (passwords included as given). None when
// the record cannot be encoded (a seconds value that is not finite).
template <typename T>
[[nodiscard]] std::optional<QByteArray> encode(const T &value);
// None when the text is not a valid record of the type.
template <typename T>
[[nodiscard]] std::optional<T> decode(const QByteArray &json);

// Credential item names of the record identities.
[[nodiscard]] QString credentialAccount(const QString &key);
[[nodiscard]] QString profileCredentialAccount(const QString &key, const QString &profileId);
}

// The record under the key, its passwords taken from the credential store
// when it holds them. None when the key is absent, holds no data, or the data
// does not decode; the stored value is then left as it is, like the elements
// a list left out.
template <typename T>
[[nodiscard]] std::optional<T> loadJSON(const QString &key);
// loadJSON without blocking on the credential store: the event loop runs while
// the keyring answers (bounded in time; no answer leaves the passwords as the
// record carries them).
template <typename T>
[[nodiscard]] QCoro::Task<std::optional<T>> loadJSONLater(QString key);
// The record alone, without asking the credential store: its passwords are
// those the record itself carries (empty unless it was stored long ago).
template <typename T>
[[nodiscard]] std::optional<T> loadRecord(const QString &key);

// Replaces the value under the key. When the record cannot be encoded nothing
// is written, neither data nor credentials. When the value it replaces did not
// read in full, the preferences file is kept aside first, so what did not read
// is not lost. Passwords of a profile list that are empty (not known) leave
// their items alone; only the items of profiles no longer listed go.
template <typename T>
void saveJSON(const T &value, const QString &key);
// Replaces the record only (the file kept aside as by saveJSON); the
// credential items stay as they are.
template <typename T>
void saveRecord(const T &value, const QString &key);

// Removes the key together with the credential items of the records under it.
template <typename T>
void removeJSON(const QString &key);
