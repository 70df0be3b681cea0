#include "instance/namedmutex.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using platform::NamedMutex;
using Status = NamedMutex::Status;

namespace {

const char holdVariable[] = "NORVESSA_TEST_HOLD_LOCK_IN";

// Run as a child: hold the lock in the given folder, start a long-lived
// grandchild (as opening a browser would), and wait to be killed.
int holdLockAndWait(const QString &folder)
{
    NamedMutex mutex(QStringLiteral("xxxxx"), folder);
    QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("30")});
    fputs(mutex.status() == Status::Created ? "held\n" : "not held\n", stdout);
    fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

class TestNamedMutex : public QObject
{
    Q_OBJECT

private slots:
    void secondHolderIsToldItExists()
    {
        QTemporaryDir dir;
        NamedMutex first(QStringLiteral("xxxxx"), dir.path());
        QCOMPARE(first.status(), Status::Created);
        NamedMutex second(QStringLiteral("xxxxx"), dir.path());
        QCOMPARE(second.status(), Status::AlreadyExists);
    }

    void closingLetsTheNextOneIn()
    {
        QTemporaryDir dir;
        NamedMutex first(QStringLiteral("xxxxx"), dir.path());
        first.close();
        NamedMutex next(QStringLiteral("xxxxx"), dir.path());
        QCOMPARE(next.status(), Status::Created);
    }

    void namesAndFoldersAreIndependent()
    {
        QTemporaryDir dir, otherDir;
        NamedMutex a(QStringLiteral("xxxxx"), dir.path());
        NamedMutex b(QStringLiteral("other"), dir.path());
        NamedMutex c(QStringLiteral("xxxxx"), otherDir.path());
        QCOMPARE(b.status(), Status::Created);
        QCOMPARE(c.status(), Status::Created);
    }

    void failsWhenNoLockCanBeSetUp_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("lock path is a folder") << "folder";
        QTest::newRow("runtime folder missing") << "missing";
        QTest::newRow("lock path is a dangling link") << "symlink";
    }
    void failsWhenNoLockCanBeSetUp()
    {
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (blocker == "folder")
            QVERIFY(QDir(folder).mkdir("xxxxx.lock"));
        else if (blocker == "missing")
            folder = dir.filePath("gone");
        else
            QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath("xxxxx.lock")));
        NamedMutex mutex(QStringLiteral("xxxxx"), folder);
        QCOMPARE(mutex.status(), Status::Failed);
        QVERIFY(!QFile::exists(dir.filePath("elsewhere")));
    }

    void usesThePrivateRuntimeFolderByDefault()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        {
            NamedMutex mutex(QStringLiteral("xxxxx"));
            QCOMPARE(mutex.status(), Status::Created);
            QVERIFY(QFile::exists(runtime.filePath("xxxxx.lock")));
            NamedMutex again(QStringLiteral("xxxxx"), runtime.path());
            QCOMPARE(again.status(), Status::AlreadyExists);
        }
        qputenv("XDG_RUNTIME_DIR", saved);
    }

    void aKilledHolderLeavesNoLockBehind()
    {
        QTemporaryDir dir;
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(holdVariable, dir.path());
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        NamedMutex whileHeld(QStringLiteral("xxxxx"), dir.path());
        QCOMPARE(whileHeld.status(), Status::AlreadyExists);

        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(10000));
        // The holder's own child still runs, yet did not inherit the lock.
        NamedMutex afterKill(QStringLiteral("xxxxx"), dir.path());
        QCOMPARE(afterKill.status(), Status::Created);
    }
};

int main(int argc, char *argv[])
{
    const QByteArray holdIn = qgetenv(holdVariable);
    if (!holdIn.isEmpty())
        return holdLockAndWait(QFile::decodeName(holdIn));
    QCoreApplication app(argc, argv);
    TestNamedMutex test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namedmutex.moc"
