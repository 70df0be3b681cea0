// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linelist.h"

namespace testsupport {

// A line list that also reads and deletes one line at a time: what the
// line-by-line reference walks with. The program's passes never need it.
class LineByLineList : public reorder::LineList
{
public:
    // Empty at or past the count.
    virtual QString line(int index) const = 0;
    // Nothing happens at or past the count.
    virtual void deleteLine(int index) = 0;
};

} // namespace testsupport
