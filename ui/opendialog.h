// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The window's file-open dialog. It remembers the last file chosen and
// offers it again the next time it opens.
class FileOpenDialog
{
public:
    virtual ~FileOpenDialog() = default;

    // "Description|pattern" pairs, as in "txt(*.txt)|*.txt".
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }
    QString fileName() const { return m_fileName; }

    // Shows the dialog modally over `owner`; true, with fileName() set to the
    // full path, when the user chose a file.
    bool Execute(QWidget *owner);

protected:
    // Asks the user for one file; an empty result means cancelled.
    virtual QString ask(QWidget *owner, const QStringList &nameFilters, const QString &offered) = 0;

private:
    QString m_filter;
    QString m_fileName;
};

// Turns "Text|*.txt|All|*.*" into Qt's name filters ("Text (*.txt)", ...).
// A description that already shows its pattern is kept as it stands.
QStringList nameFiltersOf(const QString &filter);

// Where the real dialog opens before any file was chosen: the user's
// documents folder, or the home folder when there is none.
QString firstDialogFolder();

// The real dialog: Qt's file dialog, resizable, one file at a time, and a
// typed name of a file that does not exist is accepted.
class QtFileOpenDialog final : public FileOpenDialog
{
public:
    // Tests drive Qt's own widget-based dialog instead of a desktop one.
    explicit QtFileOpenDialog(bool useNativeDialog = true)
        : m_native(useNativeDialog)
    {
    }

protected:
    QString ask(QWidget *owner, const QStringList &nameFilters, const QString &offered) override;

private:
    bool m_native;
};
