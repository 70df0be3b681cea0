// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memolinebyline.h"

#include "memobox.h"

namespace testsupport {

MemoLineByLine::MemoLineByLine(MemoBox &memo)
    : m_memo(memo)
    , m_lines(memo)
{
}

QString MemoLineByLine::line(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    const long start = m_memo.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(index));
    const long end = m_memo.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(index));
    // A copy of the range: the component's pointers do not fit its plain
    // call's result on 64-bit Windows. The copy ends with a NUL of its own.
    QByteArray bytes(end - start + 1, '\0');
    m_memo.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return MemoBox::textOf(bytes);
}

void MemoLineByLine::deleteLine(int index)
{
    if (index >= 0 && index < count())
        m_lines.removeLines({index});
}

} // namespace testsupport
