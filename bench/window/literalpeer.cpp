#include "literalpeer.h"

#include "memolinelist.h"

#include <QLocale>
#include <QStringList>

namespace {

bool inPass(const QStringList &pass, const QString &line, const QLocale &locale)
{
    for (const QString &taken : pass) {
        if (taken.size() == line.size() && locale.toLower(taken) == locale.toLower(line))
            return true;
    }
    return false;
}

} // namespace

int runLiteralChain(QPlainTextEdit &source, QPlainTextEdit &target)
{
    const QLocale locale;
    // Only the boxes' own line-at-a-time operations: count, read, delete, append.
    MemoLineList from(source);
    MemoLineList to(target);
    int passes = 0;
    for (;;) {
        ++passes;
        const int lines = from.count();
        QStringList pass;
        // Cutting line i moves the next one up to i, where the walk has
        // already been: that line waits for the next pass.
        for (int i = 0; i < lines; ++i) {
            const QString line = from.line(i);
            if (line.isEmpty() || inPass(pass, line, locale))
                continue;
            pass.append(line);
            from.deleteLine(i);
        }
        to.append(pass.join(QLatin1Char('\n')));
        if (pass.isEmpty() || from.count() == 0)
            break;
    }
    return passes;
}
