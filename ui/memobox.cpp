// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memobox.h"

#include "accessibility/textchangelisteners.h"
#include "lineequality.h"
#include "loadeddocument.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

// Where the component's Qt layer has a call, the box uses it. It has none
// for what the box does in the component's own terms, so these go through
// SendScintilla, each place naming which: the text as UTF-8 bytes with NULs
// and byte positions (its Qt calls take QString, stop at a NUL, and count
// lines and indexes), the undo history and the change notices around the
// program's writes, documents and their references, the text's side
// margins, the layout cache, and read-only without the input-method switch
// that the Qt setter adds.

namespace {

// The component's right-click menu has no translation for most languages;
// the toolkit's own text boxes use these words, translated everywhere.
QString editText(const char *text)
{
    return QCoreApplication::translate("QWidgetTextControl", text);
}

// Characters, not bytes: every byte but those that continue a character.
qsizetype charactersIn(QByteArrayView utf8)
{
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char byte) { return (uchar(byte) & 0xC0) != 0x80; });
}

// Through the component's direct function, whose result is as wide as a
// pointer, unlike the messages' `long` on 64-bit Windows: documents and
// their loaders are pointers.
intptr_t callDirect(QsciScintillaBase &editor, unsigned int message, uintptr_t wParam,
                    intptr_t lParam)
{
    using Direct = intptr_t (*)(void *, unsigned int, uintptr_t, intptr_t);
    const auto direct = reinterpret_cast<Direct>(
        editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTFUNCTION));
    return direct(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDIRECTPOINTER), message,
                  wParam, lParam);
}

// The component keeps a style byte beside every byte of text, for lexers
// and colouring that a plain box never uses: without them a box holds half
// the memory, and a big write fills and moves half as much.
constexpr intptr_t kDocumentOptions = QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE;

} // namespace

QByteArray MemoBox::utf8Of(QStringView text)
{
    const bool lone =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (!lone)
        return text.toUtf8();
    // The toolkit's own conversion turns a lone surrogate into '?', a
    // character of its own; U+FFFD says that one was lost.
    QString fixed;
    fixed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            fixed.append(c);
            fixed.append(text.at(++i));
        } else {
            fixed.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
    }
    return fixed.toUtf8();
}

QString MemoBox::textOf(QByteArrayView utf8)
{
    // Decoded as the passes decode a line: a plain conversion would drop a
    // byte order mark at the start.
    QString text;
    reorder::utf16Of(QUtf8StringView(utf8), text);
    return text;
}

MemoBox::MemoBox(QWidget *parent)
    : QsciScintilla(parent)
{
    // The component's record of its document can only follow the documents
    // it makes itself, and not one made without styles or loaded elsewhere.
    // So the document it made first is kept alive: whatever still reaches
    // the record through the component's own interface finds a document
    // there, if not the box's.
    m_firstDocument = callDirect(*this, SCI_GETDOCPOINTER, 0, 0);
    callDirect(*this, SCI_ADDREFDOCUMENT, 0, m_firstDocument);
    const intptr_t document = callDirect(*this, SCI_CREATEDOCUMENT, 0, kDocumentOptions);
    useDocument(document);
    // Enter types LF, as the program writes, on Windows too.
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    // Rows and margins where a plain text box puts them: the toolkit's text
    // layout spaces rows a pixel further apart than the component does, and
    // the component has margins at the sides only.
    setExtraDescent(1);
    // The text's own side margins have no Qt setter.
    SendScintilla(SCI_SETMARGINLEFT, 0, 4L);
    SendScintilla(SCI_SETMARGINRIGHT, 0, 4L);
    setViewportMargins(0, 5, 0, 0);
    // The component paints every pixel of its view, so nothing beneath it
    // (the styled group box and pages) needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The horizontal range follows the longest line laid out so far, as in a
    // plain box, instead of a fixed 2,000 pixels.
    setScrollWidth(1);
    setScrollWidthTracking(true);
    // Every line shown keeps its layout from one paint to the next, not the
    // caret's line alone: laying out a line measures all of it, and a line
    // of millions of characters takes seconds each time.
    SendScintilla(SCI_SETLAYOUTCACHE, long(SC_CACHE_PAGE));
    // Set after the wrap mode: the component resets both policies there.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The platform's redo key as well as Ctrl+Y.
    if (QsciCommand *redo = standardCommands()->find(QsciCommand::Redo))
        redo->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined());
    // Every change of the text, the user's and the program's, comes through
    // here first: connected before anyone else can be.
    connect(this, &QsciScintilla::textChanged, this, [this] {
        ++m_revision;
        m_decodedText.reset();
        if (m_programWriting)
            return;
        // Told by the component as it came, so after every write held back:
        // there is none, as only the program changes a read-only box.
        Q_ASSERT(!m_held);
        m_characters = -1;
    });
    applyFont();
    applyPalette();
}

MemoBox::~MemoBox()
{
    callDirect(*this, SCI_RELEASEDOCUMENT, 0, m_firstDocument);
}

QByteArray MemoBox::toUtf8() const
{
    const qsizetype length = SendScintilla(SCI_GETLENGTH);
    // The gap-free text in place, NULs and all; the text getters stop at a
    // NUL. A pointer does not fit the plain call's result on 64-bit Windows.
    const auto *bytes = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(bytes, length);
}

QString MemoBox::toPlainText() const
{
    return textOf(toUtf8());
}

void MemoBox::setPlainText(const QString &text)
{
    // A new text, with a new history, as a plain text box takes one. In
    // bytes, and the history emptied, through the component's messages.
    const QByteArray utf8 = utf8Of(text);
    // The component tells screen readers of this write itself: they hear of
    // the program's earlier writes first.
    tellPendingChange();
    writeEvenIfReadOnly([&] {
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
    });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // The caret and the view at the start, without laying out a line: the
    // box may not have its font yet (the window sets it after its text at
    // start-up), and a layout in the default font would load that font,
    // and for Chinese names its fallback, for nothing.
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
    SendScintilla(SCI_SETXOFFSET, 0L);
}

void MemoBox::clear()
{
    setPlainText(QString());
}

void MemoBox::insertPlainText(const QString &text)
{
    // The text as bytes, at byte positions: the component's messages.
    const QByteArray utf8 = utf8Of(text);
    tellPendingChange();
    beginUndoAction();
    writeEvenIfReadOnly([&] {
        SendScintilla(SCI_REPLACESEL, uintptr_t(0), "");
        const long position = SendScintilla(SCI_GETCURRENTPOS);
        SendScintilla(SCI_SETTARGETRANGE, position, position);
        SendScintilla(SCI_REPLACETARGET, uintptr_t(utf8.size()), utf8.constData());
        SendScintilla(SCI_GOTOPOS, position + long(utf8.size()));
    });
    endUndoAction();
}

template<typename Write>
void MemoBox::programWrite(Write write)
{
    // Unrecorded, and without the component's notice of each change, which
    // converts the whole changed text and counts characters from the start
    // even when no screen reader listens; the writes below tell screen
    // readers themselves, once for the whole write. The Qt layer has no
    // call for the undo collection nor the notices.
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    writeEvenIfReadOnly(write);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETMODEVENTMASK, events);
    SendScintilla(SCI_SETUNDOCOLLECTION, long(collecting));
    m_programWriting = true;
    Q_EMIT textChanged();
    m_programWriting = false;
}

template<typename Write>
void MemoBox::writeEvenIfReadOnly(Write write)
{
    // The component refuses every change, the program's too, while it is
    // read-only; only the user is to be kept out. Its message, not the Qt
    // setter, which also turns input methods off and on for every write.
    const bool readOnly = SendScintilla(SCI_GETREADONLY);
    if (readOnly)
        SendScintilla(SCI_SETREADONLY, 0L);
    write();
    if (readOnly)
        SendScintilla(SCI_SETREADONLY, 1L);
}

void MemoBox::setReadOnly(bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    // The user may change the text from now on: screen readers first hear
    // of the program's writes held back while the box was read-only.
    tellPendingChange();
    QsciScintilla::setReadOnly(readOnly);
    // The shade only: the component's colours stay, and with them every
    // line's layout (see m_readOnlyShade).
    viewport()->update();
    QAccessible::State changed;
    changed.readOnly = true;
    changed.editable = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

qsizetype MemoBox::characterCount() const
{
    // In characters, as the box's accessible text counts them. Counting
    // walks the whole text, so the count is kept across the program's
    // writes, which know what they add and take away.
    if (m_characters < 0)
        m_characters = SendScintilla(SCI_COUNTCHARACTERS, 0UL, long(length()));
    return m_characters;
}

int MemoBox::lineCount() const
{
    // The component counts the empty piece after a closing break as a line.
    return lines() - (endsWithBreak() ? 1 : 0);
}

bool MemoBox::endsWithBreak() const
{
    const long end = length();
    if (end == 0)
        return true;
    // No Qt call reads one byte of the text.
    const int last = int(SendScintilla(SCI_GETCHARAT, end - 1));
    return last == '\n' || last == '\r';
}

bool MemoBox::tellsWrites()
{
    return QAccessible::isActive() && platform::textChangesListenedFor();
}

void MemoBox::decodeTextAhead()
{
    if (!m_decodedText && tellsWrites())
        m_decodedText = toPlainText();
}

void MemoBox::replaceAll(const QByteArray &utf8, std::shared_ptr<LoadedDocument> loaded)
{
    Q_ASSERT(!loaded || loaded->isLoadedFrom(utf8));
    Q_ASSERT(!m_decodedText || *m_decodedText == toPlainText());
    const bool tell = tellsComingWrite();
    // Decoding the whole text is most of what telling costs: the text
    // decoded last is the text the box holds while nothing has changed it.
    QString before;
    if (tell)
        before = m_decodedText ? *std::exchange(m_decodedText, std::nullopt) : toPlainText();
    programWrite([&] {
        if (loaded) {
            useDocument(intptr_t(loaded->takeDocument()));
            return;
        }
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
    });
    m_characters = tell ? charactersIn(utf8) : -1;
    if (!tell)
        return;
    if (isReadOnly()) {
        // Held back, with whatever was held back before it; the text it
        // leads to is the box's when told.
        tellChange({0, std::move(before), QString()});
        m_held->insertsWholeText = true;
        return;
    }
    QString after = textOf(utf8);
    m_decodedText = after;
    tellChange({0, std::move(before), std::move(after)});
}

bool MemoBox::tellsComingWrite()
{
    // Nobody to tell: what was held back goes too, as the write to come
    // would leave it describing a text the box no longer holds.
    if (!tellsWrites()) {
        m_held.reset();
        return false;
    }
    // A rewrite held back already takes in whatever is written after it.
    return !(m_held && m_held->insertsWholeText);
}

void MemoBox::tellChange(TextChange change)
{
    // The bridge converts and sends the texts it is told whole, and a screen
    // reader takes each in whole. A read-only box, which only the program
    // changes, holds its writes back until the user may change it again: a
    // chain rewrites it pass after pass, and screen readers hear what the
    // chain did to it, not every text it went through. Screen readers hear
    // of the box's changes in the order they came.
    Q_ASSERT(!m_held || !m_held->insertsWholeText);
    if (m_held && m_held->change.absorb(change))
        return;
    tellPendingChange();
    m_held = HeldChange{std::move(change)};
    if (!isReadOnly())
        tellPendingChange();
}

void MemoBox::tellPendingChange()
{
    if (!m_held)
        return;
    HeldChange held = *std::exchange(m_held, std::nullopt);
    TextChange &change = held.change;
    if (held.insertsWholeText) {
        Q_ASSERT(change.position == 0 && change.inserted.isEmpty());
        change.inserted = toPlainText();
        m_decodedText = change.inserted;
    }
    if (change.changesNothing())
        return;
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, int(change.position), change.inserted);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, int(change.position), change.removed,
                                         change.inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void MemoBox::appendLines(const QByteArray &utf8, std::optional<QString> decoded)
{
    // A last line typed without a closing break gets one first.
    if (endsWithBreak())
        appendUtf8(utf8, std::move(decoded));
    else
        appendUtf8('\n' + utf8, decoded ? std::optional(u'\n' + *decoded) : std::nullopt);
}

void MemoBox::appendUtf8(const QByteArray &utf8, std::optional<QString> decoded)
{
    Q_ASSERT(!decoded || *decoded == textOf(utf8));
    const bool tell = tellsComingWrite();
    const qsizetype offset = tell ? characterCount() : 0;
    programWrite([&] { SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData()); });
    m_characters = tell ? offset + charactersIn(utf8) : -1;
    if (tell)
        tellChange({offset, {}, decoded ? *std::move(decoded) : textOf(utf8)});
}

void MemoBox::removeLines(const QList<qsizetype> &positions)
{
    Q_ASSERT(std::is_sorted(positions.cbegin(), positions.cend()));
    Q_ASSERT(positions.isEmpty() || positions.last() < lineCount());
    if (positions.isEmpty())
        return;
    const int lineTotal = lines();
    QList<ByteRange> ranges;
    ranges.reserve(positions.size());
    for (const qsizetype line : positions) {
        // A line with its break: up to where the next line starts.
        const qsizetype start = positionFromLineIndex(int(line), 0);
        const qsizetype end =
            line + 1 < lineTotal ? positionFromLineIndex(int(line) + 1, 0) : qsizetype(length());
        ranges.append({start, end - start});
    }
    const bool lastGoes = positions.last() + 1 == lineCount();
    deleteRanges(ranges);
    // Taking the last line of a text without a closing break leaves the one
    // before it without its break.
    if (lastGoes && !endsWithBreak())
        appendUtf8("\n");
}

void MemoBox::reserveForAppending(qsizetype bytes)
{
    // The component moves its text when an insertion would fill the room to
    // the last byte: one byte more.
    SendScintilla(SCI_ALLOCATE, long(length() + bytes + 1));
}

std::shared_ptr<LoadedDocument> MemoBox::newDocument()
{
    // Making a loader resets the view state of the editor that makes it, as
    // if its document had a single line, until it is given a document
    // again: an editor that is never shown makes them instead of the box.
    if (!m_documentMaker)
        m_documentMaker = std::make_unique<QsciScintillaBase>();
    return std::make_shared<LoadedDocument>(reinterpret_cast<ILoader *>(
        callDirect(*m_documentMaker, SCI_CREATELOADER, 0, kDocumentOptions)));
}

void MemoBox::useDocument(intptr_t document)
{
    // Every document the box shows comes through here. A new document has
    // the component's defaults: the text's encoding and the line break that
    // Enter types belong to the document, and are set again. Read-only and
    // undo are set by whoever writes.
    const EolMode eol = eolMode();
    callDirect(*this, SCI_SETDOCPOINTER, 0, document);
    // The box holds the only reference now.
    callDirect(*this, SCI_RELEASEDOCUMENT, 0, document);
    setUtf8(true);
    setEolMode(eol);
    // Where clearing the box leaves the view.
    setFirstVisibleLine(0);
}

void MemoBox::deleteRanges(const QList<ByteRange> &ranges)
{
    if (ranges.isEmpty())
        return;
    // One change from the start of the first range to the end of the last:
    // what lies between the ranges goes back in. Deleting each range where
    // it is would move the text and the scroll bars once a range, and tell
    // screen readers once a range, a line at a time; this is one write,
    // told once, however many lines go.
    const qsizetype spanStart = ranges.first().start;
    const qsizetype spanEnd = ranges.last().start + ranges.last().length;
    const auto *text = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    QByteArray kept;
    kept.reserve(spanEnd - spanStart);
    for (qsizetype i = 0; i + 1 < ranges.size(); ++i) {
        const qsizetype from = ranges.at(i).start + ranges.at(i).length;
        kept.append(text + from, ranges.at(i + 1).start - from);
    }
    const bool tell = tellsComingWrite();
    qsizetype offset = 0;
    qsizetype charactersAfter = -1;
    QString before;
    if (tell) {
        const QByteArrayView span(text + spanStart, spanEnd - spanStart);
        offset = charactersIn(QByteArrayView(text, spanStart));
        before = textOf(span);
        charactersAfter = characterCount() - charactersIn(span) + charactersIn(kept);
    }
    programWrite([&] {
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(spanStart), long(spanEnd));
        SendScintilla(SCI_REPLACETARGET, uintptr_t(kept.size()), kept.constData());
    });
    m_characters = charactersAfter;
    if (tell)
        tellChange({offset, std::move(before), textOf(kept)});
}

QMenu *MemoBox::createContextMenu()
{
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const bool canPaste = clipboard && !clipboard->text().isEmpty();
    struct Entry
    {
        const char *objectName;
        const char *text;
        bool shown;
        bool enabled;
        std::function<void()> act;
        QKeySequence::StandardKey key;
    };
    const Entry entries[] = {
        {"edit-undo", "&Undo", editable, isUndoAvailable(), [this] { undo(); }, QKeySequence::Undo},
        {"edit-redo", "&Redo", editable, isRedoAvailable(), [this] { redo(); }, QKeySequence::Redo},
        {nullptr, nullptr, editable, false, {}, QKeySequence::UnknownKey},
        {"edit-cut", "Cu&t", editable, selection, [this] { cut(); }, QKeySequence::Cut},
        {"edit-copy", "&Copy", true, selection, [this] { copy(); }, QKeySequence::Copy},
        {"edit-paste", "&Paste", editable, canPaste, [this] { paste(); }, QKeySequence::Paste},
        {"edit-delete", "Delete", editable, selection, [this] { removeSelectedText(); },
         QKeySequence::Delete},
        {nullptr, nullptr, true, false, {}, QKeySequence::UnknownKey},
        {"select-all", "Select All", true, length() > 0, [this] { selectAll(); },
         QKeySequence::SelectAll},
    };
    auto *menu = new QMenu(this);
    for (const Entry &entry : entries) {
        if (!entry.shown)
            continue;
        if (!entry.objectName) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(editText(entry.text));
        action->setObjectName(QLatin1String(entry.objectName));
        action->setEnabled(entry.enabled);
        action->setShortcut(entry.key);
        connect(action, &QAction::triggered, this, entry.act);
    }
    return menu;
}

QByteArray MemoBox::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    // Plain text only: no rectangular blocks in a plain box.
    rectangular = false;
    QByteArray utf8 = utf8Of(source->text());
    disconnect(m_incoming);
    if (!utf8.contains('\0') || isReadOnly())
        return utf8;
    // The component stops at the first NUL of what it pastes or drops, and
    // turns any other into a space. So it is given the text with spaces for
    // NULs, and the text itself takes their place as the component inserts
    // them, breaking lines as the box does. Nothing is inserted in a read-only
    // box, or where a drop leaves the text as it was; see dropEvent().
    const QByteArray text = utf8.replace("\r\n", "\n").replace('\r', '\n');
    m_incoming = connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
                         [this, text](int, int change, const char *, int length) {
                             if (!(change & SC_MOD_INSERTCHECK))
                                 return;
                             disconnect(m_incoming);
                             if (length == text.size())
                                 SendScintilla(SCI_CHANGEINSERTION, uintptr_t(text.size()),
                                               text.constData());
                         });
    return QByteArray(text).replace('\0', ' ');
}

QMimeData *MemoBox::toMimeData(const QByteArray &text, bool rectangular) const
{
    // The component turns every NUL of the selection it copies into a space:
    // where that is what it was given, the selection itself goes instead.
    QByteArray utf8 = text;
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    if (text.contains(' ') && end - start == text.size() && SendScintilla(SCI_GETSELECTIONS) == 1) {
        QByteArray selected(end - start + 1, Qt::Uninitialized);
        SendScintilla(SCI_GETTEXTRANGE, start, end, selected.data());
        selected.chop(1);
        if (QByteArray(selected).replace('\0', ' ') == text)
            utf8 = selected;
    }
    QMimeData *mime = QsciScintilla::toMimeData(utf8, rectangular);
    // The component decodes with a conversion that drops a byte order mark at
    // the start.
    mime->setText(textOf(utf8));
    return mime;
}

void MemoBox::dropEvent(QDropEvent *event)
{
    QsciScintilla::dropEvent(event);
    // A text dragged and dropped inside itself is not inserted again; what
    // fromMimeData() set up must not wait for the user's next typing.
    disconnect(m_incoming);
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
    const QColor paper = colours.color(QPalette::Base);
    setColor(colours.color(QPalette::Text));
    setPaper(paper);
    setSelectionForegroundColor(colours.color(QPalette::HighlightedText));
    setSelectionBackgroundColor(colours.color(QPalette::Highlight));
    setCaretForegroundColor(colours.color(QPalette::Text));
    // A box that takes no typing is grey, as the style draws a disabled
    // one. Multiplied, the paper takes that grey exactly, and dark text
    // stays as dark as ever.
    const QColor greyPaper = colours.color(QPalette::Disabled, QPalette::Base);
    const auto ratio = [](int grey, int white) {
        return white > 0 ? std::min(255, grey * 255 / white) : 255;
    };
    m_readOnlyShade =
        QColor(ratio(greyPaper.red(), paper.red()), ratio(greyPaper.green(), paper.green()),
               ratio(greyPaper.blue(), paper.blue()));
    viewport()->update();
}

void MemoBox::paintEvent(QPaintEvent *event)
{
    QsciScintilla::paintEvent(event);
    if (!isReadOnly())
        return;
    QPainter shade(viewport());
    shade.setCompositionMode(QPainter::CompositionMode_Multiply);
    shade.fillRect(event->rect(), m_readOnlyShade);
}

void MemoBox::applyFont()
{
    // The component takes a family in UTF-8 (its own setter passes Latin-1,
    // which loses a Chinese name) and a size in points.
    const QFont &f = font();
    const qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / logicalDpiY();
    for (const long style : {long(STYLE_DEFAULT), 0L}) {
        SendScintilla(SCI_STYLESETFONT, uintptr_t(style), f.family().toUtf8().constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style,
                      long(points * int(SC_FONT_SIZE_MULTIPLIER)));
        SendScintilla(SCI_STYLESETBOLD, style, long(f.bold()));
        SendScintilla(SCI_STYLESETITALIC, style, long(f.italic()));
    }
}
