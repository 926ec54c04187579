/*
 * Tests SingleInstance::EnsureSingleInstance in two ways: inside one process through a
 * ScriptedPrompter, and across processes through the probe program, whose first output line is
 * either "running" or the refusal message. Every test takes its own UniqueName, so runs never
 * share a marker, and on non-Windows systems the lock file a killed copy leaves behind is removed
 * when the name goes out of scope.
 */
#include "app/SingleInstance.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// A marker name of the test's own; a killed copy leaves its lock file behind
// (Linux), which goes with the test.
struct UniqueName {
    // A fresh UUID in its 128-bit hex form makes the marker name unique to this test.
    const QString name = QStringLiteral("岚丰销售-测试-") + QUuid::createUuid().toString(QUuid::Id128);
    // Lets a UniqueName be passed wherever a marker name is expected.
    operator const QString&() const { return name; }
    ~UniqueName() {
#ifndef Q_OS_WIN
        // A lock file exists under this path only on non-Windows systems.
        QFile::remove(SingleInstance::markerPath(name));
#endif
    }
};

// Starts a probe copy and waits for its first line.
QString startProbe(QProcess& probe, const QString& name) {
    probe.start(QStringLiteral(XSSJ_PROBE), {name});
    probe.waitForStarted();
    // Waits up to 30 seconds; if the probe prints nothing, readLine gives nothing and the result
    // is an empty string, which fails the comparisons.
    probe.waitForReadyRead(30000);
    return QString::fromUtf8(probe.readLine()).trimmed();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // Another account's file under the marker's name (here: a live lock owned by "nobody") does not block.
    void anotherAccountsMarkerNeverBlocksAStart() {
#ifdef Q_OS_WIN
        QSKIP("the marker is an object of the login session on Windows, which no other account sees");
#else
        if (::getuid() != 0)
            QSKIP("making a file of another account needs root");
        const UniqueName name;
        ScriptedPrompter prompter;
        SingleInstance planted;
        QVERIFY(planted.EnsureSingleInstance(name, QStringLiteral("m"), MessageIcon::Information, prompter));
        // Gives the planted lock file to another account while its lock is still held by this
        // process.
        QCOMPARE(::chown(QFile::encodeName(SingleInstance::markerPath(name)).constData(), 65534, 65534), 0);
        SingleInstance ours;
        QVERIFY(ours.EnsureSingleInstance(name, QStringLiteral("m"), MessageIcon::Information, prompter));
        QVERIFY(prompter.messages.isEmpty());
        // The marker path carries the account's uid unless a per-user runtime folder is set, which
        // is already private to the account.
        QVERIFY(SingleInstance::markerPath(name).endsWith(QStringLiteral("-%1.lock").arg(::getuid())) ||
                !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
#endif
    }

    void secondMarkerInTheSameProcessIsRefused() {
        const UniqueName name;
        ScriptedPrompter prompter;
        SingleInstance first, second;
        QVERIFY(first.EnsureSingleInstance(name, QStringLiteral("m"), MessageIcon::Information, prompter));
        // The caption and icon recorded below are checked against what SingleInstance shows; only
        // the text is passed in by the caller.
        QVERIFY(!second.EnsureSingleInstance(name, QStringLiteral("检测到已有相同程序运行，请勿多开！"),
                                             MessageIcon::Information, prompter));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.lastMessage().text, QStringLiteral("检测到已有相同程序运行，请勿多开！"));
        QCOMPARE(prompter.lastMessage().caption, QStringLiteral("友情提醒:"));
        QCOMPARE(prompter.lastMessage().icon, MessageIcon::Information);
    }

    void secondCopyIsToldAndExitsWithZero() {
        const UniqueName name;
        QProcess first, second;
        QCOMPARE(startProbe(first, name), QStringLiteral("running"));
        QString line = startProbe(second, name);
        // The refused copy ends on its own with exit code 0 rather than waiting for input.
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(line, QStringLiteral("message|检测到已有相同程序运行，请勿多开！|友情提醒:|%1")
                           .arg(static_cast<int>(MessageIcon::Information)));
        QCOMPARE(first.state(), QProcess::Running); // the first copy is not disturbed
        first.kill();
        first.waitForFinished();
    }

    void copyStartedAfterTheFirstEndedRuns_data() {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("first copy killed") << true;
        QTest::newRow("first copy ended") << false;
    }
    void copyStartedAfterTheFirstEndedRuns() {
        QFETCH(bool, crashed);
        const UniqueName name;
        QProcess first;
        QCOMPARE(startProbe(first, name), QStringLiteral("running"));
        if (crashed)
            first.kill(); // leaves its lock file behind (Linux)
        else
            first.closeWriteChannel(); // the probe ends on its own
        QVERIFY(first.waitForFinished(30000));
#ifndef Q_OS_WIN
        // A leftover lock file is present here, yet the next copy must still run, so a stale file
        // never blocks a start.
        if (crashed)
            QVERIFY(QFile::exists(SingleInstance::markerPath(name)));
#endif
        QProcess next;
        QCOMPARE(startProbe(next, name), QStringLiteral("running"));
        next.kill();
        next.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
