/*
 * Implements a text view that handles its own keys, mouse clicks and context menu for editing a
 * note body. Keys pass through event, which claims them from application shortcuts, and then
 * PreProcessKeyDown; menu choices pass through RunMenuCommand. Both end in the same ApplyStyle,
 * Cut, Copy and Paste, so a key and its menu entry behave alike. The table kStyleCommands drives
 * key matching, menu building and style lookup. The text can be absent, so the methods that use it
 * test it first.
 */
#include "ui/fields/SCNoteBodyEditor.h"

#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/textpanes/SCGalleyTextPP.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <string>

namespace {

namespace range = sv::textinterface::range;

constexpr char kCommandName[] = "name noteBody";
constexpr char kCutTitle[] = "Cut";
constexpr char kCopyTitle[] = "Copy";
constexpr char kPasteTitle[] = "Paste";
constexpr char kStyleTitle[] = "Style";
constexpr int kStyleMenuTag = 5002;
// The bits of the five styles in kStyleCommands together. PlainTypingStyle uses it as its mask, so
// a style added to the table has to be added here too.
constexpr std::uint64_t kAllStyleBits = 1 | 2 | 4 | 2048 | 0x8000;
// An address is looked for this far either side of a click.
constexpr int kAddressReach = 2048;
// The space around the text inside the editor, as the popover lays the body out.
constexpr int kInset = 2;

// One opener is shared by all editors. It is made on first use, and SetLinkOpener replaces it
// through the returned reference.
SCNoteBodyEditor::LinkOpener& Opener() {
    static SCNoteBodyEditor::LinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

SVContextMenuItem::Ptr Item(const std::string& title, int tag, bool enabled, bool checked = false) {
    return std::make_shared<SVContextMenuItem>(title, tag, enabled, checked, kCommandName, std::string());
}

SVContextMenuItem::Ptr Separator() {
    return std::make_shared<SVContextMenuItem>(std::string(SVContextMenuItem::kSeparatorTitle), 0, false, false,
                                               SVContextMenuItem::kSeparatorName, std::string());
}

// URLs count as text here because Paste turns a link into its address before it pastes.
bool ClipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasText() || data->hasFormat(QStringLiteral("text/rtf")) ||
                    data->hasFormat(QStringLiteral("application/rtf")) || data->hasUrls());
}

// Serves both CaretLineHasText and AddressAt, so a character added here changes what counts as an
// empty line and also where an address ends.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029; }

} // namespace

SCNoteBodyEditor::SCNoteBodyEditor(QWidget* parent) : SCGalleyTextView(parent) {}

void SCNoteBodyEditor::SetPlaceholder(const QString& text) {
    mPlaceholder = text;
    update();
}

// A missing text counts as an empty one; an empty placeholder is not shown at all.
bool SCNoteBodyEditor::IsPlaceholderShown() const {
    const SVGalleyText* text = GetGalleyText();
    return !mPlaceholder.isEmpty() && (!text || text->GetTextSize() == 0);
}

bool SCNoteBodyEditor::IsStyleOn(int tag) const {
    const SVGalleyText* text = GetGalleyText();
    // Clear Styles has no bit of its own, so its menu entry is never checked.
    if (!text || tag == kClearStyles)
        return false;
    for (const StyleCommand& command : kStyleCommands)
        if (command.tag == tag)
            return (text->GetFontDesc(range::SELECTION).GetStyle() & command.bit) != 0;
    return false;
}

void SCNoteBodyEditor::ApplyStyle(int tag) {
    // A tag outside the table changes nothing.
    for (const StyleCommand& command : kStyleCommands)
        if (command.tag == tag) {
            // One undo step of the text's own: the characters keep their case under ALL CAPS.
            SetStyle(tag);
            update();
            return;
        }
}

void SCNoteBodyEditor::Cut() { RunPaneCommand(kCutCommand); }

void SCNoteBodyEditor::Copy() { RunPaneCommand(kCopyCommand); }

void SCNoteBodyEditor::Paste() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!data || !GetGalleyText())
        return;
    // A link pastes as its address.
    if (!data->hasFormat(QStringLiteral("text/plain")) && data->hasUrls() && !data->urls().isEmpty()) {
        clipboard->setText(data->urls().front().toString());
        // setText replaces the clipboard's data, so the earlier pointer must not be used again and
        // the data is fetched anew.
        data = clipboard->mimeData();
    }
    const QString plain = data->hasText() ? data->text() : QString();
    // With "one" and "two" on two clipboard lines and the caret after "abc", a paragraph break
    // goes in first, so that "one" does not join "abc". On a blank line, or for a single-line
    // paste, no break is added.
    const bool severalLines = plain.contains(QLatin1Char('\n')) || plain.contains(QLatin1Char('\r'));
    if (severalLines && CaretLineHasText())
        InsertParagraphBreak();
    RunPaneCommand(kPasteCommand);
    update();
}

bool SCNoteBodyEditor::CaretLineHasText() const {
    const SVGalleyText* text = GetGalleyText();
    if (!text)
        return false;
    // The paragraph is the one that holds the selection's start. Its own line break may lie in the
    // range, which does no harm because IsBlank covers breaks.
    const SVGenericRange<int> selection = text->GetRange(range::SELECTION);
    const SVGenericRange<int> line = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(selection.start)));
    for (int at = line.start; at < line.end; ++at)
        if (!IsBlank(text->GetCharacterAt(at)))
            return true;
    return false;
}

QString SCNoteBodyEditor::AddressAt(int offset) const {
    const SVGalleyText* text = GetGalleyText();
    if (!text || offset < 0 || offset > text->GetTextSize())
        return {};
    // Walks outwards from the offset to the nearest blank on each side. In "see abc now" offset 5
    // moves start to 4 and end to 7, which gives "abc". The reach keeps a click in a long unbroken
    // run from copying more than 4096 characters. An offset at the very end of the text is allowed
    // and finds what lies to its left.
    int start = offset;
    while (start > 0 && offset - start < kAddressReach && !IsBlank(text->GetCharacterAt(start - 1)))
        --start;
    int end = offset;
    while (end < text->GetTextSize() && end - offset < kAddressReach && !IsBlank(text->GetCharacterAt(end)))
        ++end;
    if (start == end)
        return {};
    return QString::fromStdString(text->GetText(SVRangeSpec(start, end), 0, 0, 0, 0));
}

bool SCNoteBodyEditor::OpenAddress(const QString& address) const {
    // Strict mode makes malformed text an invalid URL instead of repairing it, and empty text is
    // invalid too, so a click on a blank opens nothing.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto")))
        return false;
    // A web address needs a host; a mailto address has none, so it is exempt.
    if ((scheme != QLatin1String("mailto")) && url.host().isEmpty())
        return false;
    if (Opener())
        Opener()(url);
    return true;
}

void SCNoteBodyEditor::SetLinkOpener(LinkOpener opener) {
    // An empty opener brings the desktop's default back, so the shared one stays callable.
    Opener() = opener ? std::move(opener) : LinkOpener([](const QUrl& url) { QDesktopServices::openUrl(url); });
}

int SCNoteBodyEditor::StyleTagForKey(const QKeyEvent& event) {
    // Masking drops flags such as the keypad's, which would otherwise make the comparison with the
    // table's key sequences fail.
    const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const QKeySequence pressed(static_cast<int>(mods) | event.key());
    for (const StyleCommand& command : kStyleCommands)
        if (QKeySequence(QString::fromLatin1(command.keys)) == pressed)
            return command.tag;
    return 0;
}

void SCNoteBodyEditor::PlainTypingStyle() {
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    const SVGenericRange<int> selection = text->GetRange(range::SELECTION);
    // With characters selected the call below would restyle them, so just a caret is accepted.
    if (selection.start != selection.end)
        return;
    // Style 0 with all five bits marked valid asks for each of them to be off. No font, size or
    // colour is set in it.
    SVFontDesc plain;
    plain.SetStyle(0);
    plain.SetValidStyles(kAllStyleBits);
    text->SetFontDesc(plain, range::SELECTION, true, true);
}

void SCNoteBodyEditor::MoveFocus(bool forward) {
    // The focus chain is a ring, so the walk ends at the latest when it is back at this editor;
    // the focus then stays where it is. A widget qualifies when it accepts Tab, is enabled and
    // would be visible within the window.
    QWidget* next = this;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next && next != this &&
             !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(window())));
    if (next && next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Returning true means the key has been dealt with; false leaves it to the text view. The
// modifiers are masked as in StyleTagForKey, so the keypad's Enter works like Return.
bool SCNoteBodyEditor::PreProcessKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event.key();
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && mods == Qt::NoModifier) ||
        (key == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
        // Forward just for a plain Tab. Shift+Tab can arrive as Backtab or as Tab with Shift, and
        // both go back.
        MoveFocus(key == Qt::Key_Tab && mods == Qt::NoModifier);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
        InsertParagraphBreak();
        // Comes after the break, so that the plain style applies to the caret on the new line and
        // not to the end of the old one.
        PlainTypingStyle();
        return true;
    }
    // Ctrl+Shift+X is Strikeout and is caught here; the Cut test further down needs Ctrl alone.
    if (const int tag = StyleTagForKey(event)) {
        ApplyStyle(tag);
        return true;
    }
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo)) {
        // The editor's own steps; the popover hands the keys to the script once it has none.
        SVGalleyText* text = GetGalleyText();
        SVUndoMgr* steps = text ? text->GetUndoMgr() : nullptr;
        const bool redo = event.matches(QKeySequence::Redo);
        if (steps && (redo ? steps->CanRedo() : steps->CanUndo())) {
            redo ? steps->Redo() : steps->Undo();
            update();
        }
        // The key is used up even when no step was left, so the text view does not see it.
        return true;
    }
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_X:
            Cut();
            return true;
        case Qt::Key_C:
            Copy();
            return true;
        case Qt::Key_V:
            Paste();
            return true;
        default:
            break;
        }
    }
    return false;
}

bool SCNoteBodyEditor::event(QEvent* event) {
    // No menu bar reaches the popup: its keys are the editor's.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of triggering a shortcut. The keys accepted here have to match those PreProcessKeyDown
        // handles: a key missing here could be taken by a shortcut with the same sequence, such as
        // one on Ctrl+B.
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        const bool editing = mods == Qt::ControlModifier &&
                             (key->key() == Qt::Key_X || key->key() == Qt::Key_C || key->key() == Qt::Key_V);
        if (StyleTagForKey(*key) != 0 || editing || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::Redo)) {
            event->accept();
            return true;
        }
    }
    return SCGalleyTextView::event(event);
}

void SCNoteBodyEditor::paintEvent(QPaintEvent* event) {
    // The text view paints first, or it would cover the placeholder.
    SCGalleyTextView::paintEvent(event);
    if (!IsPlaceholderShown())
        return;
    QPainter painter(this);
    painter.setPen(QColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey));
    painter.setFont(font());
    painter.drawText(rect().adjusted(kInset + 2, kInset, -kInset, -kInset), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     mPlaceholder);
}

void SCNoteBodyEditor::mousePressEvent(QMouseEvent* event) {
    // The right button does not reach the text view's own press handling; ShowContextMenu decides
    // what happens to the selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        setFocus(Qt::MouseFocusReason);
        ShowContextMenu(event->position().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // When no address opens, the Ctrl+click carries on as an ordinary click.
        if (OpenAddress(AddressAt(OffsetAtViewPoint(event->position().toPoint())))) {
            event->accept();
            return;
        }
    }
    SCGalleyTextView::mousePressEvent(event);
}

void SCNoteBodyEditor::ShowContextMenu(const QPoint& point) {
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return;
    // A click outside the selection selects the word there first.
    const int offset = OffsetAtViewPoint(point);
    SVGenericRange<int> selection = text->GetRange(range::SELECTION);
    // Both ends count as inside: with 5 to 9 selected, offsets 5 and 9 keep the selection and 10
    // selects the word there. A bare caret gives way to the word under the click, and a negative
    // offset changes nothing.
    if (offset >= 0 && (offset < selection.start || offset > selection.end || selection.start == selection.end)) {
        text->SetSelection(SVWordRangeSpec(SVRangeSpec(offset)), true);
        // Read again, because the enabled entries below depend on the new selection.
        selection = text->GetRange(range::SELECTION);
        update();
    }
    const bool selected = selection.start != selection.end;
    // Read-only text still allows Copy, so that entry asks for a selection alone.
    const bool editable = isEnabled() && !text->IsReadOnly();
    SVContextMenuItem::List items{Item(kCutTitle, kCutCommand, selected && editable),
                                  Item(kCopyTitle, kCopyCommand, selected),
                                  Item(kPasteTitle, kPasteCommand, editable && ClipboardHoldsText()), Separator()};
    SVContextMenuItem::List styles;
    for (const StyleCommand& command : kStyleCommands) {
        if (command.tag == kClearStyles)
            styles.push_back(Separator());
        styles.push_back(Item(command.title, command.tag, editable, IsStyleOn(command.tag)));
    }
    auto style = Item(kStyleTitle, kStyleMenuTag, true);
    style->SetChildren(std::move(styles));
    items.push_back(style);
    // One word (no space in the selection): its spelling entries, Ignore left out.
    const std::string chosen = text->GetText(range::SELECTION, 0, 0, 0, 0);
    SCGalleyTextPP* pane = GetDisplayPane();
    if (pane && chosen.find(' ') == std::string::npos) {
        SVContextMenuItem::List spelling = pane->BuildSpellingMenu(text);
        // One separator divides the spelling entries from the rest. It is added before the first
        // entry kept, unless that entry is a separator itself, so a list holding nothing but
        // Ignore adds nothing.
        bool first = true;
        for (SVContextMenuItem::Ptr& entry : spelling) {
            if (!entry || entry->GetCommandID() == kIgnoreCommand)
                continue;
            if (first && !entry->IsSeparator())
                items.push_back(Separator());
            first = false;
            items.push_back(entry->GetName() == SVContextMenuItem::kSeparatorName ? Separator() : entry);
        }
    }
    // The menu is placed in window coordinates, while the click came in the editor's own.
    const QPoint at = window() ? mapTo(window(), point) : point;
    SVContextMenu menu;
    const SVContextMenuItem picked = menu.Track(SVGenericPoint<int>(at.x(), at.y()), items);
    if (picked.IsValid() && !picked.IsSeparator())
        RunMenuCommand(picked.GetCommandID());
}

void SCNoteBodyEditor::RunMenuCommand(int tag) {
    // Styles are matched through the table first. Cut, Copy and Paste then go through their own
    // methods, since a paste sent straight to the pane would miss the handling of links and of
    // several lines.
    for (const StyleCommand& command : kStyleCommands)
        if (command.tag == tag) {
            ApplyStyle(tag);
            return;
        }
    switch (tag) {
    case kCutCommand:
        Cut();
        return;
    case kCopyCommand:
        Copy();
        return;
    case kPasteCommand:
        Paste();
        return;
    default:
        // The spelling entries are the pane's own commands.
        RunPaneCommand(tag);
        update();
    }
}
