// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "ui_Unit1.h"

#include "casing/localecase.h"
#include "framecentring.h"
#include "loadeddocument.h"
#include "memobox.h"
#include "memolinelist.h"
#include "opendialog.h"
#include "paintpacing.h"
#include "productfacts.h"
#include "reorderpass.h"
#include "shell/shellopen.h"
#include "sitesettings.h"
#include "threads/handoffthreads.h"

#include <QCloseEvent>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QStatusBar>

QString SoftCode;
QString SoftTitle;

QString targetCountMessage(int count)
{
    return QStringLiteral("排序后:") + QString::number(count);
}

namespace {

QFont windowFont(int pixelSize)
{
    // Pixel heights: Designer only stores point sizes.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelSize);
    return font;
}

// Names are equal when they match ignoring letter case under the user's
// locale, as the system writes that locale's lower case: Qt's own ignores
// the locale on Windows.
reorder::CaseFold rosterFold()
{
    return reorder::CaseFold(QLocale(), platform::lowerUnderLocale);
}

// What a pass asks of the window while it runs on the UI thread.
class WindowPassHost final : public reorder::PassHost
{
public:
    WindowPassHost(TForm1 &form, QStatusBar &status)
        : m_form(form)
        , m_status(status)
    {
    }
    void startNextPass() override { m_form.Button4Click(); }
    void showTargetCount(int count) override
    {
        // A message with no time-out spans the whole bar and stays.
        m_status.showMessage(targetCountMessage(count));
    }

private:
    TForm1 &m_form;
    QStatusBar &m_status;
};

// From this many bytes in the left box, a pass writes big texts: room in
// the right box is made ahead of a chain's writes, and the left box's next
// text is loaded on the pass's own thread. Below, neither is worth its cost.
constexpr qsizetype kBigSourceFrom = 64 * 1024;

} // namespace

TForm1::TForm1(platform::HandOffThreads &passThreads, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TForm1>())
    , OpenDialog1(std::make_unique<QtFileOpenDialog>())
    , m_passThreads(passThreads)
    , m_paintPacing(new PaintPacing(*this))
{
    ui->setupUi(this);
    // Every control has its fixed place: a right-to-left language of Qt's
    // own texts would flip the tabs and the scroll bars and nothing else.
    setLayoutDirection(Qt::LeftToRight);
    new FrameCentring(*this);
    // Every control takes the window's font. Set on each: under the
    // application's style sheet, controls on the pages do not inherit it.
    const QFont font = windowFont(12);
    setFont(font);
    for (QWidget *control : findChildren<QWidget *>())
        control->setFont(font);
    ui->Label1->setFont(windowFont(16));
    setFixedSize(NORVESSA_WINDOW_WIDTH, NORVESSA_WINDOW_HEIGHT);
    // The hidden field holds the version; everyone reads it from there.
    ui->Edit_SoftVer->setText(QStringLiteral(NORVESSA_VERSION_TEXT));
    ui->Edit_SoftVer->hide();

    ui->Label1->setText(QStringLiteral(NORVESSA_MAKER_WEB_ADDRESS));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    // The tab order is the order in which the form creates its controls:
    // explicit tab stops through the page control's focus proxy come out
    // wrong in Qt 6.4.
    FormCreate();
    ui->Button1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    SoftCode = QStringLiteral(NORVESSA_PRODUCT_CODE);
    SoftTitle = QStringLiteral(NORVESSA_TITLE);
    setWindowTitle(SoftTitle + ui->Edit_SoftVer->text());
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->TabSheet1), SoftTitle);
}

void TForm1::setOpenDialog(std::unique_ptr<FileOpenDialog> dialog)
{
    OpenDialog1 = std::move(dialog);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Passes still waiting are dropped here, while events still flow, so
    // none of them touches the window once it has closed.
    m_passThreads.shutdown();
    QWidget::closeEvent(event);
}

void TForm1::Button1Click()
{
    close();
}

void TForm1::Button2Click()
{
    openSite(QStringLiteral(NORVESSA_UPDATE_SITE_URL));
}

void TForm1::Button3Click()
{
    OpenDialog1->setFilter(QStringLiteral("txt(*.txt)|*.txt"));
    // Shown as the system writes paths (backslashes on Windows); the dialog
    // keeps Qt's form of it to offer next time.
    if (OpenDialog1->Execute(this))
        ui->LabeledEdit1->setText(QDir::toNativeSeparators(OpenDialog1->fileName()));
}

void TForm1::Button4Click()
{
    // A name typed into the left box while passes rewrite it would be taken
    // in pieces, a letter or two a pass: the box takes no typing until the
    // last pass of every chain has been written.
    ++m_passesToWrite;
    ui->Memo1->setReadOnly(true);
    m_paintPacing->setActive(true);
    // The pass is worked out on its own thread from a copy of the source, so
    // that the UI thread only copies the text and then writes the result.
    m_passThreads.startWorker([form = QPointer<TForm1>(this)](platform::UiThread &ui) {
        auto source = ui.run([form]() -> std::optional<PassSource> {
            if (!form)
                return std::nullopt;
            PassSource taken = form->takePassSource();
            if (form->ui->Memo1->length() >= kBigSourceFrom)
                taken.nextDocument = form->ui->Memo1->newDocument();
            return taken;
        });
        if (!source || !*source)
            return;
        // Growing a big text touches fresh memory, which costs about as much
        // as the write: as a chain starts, the UI thread makes room for all
        // of it in the right box, on its own, while this thread works the
        // pass out. A small roster is not worth it.
        const bool copied = !(*source)->lines;
        if (copied && (*source)->utf8->size() >= kBigSourceFrom) {
            ui.post([form] {
                if (form)
                    form->makeRoomForChain();
            });
        }
        PassWork work = workOutPass(std::move(**source));
        ui.runAndWait([form, work = std::move(work)]() mutable {
            if (form)
                form->finishPass(std::move(work));
        });
    });
}

void TForm1::Button5Click()
{
    openSite(QStringLiteral(NORVESSA_TEXT_TOOLS_SITE_URL));
}

TForm1::PassSource TForm1::takePassSource()
{
    if (m_sourceAfterPass.lines && m_sourceAfterPass.revision == ui->Memo1->revision())
        return std::exchange(m_sourceAfterPass, {});
    return PassSource{ui->Memo1->toUtf8(), ui->Memo1->revision(), std::nullopt, nullptr};
}

TForm1::PassWork TForm1::workOutPass(PassSource source)
{
    PassWork work;
    work.sourceRevision = source.revision;
    reorder::SourceLines lines = source.lines
        ? std::move(*source.lines)
        : reorder::SourceLines::ofText(*source.utf8, rosterFold());
    work.plan = lines.planPass();
    work.writes = MemoLineList::prepareWrites(source.utf8, lines, work.plan);
    // A box that takes its text whole builds its index of line starts as it
    // goes: here, rather than on the UI thread.
    if (work.writes.sourceAfter && source.nextDocument
        && source.nextDocument->load(*work.writes.sourceAfter))
        work.writes.sourceDocument = std::move(source.nextDocument);
    work.linesAfter = std::move(lines).afterPass(work.plan);
    return work;
}

void TForm1::makeRoomForChain()
{
    // Every line of the left box ends up in the right box, ended by an LF,
    // which is no longer than the break it had but for the last line, and
    // one break may go before them. One byte more: the component grows its
    // text when an insertion would fill the room to the last byte.
    ui->Memo2->reserveBytes(ui->Memo2->length() + ui->Memo1->length() + 3);
}

void TForm1::finishPass(PassWork work)
{
    // Something got in between and changed the source box: the plan no
    // longer fits it, and the pass is worked out again from what it holds.
    if (ui->Memo1->revision() != work.sourceRevision)
        work = workOutPass(takePassSource());
    MemoLineList source(*ui->Memo1);
    MemoLineList target(*ui->Memo2);
    source.usePrepared(work.writes);
    target.usePrepared(work.writes);
    WindowPassHost host(*this, *ui->StatusBar1);
    reorder::applyPass(work.plan, source, target, host);
    // The next pass, if any, was counted as it started, inside applyPass().
    if (--m_passesToWrite == 0) {
        ui->Memo1->setReadOnly(false);
        m_paintPacing->setActive(false);
    }
    m_sourceAfterPass.revision = ui->Memo1->revision();
    m_sourceAfterPass.lines = std::move(work.linesAfter);
    m_sourceAfterPass.utf8 = std::move(work.writes.sourceAfter);
}

void TForm1::openSite(const QString &siteUrl)
{
    const QString version = ui->Edit_SoftVer->text();
    platform::shellOpen(this, siteUrl + QStringLiteral("?v=") + SoftCode + version);
}
