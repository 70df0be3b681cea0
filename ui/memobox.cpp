// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "memobox.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The component's right-click menu has no translation for most languages;
// the toolkit's own text boxes use these words, translated everywhere.
QString editText(const char *text)
{
    return QCoreApplication::translate("QWidgetTextControl", text);
}

} // namespace

MemoBox::MemoBox(QWidget *parent)
    : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // The few pixels of air a plain text box keeps at its left edge.
    SendScintilla(SCI_SETMARGINLEFT, 0, 4L);
    SendScintilla(SCI_SETMARGINRIGHT, 0, 4L);
    // The horizontal range follows the longest line laid out so far, as in a
    // plain box, instead of a fixed 2,000 pixels.
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    // Set after the wrap mode: the component resets both policies there.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The platform's redo key as well as Ctrl+Y.
    if (QsciCommand *redo = standardCommands()->find(QsciCommand::Redo))
        redo->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined());
    connect(this, &QsciScintilla::textChanged, this, [this] { ++m_revision; });
    applyFont();
    applyPalette();
}

QByteArray MemoBox::toUtf8() const
{
    const qsizetype length = SendScintilla(SCI_GETLENGTH);
    // The gap-free text in place, NULs and all; the text getters stop at a NUL.
    const auto *bytes = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArray(bytes, length);
}

QString MemoBox::toPlainText() const
{
    return QString::fromUtf8(toUtf8());
}

void MemoBox::setPlainText(const QString &text)
{
    // A new text, with a new history, as a plain text box takes one.
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0L);
}

void MemoBox::clear()
{
    setPlainText(QString());
}

void MemoBox::insertPlainText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, 0UL, "");
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_SETTARGETRANGE, position, position);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_GOTOPOS, position + long(utf8.size()));
    SendScintilla(SCI_ENDUNDOACTION);
}

template<typename Write>
void MemoBox::programWrite(Write write)
{
    // Unrecorded, and without the component's notice of each change, which
    // converts the whole changed text and counts characters from the start.
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    write();
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETMODEVENTMASK, events);
    SendScintilla(SCI_SETUNDOCOLLECTION, long(collecting));
    ++m_revision;
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
    }
    Q_EMIT textChanged();
}

void MemoBox::replaceAll(const QByteArray &utf8)
{
    programWrite([&] {
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    });
}

void MemoBox::appendUtf8(const QByteArray &utf8)
{
    programWrite([&] {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    });
}

void MemoBox::deleteRanges(const QList<ByteRange> &ranges)
{
    programWrite([&] {
        // From the end, so the earlier ranges keep their positions.
        for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(range->start),
                          long(range->length));
    });
}

QMenu *MemoBox::createContextMenu()
{
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    auto *menu = new QMenu(this);
    const auto add = [menu](const char *objectName, const char *text, bool enabled, auto slot,
                            QKeySequence::StandardKey key) {
        QAction *action = menu->addAction(editText(text));
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, menu->parentWidget(), slot);
        return action;
    };
    auto *box = this;
    if (editable) {
        add(
            "edit-undo", "&Undo", isUndoAvailable(), [box] { box->undo(); }, QKeySequence::Undo);
        add(
            "edit-redo", "&Redo", isRedoAvailable(), [box] { box->redo(); }, QKeySequence::Redo);
        menu->addSeparator();
        add(
            "edit-cut", "Cu&t", selection, [box] { box->cut(); }, QKeySequence::Cut);
    }
    add(
        "edit-copy", "&Copy", selection, [box] { box->copy(); }, QKeySequence::Copy);
    if (editable) {
        add(
            "edit-paste", "&Paste", bool(SendScintilla(SCI_CANPASTE)), [box] { box->paste(); },
            QKeySequence::Paste);
        add(
            "edit-delete", "Delete", selection, [box] { box->removeSelectedText(); },
            QKeySequence::Delete);
    }
    menu->addSeparator();
    add(
        "select-all", "Select All", length() > 0, [box] { box->selectAll(); },
        QKeySequence::SelectAll);
    return menu;
}

void MemoBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!contextMenuNeeded(event->x(), event->y()))
        return;
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool MemoBox::focusNextPrevChild(bool next)
{
    // The component keeps Tab for itself unless it is read-only; in this
    // window Tab moves on to the next control, as in every plain text box.
    return QWidget::focusNextPrevChild(next);
}

void MemoBox::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        applyFont();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        applyPalette();
        break;
    default:
        break;
    }
}

void MemoBox::applyPalette()
{
    // The style sheet colours the box through its palette; the component
    // draws with colours of its own.
    const QPalette &colours = palette();
    setColor(colours.color(QPalette::Text));
    setPaper(colours.color(QPalette::Base));
    setSelectionForegroundColor(colours.color(QPalette::HighlightedText));
    setSelectionBackgroundColor(colours.color(QPalette::Highlight));
    setCaretForegroundColor(colours.color(QPalette::Text));
}

void MemoBox::applyFont()
{
    // The component takes a family in UTF-8 (its own setter passes Latin-1,
    // which loses a Chinese name) and a size in points.
    const QFont &f = font();
    const qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / logicalDpiY();
    for (const long style : {long(STYLE_DEFAULT), 0L}) {
        SendScintilla(SCI_STYLESETFONT, style, f.family().toUtf8().constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style,
                      long(points * int(SC_FONT_SIZE_MULTIPLIER)));
        SendScintilla(SCI_STYLESETBOLD, style, long(f.bold()));
        SendScintilla(SCI_STYLESETITALIC, style, long(f.italic()));
    }
}
