// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class ILoader;

// A text box's next document, made empty on the UI thread and filled with
// its text on any other, so that the UI thread only swaps it in. Filling a
// document builds its index of line starts, which for a big roster costs
// more than the rest of a pass's write, and touches fresh memory all the
// while. One that is never swapped in goes with its owner, on whatever
// thread that is.
class LoadedDocument
{
public:
    // Takes over a loader made by MemoBox::newDocument().
    explicit LoadedDocument(ILoader *loader);
    ~LoadedDocument();
    LoadedDocument(const LoadedDocument &) = delete;
    LoadedDocument &operator=(const LoadedDocument &) = delete;

    // Once, on any thread. False when the component could not take the text
    // (out of memory): the box is then written the usual way.
    bool load(const QByteArray &utf8);
    // Whether this was loaded from these very bytes (shared, not an equal
    // copy), for the box to check what it is handed.
    bool isLoadedFrom(const QByteArray &utf8) const;
    // The document, for the box to take over: the caller owns its one
    // reference, and this holds nothing from then on.
    void *takeDocument();

private:
    ILoader *m_loader;
    // What was loaded; shares the bytes of the text it was given.
    QByteArray m_loaded;
    bool m_isLoaded = false;
};
