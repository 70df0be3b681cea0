#include "instance/instancelog.h"
#include "instance/namedmutex.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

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

    // The guard fails silently for the user; the instance category says why.
    void failsWhenNoLockCanBeSetUp_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
        QTest::newRow("lock path is a folder") << "folder"
                                               << "/xxxxx\\.lock: it is a folder$";
        QTest::newRow("runtime folder missing") << "missing"
                                                << "/gone/xxxxx\\.lock: No such file or directory$";
        QTest::newRow("lock path is a dangling link") << "symlink"
                                                      << "/xxxxx\\.lock: it is a symbolic link";
        QTest::newRow("lock path links to a file") << "link to file"
                                                   << "/xxxxx\\.lock: it is a symbolic link";
    }
    void failsWhenNoLockCanBeSetUp()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (blocker == "folder") {
            QVERIFY(QDir(folder).mkdir("xxxxx.lock"));
        } else if (blocker == "missing") {
            folder = dir.filePath("gone");
        } else if (blocker == "symlink") {
            QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath("xxxxx.lock")));
        } else {
            QFile target(dir.filePath("target"));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.close();
            QVERIFY(QFile::link(target.fileName(), dir.filePath("xxxxx.lock")));
        }
        QLoggingCategory::setFilterRules(QStringLiteral("norvessa.*=true"));
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(QStringLiteral("^no lock for \"xxxxx\": cannot open .*") + reason));
        NamedMutex mutex(QStringLiteral("xxxxx"), folder);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(mutex.status(), Status::Failed);
        QVERIFY(!QFile::exists(dir.filePath("elsewhere")));
        QVERIFY(!QFileInfo(dir.filePath("target")).size());
    }

    // Without XDG_RUNTIME_DIR, Qt falls back to runtime-<user> in the temporary
    // folder and refuses it when it is not a private folder of this user.
    void saysWhenThereIsNoRuntimeFolder()
    {
        QTemporaryDir temp;
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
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
            QRegularExpression(
                QStringLiteral("^no lock for \"xxxxx\": there is no runtime folder that belongs to "
                               "this user alone \\(XDG_RUNTIME_DIR is not set, .*\\)$")));
        NamedMutex mutex(QStringLiteral("xxxxx"));
        QLoggingCategory::setFilterRules(QString());
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
        QCOMPARE(mutex.status(), Status::Failed);
    }

    void isSilentByDefault()
    {
        QVERIFY(!platform::lcInstance().isDebugEnabled());
        QVERIFY(!platform::lcInstance().isInfoEnabled());
        QVERIFY(!platform::lcInstance().isWarningEnabled());
    }

    void usesThePrivateRuntimeFolderByDefault()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
