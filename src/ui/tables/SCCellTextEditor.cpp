/*
 * Edits one table cell as rich text and keeps an on/off state for its character styles beside the
 * document. SetCellText loads the model's text and GetCellText turns the document back into it.
 * Menu items, shortcuts and the context menu all end in SetStyle, which turns a state over and
 * applies it, while keyPressEvent lays the styles that are on over what was just typed. Commands
 * the editor does not handle go through NextTarget to the responders behind it. Event handlers and
 * commands do their work inside Guarded, because an exception must not travel through Qt's event
 * code.
 */
#include "ui/tables/SCCellTextEditor.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/text/formats/SVAttributedString.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/convert/SCAttributedConversion.h"
#include "ui/fields/SCMenuUtilities.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/tables/SCCellSpellingHighlighter.h"
#include "ui/tables/SCCellTextConversion.h"
#include "ui/tables/SCTextCellMenuDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr char kEditorPerformCommand[] = "performCommand";
constexpr char kEditorUndo[] = "undo";
constexpr char kEditorRedo[] = "redo";

// The Format menu's character styles that a cell does not have: disabled while a cell edits.
constexpr std::array kForeignStyleIDs{1900, 1901, 1902, 1904, 1905, 1907, 1908, 5012};

bool IsForeignCellStyle(int id)
{
    return std::find(kForeignStyleIDs.begin(), kForeignStyleIDs.end(), id) != kForeignStyleIDs.end();
}

// The editor's text as formatted text, block by block, blocks joined by line feeds. A piece
// without a font of its own is given the editor's family (so that its bold and italic read) and
// its range is noted in defaulted.
SCFormattedText EditorDocumentText(const QTextDocument& document, const QString& family,
                                   std::vector<std::pair<int, int>>& defaulted)
{
    SCFormattedText text;
    // Offsets count in the joined text, line feeds included: with blocks "ab" and "cd", the second
    // piece starts at 3, and if it has no font the range noted is 3 to 5.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.text += QLatin1Char('\n');
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid())
                continue;
            QString part = piece.text();
            // A soft line break within a block is one character, as is the line feed replacing it,
            // so the lengths and offsets stay right.
            part.replace(QChar::LineSeparator, QLatin1Char('\n'));
            const auto start = static_cast<int>(text.text.size());
            text.text += part;
            QTextCharFormat format = piece.charFormat();
            if (!format.hasProperty(QTextFormat::FontFamilies) && !format.hasProperty(QTextFormat::FontFamily)) {
                format.setFontFamilies({family});
                defaulted.emplace_back(start, start + static_cast<int>(part.size()));
            }
            text.SetFormat(start, static_cast<int>(part.size()), format);
        }
    }
    return text;
}

} // namespace

SCCellTextEditor::SCCellTextEditor(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setUndoRedoEnabled(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    // Gives the style commands an entry that starts as off; MarkStyles turns on the ones the cell
    // already has.
    for (const auto& command : SCTextCellMenuDelegate::kStyleCommands)
        mStates[command.tag] = false;
    // The document becomes the highlighter's parent and deletes it, so no pointer is kept here.
    new SCCellSpellingHighlighter(document());
}

SCCellTextEditor::~SCCellTextEditor() = default;

// Runs the body and logs whatever it throws. The body hands its result out through captured
// variables, so a caller must give them a value that also holds when the body stops halfway, as
// PerformAction does with done.
void SCCellTextEditor::Guarded(const char* what, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(what, error.what());
    } catch (...) {
        SVErrorHandler().LogError(what, "unknown failure");
    }
}

void SCCellTextEditor::SetCellText(const SVAttributedString& text)
{
    // Set before the conversion, so the cell counts as loaded even if a later step throws.
    mLoaded = true;
    const SCFormattedText formatted = sv::ui::tables::ToEditorText(text);
    QTextDocument* doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const QTextLayout::FormatRange& segment : formatted.Segments()) {
        QTextCharFormat format = segment.format;
        // The cell's own size stays the table's: every character is drawn at the editor's size.
        format.clearProperty(QTextFormat::FontPointSize);
        format.clearProperty(QTextFormat::FontPixelSize);
        cursor.insertText(formatted.text.mid(segment.start, segment.length), format);
    }
    cursor.endEditBlock();
    // Without this, Undo could take the loaded text out again and leave the writer with an empty
    // cell.
    doc->clearUndoRedoStacks();
    QTextCursor selection(doc);
    if (text.GetText() != "\r")
        selection.select(QTextCursor::Document);
    setTextCursor(selection);
}

// Undoes the family that EditorDocumentText lent to pieces without a font: a run that starts
// inside a noted range loses its font but keeps its styles. The Devanagari companion font is
// exempt, because ToEditedCellText put it there on purpose and the letters need it.
SVAttributedString SCCellTextEditor::GetCellText() const
{
    std::vector<std::pair<int, int>> defaulted;
    SVAttributedString text =
        sv::ui::tables::ToEditedCellText(EditorDocumentText(*document(), font().family(), defaulted));
    // Text typed without a font of its own carries only its styles: the cell keeps its font.
    std::vector<SVAttributeRun> runs = text.GetRuns();
    for (SVAttributeRun& run : runs) {
        for (const auto& [from, to] : defaulted) {
            if (from <= run.range.start && run.range.start < to && run.desc.GetName() != "Sans Devanagari Scrivora")
                run.desc.SetFontValid(false);
        }
    }
    text.SetRuns(runs);
    return text;
}

// A tag without an entry reads as off; the lookup adds nothing to the map.
bool SCCellTextEditor::IsStyleOn(int tag) const
{
    const auto found = mStates.find(tag);
    return found != mStates.end() && found->second;
}

void SCCellTextEditor::MarkStyles(std::uint64_t bits)
{
    for (const auto& command : SCTextCellMenuDelegate::kStyleCommands) {
        // Commands with bit 0 have no style of their own to mark. With bits 5, the commands of
        // bits 1 and 4 go on and the others keep their state.
        if (command.bit != 0 && (bits & command.bit) != 0)
            mStates[command.tag] = true;
    }
}

// The format holds just the one property being changed, so merging it leaves the font, colour and
// other styles of the text alone. Turning a style off sets its plain value explicitly, since a
// property left out of the format would change nothing.
void SCCellTextEditor::ApplyStyle(int tag, bool on, QTextCursor& cursor)
{
    QTextCharFormat format;
    switch (tag) {
    case SCTextCellMenuDelegate::kBold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case SCTextCellMenuDelegate::kItalic:
        format.setFontItalic(on);
        break;
    case SCTextCellMenuDelegate::kUnderline:
        format.setFontUnderline(on);
        break;
    case SCTextCellMenuDelegate::kStrikeOut:
        format.setFontStrikeOut(on);
        break;
    case SCTextCellMenuDelegate::kAllCaps:
        // Capitals are a change of the text and not a format, so with nothing selected there is
        // nothing to do here; keyPressEvent upper-cases what is typed later.
        if (cursor.hasSelection())
            ChangeCase(cursor, on);
        return;
    default:
        return;
    }
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
}

// Works in two passes: it collects the selected pieces with their formats, then replaces them from
// front to back. Changing case can change the length, so shift carries the growth on to later
// positions. With "aß" at 0 and "b" at 2 in different formats, upper-casing makes "ASS", shift
// becomes 1, and "b" is replaced at 3; the selection 0 to 3 ends as 0 to 4.
void SCCellTextEditor::ChangeCase(QTextCursor& cursor, bool upper)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The formatted pieces of the selection first: replacing one changes the fragments.
    struct Piece {
        int start;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            // Cuts the fragment to the selection: for a selection of 3 to 8 and a fragment
            // covering 5 to 15, the piece is 5 to 8. A fragment outside it gives from >= to and is
            // passed over.
            const int from = std::max(start, piece.position());
            const int to = std::min(end, piece.position() + piece.length());
            if (from < to)
                pieces.push_back({from, piece.text().mid(from - piece.position(), to - from), piece.charFormat()});
        }
    }
    QTextCursor edit(document());
    // The edit block makes all replacements one step for Undo.
    edit.beginEditBlock();
    int shift = 0;
    for (const Piece& piece : pieces) {
        const QString changed = upper ? piece.text.toUpper() : piece.text.toLower();
        edit.setPosition(piece.start + shift);
        edit.setPosition(piece.start + shift + static_cast<int>(piece.text.size()), QTextCursor::KeepAnchor);
        edit.insertText(changed, piece.format);
        shift += static_cast<int>(changed.size() - piece.text.size());
    }
    edit.endEditBlock();
    // The replacements have moved the caller's cursor, so its selection is rebuilt from the
    // offsets read at the start.
    cursor.setPosition(start);
    cursor.setPosition(end + shift, QTextCursor::KeepAnchor);
}

// Turns over the state of one style, or for Clear Styles turns off those that are on. Tags that
// are not style tags are ignored, which matters because the tag may come straight from a menu
// action's data. The state is the editor's own and is not read from the selection: bold text
// selected while Bold is off is made bold again by the first call.
void SCCellTextEditor::SetStyle(int tag)
{
    Guarded("Cell style", [&] {
        if (!SCTextCellMenuDelegate::IsStyleTag(tag))
            return;
        QTextCursor cursor = textCursor();
        if (tag == SCTextCellMenuDelegate::kClearStyles) {
            for (const auto& command : SCTextCellMenuDelegate::kStyleCommands) {
                if (command.bit != 0 && IsStyleOn(command.tag)) {
                    mStates[command.tag] = false;
                    ApplyStyle(command.tag, false, cursor);
                }
            }
        } else {
            const bool on = !IsStyleOn(tag);
            mStates[tag] = on;
            ApplyStyle(tag, on, cursor);
        }
        // textCursor() hands out a copy, so a selection rebuilt by ChangeCase shows in the editor
        // only once it is set back.
        setTextCursor(cursor);
    });
}

// The caller owns the menu and must delete it. Actions of the style sub-menu carry their tag as
// data, which the connection passes to SetStyle.
QMenu* SCCellTextEditor::CreateCellContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    SCTextCellMenuDelegate::BuildCellStyleMenu(menu, *this);
    if (QMenu* styles = SCTextCellMenuDelegate::FindStyleMenu(menu)) {
        connect(styles, &QMenu::triggered, this, [this](QAction* action) { SetStyle(action->data().toInt()); });
    }
    return menu;
}

void SCCellTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    Guarded("Cell context menu", [&] {
        // exec returns when the menu closes, so the menu lives as long as it is shown and is
        // deleted afterwards, also when something throws.
        const std::unique_ptr<QMenu> menu(CreateCellContextMenu());
        menu->exec(event->globalPos());
    });
    // Outside Guarded, so that the event is taken here even if building the menu failed.
    event->accept();
}

// Style shortcuts are tried first and do not reach QTextEdit. Other keys go to the base class, and
// the text it inserted is then found by comparing the caret with the place where the selection
// began.
void SCCellTextEditor::keyPressEvent(QKeyEvent* event)
{
    Guarded("Cell key", [&] {
        const QKeySequence pressed(event->keyCombination());
        for (const auto& command : SCTextCellMenuDelegate::kStyleCommands) {
            if (pressed == QKeySequence(QString::fromLatin1(command.keys))) {
                SetStyle(command.tag);
                event->accept();
                return;
            }
        }
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // Typing replaces the selection, so new text begins at its start: with 2 to 5 selected,
        // typing "x" leaves the caret at 3 and the typed range is 2 to 3.
        const int before = textCursor().selectionStart();
        QTextEdit::keyPressEvent(event);
        if (!printable)
            return;
        const int after = textCursor().position();
        if (after <= before)
            return;
        // The characters just typed take every style that is on.
        QTextCursor typedRange(document());
        typedRange.setPosition(before);
        typedRange.setPosition(after, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        bool any = false;
        if (IsStyleOn(SCTextCellMenuDelegate::kBold))
            format.setFontWeight(QFont::Bold), any = true;
        if (IsStyleOn(SCTextCellMenuDelegate::kItalic))
            format.setFontItalic(true), any = true;
        if (IsStyleOn(SCTextCellMenuDelegate::kUnderline))
            format.setFontUnderline(true), any = true;
        if (IsStyleOn(SCTextCellMenuDelegate::kStrikeOut))
            format.setFontStrikeOut(true), any = true;
        if (any)
            typedRange.mergeCharFormat(format);
        // Text that is already in capitals is left alone, which spares the document a needless
        // edit.
        if (IsStyleOn(SCTextCellMenuDelegate::kAllCaps) && typedRange.selectedText() != typedRange.selectedText().toUpper()) {
            ChangeCase(typedRange, true);
            QTextCursor caret = textCursor();
            // Upper-casing may lengthen the text ("ß" becomes "SS"), so the caret is put after the
            // changed range.
            caret.setPosition(typedRange.selectionEnd());
            setTextCursor(caret);
        }
    });
}

bool SCCellTextEditor::RespondsToAction(std::string_view action) const
{
    return action == kEditorPerformCommand || action == kEditorUndo || action == kEditorRedo;
}

// The search starts at the parent widget and not at the editor, which would otherwise find itself
// and hand the command round in a circle. Null without a menu bar road or a parent.
SCResponder* SCCellTextEditor::NextTarget(std::string_view action) const
{
    SCCommandRoad* road = sv::ui::menus::GetMenuBarRoad(SCMenuUtilities::MainMenu());
    return road && parentWidget() ? road->GetTarget(action, parentWidget()) : nullptr;
}

// Undo and redo arrive as actions with their own names, other commands by the sender's number. The
// result says whether the command was run, by the editor or by a responder behind it.
bool SCCellTextEditor::PerformAction(std::string_view action, SVCommandUIObject& sender)
{
    bool done = false;
    Guarded("Cell command", [&] {
        if (action == kEditorUndo) {
            undo();
            done = true;
            return;
        }
        if (action == kEditorRedo) {
            redo();
            done = true;
            return;
        }
        const int id = sender.GetCommandID();
        if (SCTextCellMenuDelegate::IsStyleTag(id)) {
            SetStyle(id);
            done = true;
        } else if (id == kCutCommand) {
            cut();
            done = true;
        } else if (id == kCopyCommand) {
            copy();
            done = true;
        } else if (id == kPasteCommand) {
            paste();
            done = true;
        } else if (id == kSelectAllCommand) {
            selectAll();
            // The foreign styles stop here with false instead of going on, so they do not reach
            // the responders behind the editor.
            done = true;
        } else if (!IsForeignCellStyle(id)) {
            SCResponder* next = NextTarget(action);
            done = next && next->PerformAction(action, sender);
        }
    });
    return done;
}

// The numbers listed as own must match the cases of UpdateCommand: a command left out here is
// answered by the responders behind the editor, and one missing there falls to the default and is
// disabled.
bool SCCellTextEditor::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    const bool own = SCTextCellMenuDelegate::IsStyleTag(id) || IsForeignCellStyle(id) || id == kCutCommand ||
                     id == kCopyCommand || id == kPasteCommand || id == kSelectAllCommand || id == kUndoCommand ||
                     id == kRedoCommand;
    if (own)
        return SCResponder::ValidateUserInterfaceItem(item);
    // A command the editor does not run: the responders behind it decide.
    SCResponder* next = NextTarget(kEditorPerformCommand);
    return next && next->ValidateUserInterfaceItem(item);
}

void SCCellTextEditor::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    if (SCTextCellMenuDelegate::IsStyleTag(id)) {
        item.SetEnabled(true);
        // Clear Styles is an action without a state, so it gets no check mark.
        if (id != SCTextCellMenuDelegate::kClearStyles)
            item.SetChecked(IsStyleOn(id));
        return;
    }
    const bool selected = textCursor().hasSelection();
    switch (id) {
    case kCutCommand:
    case kCopyCommand:
        item.SetEnabled(selected);
        return;
    case kPasteCommand: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        item.SetEnabled(data && canInsertFromMimeData(data));
        return;
    }
    case kSelectAllCommand:
        item.SetEnabled(!document()->isEmpty());
        return;
    case kUndoCommand:
        item.SetEnabled(document()->isUndoAvailable());
        return;
    case kRedoCommand:
        item.SetEnabled(document()->isRedoAvailable());
        return;
    // The foreign character styles end here and are greyed out.
    default:
        item.SetEnabled(false);
        return;
    }
}
