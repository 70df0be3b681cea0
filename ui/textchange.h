// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A change of a box's text as screen readers hear of it: at a place, in
// characters, the text that went and the text that came there.
struct TextChange
{
    qsizetype position = 0;
    QString removed;
    QString inserted;

    // Takes `next`, a change of the text this change left, into this one
    // when the two overlap or meet: this change then leads from the text
    // before both to the text after both, at once. Changes that lie apart
    // leave text between them that neither holds; for those it returns
    // false and changes nothing.
    bool absorb(TextChange next);

    bool changesNothing() const { return removed.isEmpty() && inserted.isEmpty(); }
};
