// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opendialog.h"
#include "windowtest.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers each opening with the next scripted path ("" = cancel) and
// remembers what it was shown.
class ScriptedDialog final : public FileOpenDialog
{
public:
    explicit ScriptedDialog(QStringList answers)
        : m_answers(std::move(answers))
    {
    }
    // The three lists grow by one entry per opening, in step, so the same index in each describes
    // the same opening.
    QStringList offered;
    QList<QStringList> filters;
    QList<QWidget *> owners;

protected:
    // Records the opening before it answers, so cancelled openings are logged too. When the script
    // has run out it returns a null string, which is as empty as a scripted cancel.
    QString ask(QWidget *owner, const QStringList &nameFilters, const QString &offeredPath) override
    {
        owners << owner;
        filters << nameFilters;
        offered << offeredPath;
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

private:
    QStringList m_answers;
};

} // namespace

class TestBrowse : public WindowTest
{
    Q_OBJECT

private:
    QLineEdit *pathField() const { return m_form->findChild<QLineEdit *>("LabeledEdit1"); }
    void pressBrowse() const { press("Button3"); }

private slots:
    // Each row gives one answer per press, the text left in the field after the last press, and
    // the path offered at each press. In the second row the first press is offered "" and answers
    // /data/class.txt; the second is offered that path and cancels.
    void showsTheChosenPath_data()
    {
        // 6 + 300 + 7 = 313 characters, well past the 259 that the row name speaks of.
        const QString longPath = "/home/" + QString(300, u'd') + "/名单.txt";
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("offered");

        QTest::newRow("choose") << QStringList{"/data/class.txt"} << "/data/class.txt"
                                << QStringList{""};
        QTest::newRow("cancel keeps what was shown")
            << QStringList{"/data/class.txt", ""} << "/data/class.txt"
            << QStringList{"", "/data/class.txt"};
        QTest::newRow("a second choice replaces the first")
            << QStringList{"/a.txt", "/b/二班.txt"} << "/b/二班.txt" << QStringList{"", "/a.txt"};
        QTest::newRow("a file that does not exist")
            << QStringList{"/nowhere/missing.txt"} << "/nowhere/missing.txt" << QStringList{""};
        QTest::newRow("a path past 259 characters is shown whole")
            << QStringList{longPath} << longPath << QStringList{""};
        QTest::newRow("cancel at first changes nothing")
            << QStringList{""} << "" << QStringList{""};
    }
    void showsTheChosenPath()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, shown);
        QFETCH(QStringList, offered);

        auto dialog = std::make_unique<ScriptedDialog>(answers);
        // Taken before the move, as the unique_ptr gives the dialog away there. The reads below
        // rely on the form keeping the dialog alive.
        ScriptedDialog &seen = *dialog;
        m_form->setOpenDialog(std::move(dialog));
        const QString source = m_source->toPlainText();

        for (int i = 0; i < answers.size(); ++i)
            pressBrowse();

        // Shown as the system writes paths; the dialog is offered Qt's form.
        QCOMPARE(pathField()->text(), QDir::toNativeSeparators(shown));
        // Comparing whole lists also checks the number of openings: one for each press. The two
        // loops below would pass on empty lists, so they lean on this check.
        QCOMPARE(seen.offered, offered);
        for (const QStringList &filters : std::as_const(seen.filters))
            QCOMPARE(filters, QStringList{"txt(*.txt)"});
        for (QWidget *owner : std::as_const(seen.owners))
            QCOMPARE(owner, m_form);
        // Choosing a file only shows its path: the source text stays as it was and the target
        // stays empty.
        QCOMPARE(m_source->toPlainText(), source);
        QVERIFY(m_target->toPlainText().isEmpty());
    }

    // The second opening is still offered /first.txt, so the offer comes from the last choice and
    // not from the field. Cancelling it then leaves the typed text alone.
    void typingInTheFieldDoesNotChangeWhatTheDialogOffers()
    {
        auto dialog = std::make_unique<ScriptedDialog>(QStringList{"/first.txt", ""});
        ScriptedDialog &seen = *dialog;
        m_form->setOpenDialog(std::move(dialog));
        pressBrowse();
        pathField()->setText("/typed/by/hand.txt");
        pressBrowse();
        QCOMPARE(seen.offered.last(), QStringLiteral("/first.txt"));
        QCOMPARE(pathField()->text(), QStringLiteral("/typed/by/hand.txt"));
    }

    // A filter alternates descriptions and patterns, split by |. The pattern is added in brackets
    // unless the description already shows it, and ; becomes a space: Text|*.txt;*.csv gives Text
    // (*.txt *.csv).
    void filterPairs_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("description shows its pattern")
            << "txt(*.txt)|*.txt" << QStringList{"txt(*.txt)"};
        QTest::newRow("plain description") << "Text|*.txt" << QStringList{"Text (*.txt)"};
        QTest::newRow("two entries, two patterns")
            << "Text|*.txt;*.csv|All|*.*" << QStringList{"Text (*.txt *.csv)", "All (*.*)"};
        QTest::newRow("no filter") << "" << QStringList{};
    }
    void filterPairs()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(nameFiltersOf(filter), nameFilters);
    }

    // Before any choice the dialog opens on the user's documents folder,
    // not on the folder the program was started from.
    void theRealDialogStartsInTheDocumentsFolder_data()
    {
        QTest::addColumn<bool>("hasDocuments");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder: home") << false;
    }
    void theRealDialogStartsInTheDocumentsFolder()
    {
        QFETCH(bool, hasDocuments);
#ifdef Q_OS_WIN
        // Windows keeps the documents folder as a known folder of the user's
        // profile, which no test can take away or move.
        if (!hasDocuments)
            QSKIP("Windows always has a documents folder");
        const QString expected =
            QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .canonicalFilePath();
        // canonicalFilePath() returns an empty string for a folder that does not exist.
        QVERIFY(!expected.isEmpty());
        // If the tests ran from the expected folder, the result could not tell the two starting
        // points apart.
        QVERIFY(QDir::current().canonicalPath() != expected);
#else
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // With this unset, Qt looks for the user's folder settings under HOME, which is now the
        // empty temporary folder, so settings of the real user cannot move the documents folder.
        qunsetenv("XDG_CONFIG_HOME");
        // Runs also when a failed check returns early, so later tests get the old environment
        // back. Declared after home, it runs before the temporary folder is removed.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            // A null value means the variable was not set, which differs from being set to an
            // empty string.
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        const QString documents = home.filePath("Documents");
        if (hasDocuments)
            QVERIFY(QDir().mkpath(documents));
        const QString expected =
            QFileInfo(hasDocuments ? documents : home.path()).canonicalFilePath();
        QVERIFY(QDir::current().canonicalPath() != expected);
#endif

        m_form->setOpenDialog(std::make_unique<QtFileOpenDialog>(false));
        QString openedIn;
        // Must be scheduled before the press: pressBrowse() returns only once the modal dialog
        // closes, and the timer fires inside that dialog's event loop. Escape then closes it.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Both sides are made canonical, since the temporary folder may be reached through a
            // symbolic link.
            openedIn = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        pressBrowse();
        QCOMPARE(openedIn, expected);
#ifdef Q_OS_WIN
        QCOMPARE(firstDialogFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
#else
        QCOMPARE(firstDialogFolder(), hasDocuments ? documents : home.path());
#endif
    }

    void theRealDialog()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString chosen = dir.filePath("三年级名单.txt"); // need not exist
        m_form->setOpenDialog(std::make_unique<QtFileOpenDialog>(false));

        QStringList filtersSeen;
        QString offeredSeen;
        bool modal = false;
        // Schedules the reply to the next opening, so call it just before pressBrowse(). An empty
        // text cancels. The text is captured by copy because the timer fires after this call has
        // returned.
        auto answer = [&](const QString &typed) {
            QTimer::singleShot(0, this, [&, typed] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                modal = dialog->isModal() && dialog->parentWidget() == m_form;
                filtersSeen = dialog->nameFilters();
                QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("txt(*.txt)"));
                // AnyFile lets the dialog accept a name that does not exist, as the chosen file
                // here does not.
                QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
                auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
                QVERIFY(name);
                // Joins the dialog's folder and its name field back into one path, to compare with
                // the choice made before.
                offeredSeen = QDir(dialog->directory()).filePath(name->text());
                if (typed.isEmpty()) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                } else {
                    name->setText(typed);
                    QTest::keyClick(name, Qt::Key_Return);
                }
            });
        };

        answer(chosen);
        pressBrowse();
        QCOMPARE(pathField()->text(), QDir::toNativeSeparators(chosen));
        QCOMPARE(filtersSeen, QStringList{"txt(*.txt)"});
        QVERIFY(modal);

        answer(QString()); // cancel: the last choice is offered, and stays shown
        pressBrowse();
        QCOMPARE(offeredSeen, chosen);
        QCOMPARE(pathField()->text(), QDir::toNativeSeparators(chosen));
        // Choosing a name must not create the file.
        QVERIFY(!QFile::exists(chosen));
    }
};

// Supplies a main() with a QApplication, which the widgets need.
QTEST_MAIN(TestBrowse)
#include "tst_browse.moc"
