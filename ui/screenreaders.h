// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// What screen readers are told beyond what each widget tells them itself.
//
// Makes the program's top-level plain widgets known to screen readers as
// windows (frames), which the toolkit presents as anonymous panes (fillers),
// and SpokenNotice as a notification. Once is enough; more calls do nothing.
void installScreenReaderRoles();

// A notice for screen readers alone, kept in the status bar: never shown on
// screen, it tells screen readers that a notification with its text has
// appeared, which they speak even while the focus is elsewhere. The status
// bar's own text changes reach a screen reader only when it has the focus.
class SpokenNotice final : public QWidget
{
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget *parent);

    QString text() const { return m_text; }
    // Has screen readers speak `text` once, if any listens.
    void announce(const QString &text);

private:
    QString m_text;
};
