// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

class FileOpenDialog;
class PassChain;

namespace Ui {
class TForm1;
}
namespace platform {
class HandOffThreads;
}

// The product's identity, set when the window is created.
extern QString SoftCode;
extern QString SoftTitle;

// The main window: the roster boxes, Generate, Browse, the two web links and Exit.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // `passThreads` runs the reordering passes and must outlive the window.
    explicit TForm1(platform::HandOffThreads &passThreads, QWidget *parent = nullptr);
    ~TForm1() override;

    void setOpenDialog(std::unique_ptr<FileOpenDialog> dialog);

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void openSite(const QString &siteUrl);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<FileOpenDialog> OpenDialog1;
    // Generate's passes.
    PassChain *m_chain;
};
