/*
 * Launches a Python script and reads its standard output until the port is announced, which
 * baseUrl() then builds on. The port is 0 whenever no server has been started successfully or
 * stop() has run. Error output gathers in one buffer that outlives stop(), so log() still works
 * after a failed start.
 */
#include "serverprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const QString &script, const QStringList &args, int timeoutMs)
{
    stop();
    QString path = script;
    if (QFileInfo(path).isRelative())
        path = QDir(QStringLiteral(ZLV_TEST_SERVERS_DIR)).filePath(script);
    // The system interpreter starts in a fraction of the time a version-manager shim takes.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStringLiteral("python3");
    m_process.setProgram(python);
    // -u turns off Python's output buffering; otherwise the port line could sit in the child while
    // start() waits.
    m_process.setArguments(QStringList{QStringLiteral("-u"), path} + args);
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs))
        return false;

    // The wait for the port has its own budget, apart from the launch: with 15000 ms each, the two
    // can take nearly 30 s together.
    QDeadlineTimer deadline(timeoutMs);
    QByteArray out;
    while (!deadline.hasExpired()) {
        // Lines already buffered are taken before waiting, since no further data may come. A false
        // return also covers a script that exits early.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                // "PORT 8080" gives 8080; text that is not a number gives 0, so start() returns
                // false.
                m_port = line.mid(5).toInt();
                return m_port > 0;
            }
        }
    }
    m_stderr += m_process.readAllStandardError();
    stop();
    return false;
}

void ServerProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_port = 0;
}

QString ServerProcess::baseUrl(const QString &scheme) const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_port);
}

QString ServerProcess::log()
{
    // Reading drains the pipe, so the text is appended and repeated calls return the whole log.
    m_stderr += m_process.readAllStandardError();
    return QString::fromUtf8(m_stderr);
}
