/*
 * Turns a coordinator's callbacks into lists a test can read afterwards: a report is first checked
 * for thread and call depth, then appended.
 */
#include "enginetestsupport.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QThread>

CallbackRecorder::CallbackRecorder(PlayerCoordinator *coordinator)
{
    m_clock.start();
    auto check = [this] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread() || Call::depth > 0)
            ++violations;
    };
    // The callbacks capture this, so the recorder must stay alive and in place while the
    // coordinator can still report.
    coordinator->setStateCallback([this, check](PlayerLayer *, PlayerState s) {
        check();
        states << s;
    });
    coordinator->setProgressCallback([this, check](double c, double t) {
        check();
        // Both lists grow together, so one index fits both.
        progress << std::pair{c, t};
        progressAtMs << m_clock.elapsed();
    });
    coordinator->setFinishCallback([this, check](PlayerLayer *, std::optional<EngineError> e) {
        check();
        finishes << e;
    });
}

QJsonArray requestsFor(const QJsonArray &log, const QString &part)
{
    QJsonArray out;
    for (const QJsonValue &v : log)
        if (v.toObject().value(QStringLiteral("path")).toString().contains(part))
            out << v;
    return out;
}
