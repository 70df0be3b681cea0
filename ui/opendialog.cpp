// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opendialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

bool FileOpenDialog::Execute(QWidget *owner)
{
    const QString chosen = ask(owner, nameFiltersOf(m_filter), m_fileName);
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen;
    return true;
}

QStringList nameFiltersOf(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString patterns =
            QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            result << description;
        else
            result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

QString firstDialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString QtFileOpenDialog::ask(QWidget *owner, const QStringList &nameFilters,
                              const QString &offered)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !m_native);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    // The last file chosen is offered in its own folder; before any choice
    // the dialog opens on the user's documents rather than wherever the
    // program happened to be started from. The folder is given on its own:
    // the system's dialog on Windows takes only the name from the file.
    if (!offered.isEmpty()) {
        dialog.setDirectory(QFileInfo(offered).absolutePath());
        dialog.selectFile(offered);
    } else {
        dialog.setDirectory(firstDialogFolder());
    }
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
