// The two set-up commands of the README as the build sees them: `make run`
// builds the program and nothing of the tests, `make test` builds everything.
// Reads what make would run (make -n) and the build steps ninja knows for the
// targets it names, in this very build folder.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Output
{
    int exitCode = -1;
    QString text;
};

Output run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Output out;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        out.text = program + QStringLiteral(" did not finish");
        return out;
    }
    out.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    out.text = QString::fromUtf8(process.readAll());
    return out;
}

// The targets the build commands of a make goal name ("all" for a command
// without --target), read from `make -n`.
QStringList builtTargets(const QString &goal, QString *error)
{
    const Output dry = run(QStringLiteral("make"), {QStringLiteral("-n"), QStringLiteral("-C"), QStringLiteral(ZLV_SOURCE_DIR),
                                                    goal, QStringLiteral("BUILD=" ZLV_BINARY_DIR), QStringLiteral("JOBS=1")});
    if (dry.exitCode != 0) {
        *error = dry.text;
        return {};
    }
    QStringList targets;
    for (const QString &line : dry.text.split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("cmake --build")))
            continue;
        const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("--target ((?:[^- ][^ ]* ?)+)")).match(line);
        if (named.hasMatch())
            targets += named.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else
            targets += QStringLiteral("all");
    }
    if (targets.isEmpty())
        *error = QStringLiteral("no build command in:\n") + dry.text;
    return targets;
}

// Every command that building these targets from nothing runs.
QStringList buildSteps(const QStringList &targets, QString *error)
{
    const Output steps = run(QStringLiteral("ninja"),
                             QStringList{QStringLiteral("-C"), QStringLiteral(ZLV_BINARY_DIR), QStringLiteral("-t"),
                                         QStringLiteral("commands")} + targets);
    if (steps.exitCode != 0) {
        *error = steps.text;
        return {};
    }
    return steps.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

qsizetype testSteps(const QStringList &steps)
{
    const QString testsFolder = QStringLiteral(ZLV_SOURCE_DIR "/tests/");
    const QRegularExpression testBinary(QStringLiteral("-o [^ ]*tests/[^ ]*/tst_"));
    return std::count_if(steps.begin(), steps.end(), [&](const QString &step) {
        return step.contains(testsFolder) || step.contains(testBinary);
    });
}

} // namespace

class MakeTargetsTest : public QObject
{
    Q_OBJECT

private slots:
    void runBuildsTheProgramAndNoTest()
    {
        QString error;
        const QStringList targets = builtTargets(QStringLiteral("run"), &error);
        QVERIFY2(!targets.isEmpty(), qPrintable(error));
        const QStringList steps = buildSteps(targets, &error);
        QVERIFY2(!steps.isEmpty(), qPrintable(error));
        QVERIFY2(std::any_of(steps.begin(), steps.end(),
                             [](const QString &s) { return s.contains(QLatin1String("-o zelvane ")); }),
                 qPrintable(targets.join(u' ')));
        QCOMPARE(testSteps(steps), 0);
    }

    void testBuildsTheTestsToo()
    {
        QString error;
        const QStringList targets = builtTargets(QStringLiteral("test"), &error);
        QVERIFY2(!targets.isEmpty(), qPrintable(error));
        const QStringList steps = buildSteps(targets, &error);
        QVERIFY2(!steps.isEmpty(), qPrintable(error));
        QVERIFY(testSteps(steps) > 0);
        QVERIFY(std::any_of(steps.begin(), steps.end(),
                            [](const QString &s) { return s.contains(QLatin1String("-o zelvane ")); }));
    }
};

QTEST_GUILESS_MAIN(MakeTargetsTest)
#include "tst_maketargets.moc"
