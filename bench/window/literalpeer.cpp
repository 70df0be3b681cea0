#include "literalpeer.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A box that ends with a line break holds an empty last block that is not a line.
int lineCount(const QTextDocument &doc)
{
    return doc.blockCount() - (doc.lastBlock().length() <= 1 ? 1 : 0);
}

QString lineAt(const QTextDocument &doc, int index)
{
    if (index >= lineCount(doc))
        return QString();
    return doc.findBlockByNumber(index).text();
}

void deleteLine(QTextDocument &doc, int index)
{
    const QTextBlock block = doc.findBlockByNumber(index);
    QTextCursor cursor(&doc);
    cursor.setPosition(block.position());
    const QTextBlock next = block.next();
    if (next.isValid())
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void appendAtEnd(QTextDocument &doc, const QString &text)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    const bool needsBreak = !doc.isEmpty() && doc.lastBlock().length() > 1;
    cursor.insertText(needsBreak ? QLatin1Char('\n') + text + QLatin1Char('\n') : text + QLatin1Char('\n'));
}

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
    QTextDocument &from = *source.document();
    QTextDocument &to = *target.document();
    int passes = 0;
    for (;;) {
        ++passes;
        const int lines = lineCount(from);
        QStringList pass;
        // Cutting line i moves the next one up to i, where the walk has
        // already been: that line waits for the next pass.
        for (int i = 0; i < lines; ++i) {
            const QString line = lineAt(from, i);
            if (line.isEmpty() || inPass(pass, line, locale))
                continue;
            pass.append(line);
            deleteLine(from, i);
        }
        if (pass.isEmpty())
            break;
        appendAtEnd(to, pass.join(QLatin1Char('\n')));
        if (lineCount(from) == 0)
            break;
    }
    return passes;
}
