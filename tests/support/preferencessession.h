#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Runs of a test program that work through a user's preferences store, as a
// session of the app does, in a case's own home: the test acts on the store's
// files between the steps. The test's main hands "--session" runs to runSteps().
namespace PreferencesSession {

constexpr char kMode[] = "--session";

// One step per argument:
//   "set:<key>=<text>", "remove:<key>", "clear", "sync";
//   "replace-lossy:<key>=<text>": replaces a value that did not read in full;
//   "report": prints the store's status and zlv.lang as the session sees them
//     ("AccessError lang=it");
//   "value:<key>": prints "<key>=<text>", or "<key> unset";
//   "limit:<bytes>": no file of the session may grow past that size from then
//     on, as on a full disk; "unlimit" lifts it;
//   "pause": prints "paused" and waits for a line on its input.
// The store is first used at the first step that needs it.
int runSteps(const QStringList &steps);

enum class As { TestUser, SessionUser };

// Root reads and writes any file whatever its mode: where a case needs the
// modes to count and the test runs as root, its session runs as nobody.
constexpr unsigned kSessionUser = 65534;
constexpr unsigned kSessionGroup = 65534;

// Runs a session in the storage of `home` and returns the lines it reported.
// At each pause `between` runs, then the session goes on. Bounded: a session
// that does not end is killed and "(did not end)" reported.
QStringList run(const QString &home, const QStringList &steps, As user, const std::function<void()> &between = {});

// A case's home (under a folder every user may pass through when a session
// may run as another user), with its config folder, the session user's.
QString homeTemplate();
void prepareHome(const QString &home);
void giveToSessionUser(const QString &path);

QByteArray native(const QString &path);
void writeFile(const QString &path, const QByteArray &content);
QString linkText(const QString &path);

// What a user sees of the store: the link it is, if it is one, and the file
// it leads to (inode, mode, size, time, content). Never opens anything but a
// regular file.
QString looks(const QString &path);

// The settings a file holds, as "key=text" in key order, read from its bytes
// ("zlv.parental=true", "zlv.favs=10,11").
QString storedText(const QString &path);

// What a write leaves beside a file when it does not finish: its temporary
// file or its note.
QStringList writeLeftovers(const QString &folder);

} // namespace PreferencesSession
