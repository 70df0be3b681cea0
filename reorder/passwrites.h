// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reorderpass.h"
#include "sourcelines.h"

#include <QByteArray>

#include <optional>

namespace reorder {

// The bytes a pass writes into the two boxes, made on the pass's own thread
// from the source's lines, so that the UI thread only hands them over.
struct PassWrites
{
    // The lines the pass takes, each ended by LF, for the end of the target.
    QByteArray taken;
    // The source's whole text after the pass, each line ended by LF, when
    // the source is rewritten whole; none when the lines taken are deleted
    // where they are.
    std::optional<QByteArray> kept;
};

// Deleting lines in place costs a move of the text after each line taken;
// past about one line in twenty, writing what stays anew is cheaper.
bool rewritesWhole(qsizetype taken, qsizetype lineCount);

// The writes of a plan made from these lines.
PassWrites writesOf(const SourceLines &lines, const PassPlan &plan);

// The text of the lines but those at these positions (ascending), each line
// ended by LF.
QByteArray textWithout(const SourceLines &lines, const QList<qsizetype> &positions);

} // namespace reorder
