#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

// A test server run as a child process (Python scripts under tests/servers/).
// The script binds 127.0.0.1 on a free port and prints "PORT <n>" as its first
// line; start() waits for that line, bounded in time. The process is killed
// when the object goes away, so no server outlives its test.
class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // script: a file name under tests/servers/ or an absolute path.
    [[nodiscard]] bool start(const QString &script, const QStringList &args = {}, int timeoutMs = 15000);
    void stop();

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] QString baseUrl(const QString &scheme = QStringLiteral("http")) const;
    // Everything the server wrote to stderr so far (for failure messages).
    [[nodiscard]] QString log();

private:
    QProcess m_process;
    int m_port = 0;
    QByteArray m_stderr;
};
