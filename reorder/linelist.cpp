#include "linelist.h"

namespace reorder {

QStringList splitPieces(QStringView text)
{
    QStringList pieces;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        pieces.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    pieces.append(text.sliced(start).toString());
    return pieces;
}

QStringList splitLines(QStringView text)
{
    QStringList pieces = splitPieces(text);
    if (pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

} // namespace reorder
