// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "ui_Unit1.h"

#include "framecentring.h"
#include "memobox.h"
#include "opendialog.h"
#include "passchain.h"
#include "productfacts.h"
#include "screenreaders.h"
#include "shell/shellopen.h"
#include "sitesettings.h"

#include <QCloseEvent>
#include <QDir>

QString SoftCode;
QString SoftTitle;

namespace {

QFont windowFont(int pixelSize)
{
    // Pixel heights: Designer only stores point sizes.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TForm1::TForm1(platform::HandOffThreads &passThreads, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::TForm1>())
    , OpenDialog1(std::make_unique<QtFileOpenDialog>())
{
    // A screen reader presents the window as a window, not as a pane.
    installScreenReaderRoles();
    ui->setupUi(this);
    m_chain = new PassChain(
        *ui->Memo1, *ui->Memo2, *ui->StatusBar1, passThreads, [this] { Button4Click(); }, this);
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
    m_chain->abandon();
    QWidget::closeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    // A window shown again after it was closed runs Generate again.
    m_chain->resume();
    QWidget::showEvent(event);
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
    m_chain->startPass();
}

void TForm1::Button5Click()
{
    openSite(QStringLiteral(NORVESSA_TEXT_TOOLS_SITE_URL));
}

void TForm1::openSite(const QString &siteUrl)
{
    const QString version = ui->Edit_SoftVer->text();
    platform::shellOpen(this, siteUrl + QStringLiteral("?v=") + SoftCode + version);
}
