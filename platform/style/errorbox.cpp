// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

// Shows a critical message box over the application's active window and blocks in its event loop
// until it closes; Close is both default and escape button, so Enter and Esc dismiss it.
void MessageErrorBox::show(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton *close = box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}

} // namespace platform
