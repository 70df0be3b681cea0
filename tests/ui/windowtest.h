// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Unit1.h"
#include "memobox.h"
#include "shownform.h"

#include <QObject>
#include <QPushButton>
#include <QTest>

#include <memory>

// What the tests on the main window start from: before each test function a
// fresh window, shown, with its pass threads and its two boxes at hand, gone
// again after it. A test with more to set up gives itself an init() that
// calls this one first.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ShownForm> m_shown;
    TForm1 *m_form = nullptr;
    MemoBox *m_source = nullptr;
    MemoBox *m_target = nullptr;

    // A real click on the button with that object name.
    void press(const char *button) const
    {
        QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
    }

protected Q_SLOTS:
    void init()
    {
        m_shown = std::make_unique<ShownForm>();
        m_form = m_shown->form();
        m_source = m_form->findChild<MemoBox *>("Memo1");
        m_target = m_form->findChild<MemoBox *>("Memo2");
    }
    void cleanup() { m_shown.reset(); }
};
