// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instance/instancelog.h"
#include "instance/namedmutex.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

using platform::NamedMutex;
using Status = NamedMutex::Status;

namespace {

// Takes real locks under throwaway names and compares the status NamedMutex reports for a first,
// second or blocked attempt. The executable plays three parts, chosen by main from two environment
// variables: the test run, a child that holds a lock, and a grandchild that merely sleeps. The
// killed-holder test starts the child, which takes the lock, launches the grandchild and prints a
// line; the test reads that line before it tries the same name. Logging rules are switched on just
// before a lock that must fail and reset right after it, since a failed comparison leaves the test
// at once.
const char holdVariable[] = "NORVESSA_TEST_HOLD_LOCK";
const char sleepVariable[] = "NORVESSA_TEST_JUST_SLEEP";

// On Windows the name alone is the mutex, and the program keeps its handle
// until it ends, so every test takes a name of its own.
QString freshName()
{
    return QStringLiteral("norvessa-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Run as a child: hold the lock, start a long-lived grandchild (as opening a
// browser would), and wait to be killed.
int holdLockAndWait(const QString &name, const QString &folder)
{
    // The lock is taken before the grandchild starts, so a handle or descriptor that could be
    // inherited is already open by then. In the reverse order the test would prove nothing about
    // inheritance.
    NamedMutex mutex(name, folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(holdVariable));
    env.insert(QString::fromLatin1(sleepVariable), QStringLiteral("1"));
    QProcess grandchild;
    grandchild.setProcessEnvironment(env);
    grandchild.setProgram(QCoreApplication::applicationFilePath());
    // The holder's standard output is the pipe the test reads; with the null device the grandchild
    // does not keep it open after the kill.
    grandchild.setStandardOutputFile(QProcess::nullDevice());
    grandchild.setStandardErrorFile(QProcess::nullDevice());
    grandchild.startDetached();
    fputs(mutex.status() == Status::Created ? "held\n" : "not held\n", stdout);
    // Output to a pipe is buffered and the loop below does not end, so without the flush the test
    // would wait its 20 seconds in vain.
    fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

} // namespace

class TestNamedMutex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondHolderIsToldItExists()
    {
        QTemporaryDir dir;
        const QString name = freshName();
        NamedMutex first(name, dir.path());
        QCOMPARE(first.status(), Status::Created);
        // The first object is still in scope, so two objects within one process must exclude one
        // another too, not just two processes.
        NamedMutex second(name, dir.path());
        QCOMPARE(second.status(), Status::AlreadyExists);
    }

    void closingLetsTheNextOneIn()
    {
        QTemporaryDir dir;
        const QString name = freshName();
        NamedMutex first(name, dir.path());
        QCOMPARE(first.status(), Status::Created);
        // The first object outlives the check below, so it is close() and not the destructor that
        // has to let go.
        first.close();
        NamedMutex next(name, dir.path());
        QCOMPARE(next.status(), Status::Created);
    }

    void whatTellsLocksApart_data()
    {
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<Status>("second");
        QTest::newRow("other name, same folder") << false << true << Status::Created;
#ifdef Q_OS_WIN
        // Named objects live in the session's namespace; there is no folder.
        QTest::newRow("same name, other folder") << true << false << Status::AlreadyExists;
#else
        QTest::newRow("same name, other folder") << true << false << Status::Created;
#endif
    }
    void whatTellsLocksApart()
    {
        QFETCH(bool, sameName);
        QFETCH(bool, sameFolder);
        QFETCH(Status, second);
        QTemporaryDir dir, otherDir;
        const QString name = freshName();
        NamedMutex first(name, dir.path());
        QCOMPARE(first.status(), Status::Created);
        // The row false, true gives a new name in the same folder, and true, false the old name in
        // the other folder. One part changes at a time, so the status shows whether that part
        // counts.
        NamedMutex other(sameName ? name : freshName(), sameFolder ? dir.path() : otherDir.path());
        QCOMPARE(other.status(), second);
    }

    // The guard fails silently for the user; the instance category says why.
    void failsWhenNoLockCanBeSetUp_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
#ifdef Q_OS_WIN
        // CreateMutexW gives no handle at all.
        QTest::newRow("name held by an event") << "event"
                                               << "^no lock: CreateMutexW failed with error 6$";
        QTest::newRow("name in a namespace that does not exist")
            << "namespace"
            << "^no lock: CreateMutexW failed with error 3$";
#else
        // The folder is a new temporary one in each run, so .* stands for its path. The two link
        // rows have no closing $ and accept further text.
        const QString cannotOpen = QStringLiteral("^no lock for \"roster\": cannot open .*");
        QTest::newRow("lock path is a folder")
            << "folder" << cannotOpen + "/roster\\.lock: it is a folder$";
        QTest::newRow("runtime folder missing")
            << "missing" << cannotOpen + "/gone/roster\\.lock: No such file or directory$";
        QTest::newRow("lock path is a dangling link")
            << "symlink" << cannotOpen + "/roster\\.lock: it is a symbolic link";
        QTest::newRow("lock path links to a file")
            << "link to file" << cannotOpen + "/roster\\.lock: it is a symbolic link";
#endif
    }
    void failsWhenNoLockCanBeSetUp()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.path();
#ifdef Q_OS_WIN
        QString name = freshName();
        HANDLE other = nullptr;
        if (blocker == "event") {
            // Windows keeps events and mutexes in one namespace, so CreateMutexW fails on a name
            // an event holds. The handle must stay open until the mutex has been tried.
            other = ::CreateEventW(nullptr, FALSE, FALSE, reinterpret_cast<LPCWSTR>(name.utf16()));
            QVERIFY(other);
        } else {
            name = QStringLiteral("NoSuchNamespace\\") + name;
        }
#else
        const QString name = QStringLiteral("roster");
        if (blocker == "folder") {
            QVERIFY(QDir(folder).mkdir("roster.lock"));
        } else if (blocker == "missing") {
            folder = dir.filePath("gone");
        } else if (blocker == "symlink") {
            // The target is not made, so the link dangles. An open that followed it could create
            // the file, which the check at the end would notice.
            QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath("roster.lock")));
        } else {
            QFile target(dir.filePath("target"));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.close();
            QVERIFY(QFile::link(target.fileName(), dir.filePath("roster.lock")));
        }
#endif
        QLoggingCategory::setFilterRules(QStringLiteral("norvessa.*=true"));
        // The message is logged while the constructor runs, so it must be announced first. QtTest
        // also fails the test if an announced message does not come.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(reason));
        NamedMutex mutex(name, folder);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(mutex.status(), Status::Failed);
#ifdef Q_OS_WIN
        if (other)
            ::CloseHandle(other);
#else
        QVERIFY(!QFile::exists(dir.filePath("elsewhere")));
        QVERIFY(!QFileInfo(dir.filePath("target")).size());
#endif
    }

#ifndef Q_OS_WIN
    // Without XDG_RUNTIME_DIR, Qt falls back to runtime-<user> in the temporary
    // folder and refuses it when it is not a private folder of this user.
    void saysWhenThereIsNoRuntimeFolder()
    {
        QTemporaryDir temp;
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
        // An ordinary file sits on the path where Qt would look for its fallback folder, so Qt can
        // neither use nor create a folder there.
        QFile blocker(
            temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));

        // Qt says what it found, as a warning of its own.
        const QRegularExpression qtSays(QStringLiteral("^QStandardPaths: "));
        QTest::ignoreMessage(QtWarningMsg, qtSays);
        QTest::ignoreMessage(QtWarningMsg, qtSays);
        QLoggingCategory::setFilterRules(QStringLiteral("norvessa.*=true"));
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(QStringLiteral(
                "^no lock for \"roster\": there is no runtime folder that belongs to "
                "this user alone \\(XDG_RUNTIME_DIR is not set, .*\\)$")));
        NamedMutex mutex(QStringLiteral("roster"));
        QLoggingCategory::setFilterRules(QString());
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
        QCOMPARE(mutex.status(), Status::Failed);
    }

#endif

    void isSilentByDefault()
    {
        QVERIFY(!platform::lcInstance().isDebugEnabled());
        QVERIFY(!platform::lcInstance().isInfoEnabled());
        QVERIFY(!platform::lcInstance().isWarningEnabled());
    }

#ifndef Q_OS_WIN
    void usesThePrivateRuntimeFolderByDefault()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        {
            NamedMutex mutex(QStringLiteral("roster"));
            QCOMPARE(mutex.status(), Status::Created);
            QVERIFY(QFile::exists(runtime.filePath("roster.lock")));
            // Naming the folder outright collides with the first lock only if the default lock
            // lies in that same folder.
            NamedMutex again(QStringLiteral("roster"), runtime.path());
            QCOMPARE(again.status(), Status::AlreadyExists);
        }
        qputenv("XDG_RUNTIME_DIR", saved);
    }
#endif

    void aKilledHolderLeavesNoLockBehind()
    {
        QTemporaryDir dir;
        const QString name = freshName();
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Name "a" and folder "/tmp/b|c" travel as "a|/tmp/b|c". main takes the first section as
        // the name and the rest as the folder, so a '|' in the path survives; freshName puts none
        // in the name.
        env.insert(QString::fromLatin1(holdVariable), name + u'|' + dir.path());
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        // This object lives on past the kill. Once refused, it must keep nothing open that holds
        // the name, or afterKill below could not get Created.
        NamedMutex whileHeld(name, dir.path());
        QCOMPARE(whileHeld.status(), Status::AlreadyExists);

        holder.kill(); // SIGKILL, or TerminateProcess on Windows: no clean-up runs
        QVERIFY(holder.waitForFinished(20000));
        // The holder's own child still runs, yet did not inherit the lock.
        NamedMutex afterKill(name, dir.path());
        // The grandchild sleeps for 5 seconds; within that time an inherited lock would still be
        // in force and give AlreadyExists.
        QCOMPARE(afterKill.status(), Status::Created);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Both child roles are settled before the test object exists, so a child does not run the
    // tests and start children of its own. The sleep is short because nothing waits for the
    // grandchild or kills it.
    if (qEnvironmentVariableIsSet(sleepVariable)) {
        QThread::sleep(5);
        return 0;
    }
    const QString hold = qEnvironmentVariable(holdVariable);
    if (!hold.isEmpty())
        return holdLockAndWait(hold.section(u'|', 0, 0), hold.section(u'|', 1));
    TestNamedMutex test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namedmutex.moc"
