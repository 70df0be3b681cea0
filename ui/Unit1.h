// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "memolinelist.h"
#include "reorderpass.h"
#include "sourcelines.h"

#include <QByteArray>
#include <QWidget>

#include <memory>
#include <optional>

class FileOpenDialog;
class LoadedDocument;
class PaintPacing;

namespace Ui {
class TForm1;
}
namespace platform {
class HandOffThreads;
}

// The product's identity, set when the window is created.
extern QString SoftCode;
extern QString SoftTitle;

// The status bar's text after a pass, ending in the target's line count.
QString targetCountMessage(int count);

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

private:
    // The source box's revision when a pass took it, with its lines when
    // they are known already, and its text when that is at hand. A big
    // source comes with an empty document for its text after the pass.
    struct PassSource
    {
        std::optional<QByteArray> utf8;
        quint64 revision = 0;
        std::optional<reorder::SourceLines> lines;
        std::shared_ptr<LoadedDocument> nextDocument;
    };

    // A pass worked out from a PassSource, ready to be written.
    struct PassWork
    {
        quint64 sourceRevision = 0;
        reorder::PassPlan plan;
        MemoLineList::PreparedWrites writes;
        reorder::SourceLines linesAfter;
    };

    void FormCreate();
    PassSource takePassSource();
    // Needs no window: runs on the pass's own thread.
    static PassWork workOutPass(PassSource source);
    void makeRoomForChain();
    void finishPass(PassWork work);
    void openSite(const QString &siteUrl);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<FileOpenDialog> OpenDialog1;
    platform::HandOffThreads &m_passThreads;
    // What the last pass left in the source box, so that the next pass need
    // neither copy nor split it again while nobody has changed the box. The
    // next pass takes it over, and changes it where it is.
    PassSource m_sourceAfterPass;
    // Passes started and not yet written, of every chain.
    int m_passesToWrite = 0;
    PaintPacing *m_paintPacing;
};
