// The keystroke road of the text view: key equivalents before the menus, text macros, the view's
// own shortcuts, the editing keys, typed text and the input method's compositions.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/events/SVKey.h"
#include "core/services/events/SVMouseListener.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/events/SCEventConverter.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCGalleyTextViewInternal.h"
#include "ui/textview/SCGalleyUtils.h"
#include "ui/textview/SCLinuxKeyTable.h"

#include <QAction>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

namespace {

// The element type of parentheticals.
constexpr int kParentheticalElement = 5;

constexpr unsigned long kFunctionKeyFlag = 0x800000;
constexpr Qt::KeyboardModifiers kKeyEquivalentModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool MimicsWord()
{
    bool mimics = true;
    SVPreferences().GetBool(sv::prefs::kNavigationKeysMimicWord, mimics);
    return mimics;
}

// The characters of the key without the modifiers other than Shift: the letter of Ctrl+A ("a",
// "A" with Shift), the character of a printable key, else the event's text.
std::string CharactersIgnoringModifiers(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (key - Qt::Key_A));
        return std::string(1, (event.modifiers() & Qt::ShiftModifier) ? static_cast<char>(letter - 'a' + 'A') : letter);
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return std::string(1, static_cast<char>(key));
    return event.text().toStdString();
}

// The named key of a function key or Tab that the key equivalents handle; none for others.
std::optional<SVKey> KeyEquivalentKey(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F4)
        return SVKey(static_cast<std::uint32_t>(SVKey::kF1 + (qtKey - Qt::Key_F1)));
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return SVKey(SVKey::kTab);
    return std::nullopt;
}

bool IsNavigationKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// Alt with the access letter of a menu of the window's menu bar opens that menu: the text never
// takes the key.
bool OpensMenuOfMenuBar(const QWidget& view, const QKeyEvent& event)
{
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::AltModifier)
        return false;
    const auto* window = qobject_cast<const QMainWindow*>(view.window());
    const auto* bar = window ? qobject_cast<const QMenuBar*>(window->menuWidget()) : nullptr;
    if (!bar)
        return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(event.key())));
    for (const QAction* menu : bar->actions()) {
        if (menu->isVisible() && QKeySequence::mnemonic(menu->text()) == pressed)
            return true;
    }
    return false;
}

} // namespace

bool SCGalleyTextView::HandleShortcutOverride(QKeyEvent* event)
{
    if (!mPane || !mPane->HasText() || OpensMenuOfMenuBar(*this, *event))
        return false;
    // Alt with a digit (or the shifted key above it) asks for the text macro of the digit first.
    const PaneSwap swap(*this);
    const KeyRepaint repaint(*this);
    if (!PerformMacro(*event) && !PerformKeyEquivalent(*event))
        return false;
    // The key was the pane's: the key press Qt sends after the override is not typed again.
    mSwallowNextKeyPress = true;
    return true;
}

bool SCGalleyTextView::PerformKeyEquivalent(const QKeyEvent& event)
{
    LockDisplay();
    const Qt::KeyboardModifiers held = event.modifiers() & kKeyEquivalentModifiers;
    const unsigned long flags = SCLinuxKeyTable::ToPaneFlags(held);
    const int qtKey = event.key();
    if (const std::optional<SVKey> named = KeyEquivalentKey(qtKey)) {
        const bool function = named->IsFunctionKey();
        // Shift+Tab is the back tab of the editing keys.
        const bool backtab = qtKey == Qt::Key_Backtab && held == Qt::ShiftModifier;
        if (function && held == Qt::NoModifier)
            return mPane->HandleKeyDown(*named, kFunctionKeyFlag);
        if (held != Qt::NoModifier && !backtab) {
            if (mPane->HandleControlTab(*named, flags))
                return true;
        } else if (!function) {
            return backtab ? false : HandleTabFromToolbarToScript();
        }
    } else if (held == Qt::NoModifier || held == Qt::ShiftModifier || held == Qt::KeypadModifier) {
        // Unmodified keys (and Shift alone: typed capitals) go on to the key press.
        return false;
    }
    if (IsNavigationKey(qtKey) || SCEventConverter::IsModifierKey(qtKey))
        return false;
    // Ctrl, Alt or Meta with a key: the pane's shortcuts (the text macros among them).
    if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const std::string characters = CharactersIgnoringModifiers(event);
    if (characters.empty())
        return false;
    SVKey key(characters);
    key.SetPlatformKeyCode(SCGalleyTextPP::kCommandKeyCode);
    return mPane->HandleKeyDown(key, flags);
}

bool SCGalleyTextView::PerformMacro(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
        return false;
    const QString text = event.text();
    if (text.size() != 1 || event.key() == Qt::Key_Delete)
        return false;
    std::string digit = text.toStdString();
    if (!(digit[0] >= '0' && digit[0] <= '9')) {
        // A shifted key of the digit row gives the digit under it.
        const SVKey typed(digit);
        digit = SCEventConverter::UnshiftedText(typed, mods, event.nativeScanCode());
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9')
            return false;
    }
    QKeyEvent macro(event.type(), Qt::Key_0 + (digit[0] - '0'), mods, event.nativeScanCode(),
                    event.nativeVirtualKey(), event.nativeModifiers(), QString::fromStdString(digit),
                    event.isAutoRepeat(), static_cast<quint16>(event.count()));
    return PerformKeyEquivalent(macro);
}

void SCGalleyTextView::ClearStuckMouse()
{
    if (!mMouseDownInView)
        return;
    // The text's listener saw the press once the gesture began selecting: it learns that no
    // release will come.
    if (mIsSelecting)
        if (SVGalleyText* text = GetGalleyText())
            if (const std::shared_ptr<SVMouseListener> listener = text->GetMouseListener())
                listener->MouseCancelled();
    mMouseDownInView = false;
    mIsSelecting = false;
    mDragSelectTimer.stop();
}

bool SCGalleyTextView::HandleTabFromToolbarToScript()
{
    if (!mController || !mController->IsFocusOnLastToolbarItem())
        return false;
    if (mPane)
        mPane->Focus();
    return true;
}

void SCGalleyTextView::keyPressEvent(QKeyEvent* event)
{
    Guarded("Typing", true, [this, event] { KeyDown(event); });
    event->accept();
}

void SCGalleyTextView::keyReleaseEvent(QKeyEvent* event)
{
    Guarded("Key release", false, [event] { SCEventConverter::NoteKeyTransition(*event); });
    QWidget::keyReleaseEvent(event);
}

void SCGalleyTextView::KeyDown(QKeyEvent* event)
{
    ForgetValidationHandler();
    // A press whose release never came (a modal alert opened during it) drops no key once no
    // button is held.
    if (mMouseDownInView && QGuiApplication::mouseButtons() == Qt::NoButton)
        ClearStuckMouse();
    if (mMouseDownInView || !mPane || !mPane->HasText())
        return;
    if (!window()->isActiveWindow())
        SVLogStream::Log("Keying down in non-key window.");
    if (!hasFocus())
        SVLogStream::Log("Keying down in non-focused view.");
    SCEventConverter::NoteKeyTransition(*event);
    const PaneSwap swap(*this);
    const KeyRepaint repaint(*this);
    if (PerformMacro(*event) || PreProcessKeyDown(*event))
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool command = (mods & Qt::ControlModifier) != 0;
    const int qtKey = event->key();
    if (command && MimicsWord() && (qtKey == Qt::Key_Home || qtKey == Qt::Key_End)) {
        const unsigned long flags = SCLinuxKeyTable::ToPaneFlags(mods & (Qt::ControlModifier | Qt::ShiftModifier));
        if (qtKey == Qt::Key_Home)
            ScrollToBeginningOfDocument(flags);
        else
            ScrollToEndOfDocument(flags);
        return;
    }
    const bool all = command && (mods & Qt::ShiftModifier) && (mods & Qt::AltModifier);
    if (all && mController) {
        if (qtKey == Qt::Key_H) {
            mController->ToggleHorizontalScrollLock();
            return;
        }
    } else if (command && !all) {
        // The whole key decides, never a character's low byte; the keypad's = is no zoom key.
        // The controller zooms when there is one; a view on its own steps the zoom ladder.
        const bool keypad = (mods & Qt::KeypadModifier) != 0;
        const bool in = qtKey == Qt::Key_Plus || (qtKey == Qt::Key_Equal && !keypad);
        const bool out = qtKey == Qt::Key_Minus && !keypad;
        if (in || out) {
            if (!mController)
                StepZoom(in);
            else if (in)
                mController->ZoomIn();
            else
                mController->ZoomOut();
            return;
        }
        if (qtKey == Qt::Key_Equal)
            return;
    }
    if (!RunKeyTable(*event)) {
        const QString text = event->text();
        if (!text.isEmpty() && text.front().isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier)))
            InsertText(text.toStdString(), std::nullopt);
    }
    if (mController)
        mController->UpdatePlacards();
    NeedsDisplay();
}

bool SCGalleyTextView::RunKeyTable(const QKeyEvent& event)
{
    const std::optional<SCKeyAction> found = SCLinuxKeyTable::Find(event.key(), event.modifiers());
    if (!found)
        return false;
    switch (found->action) {
    case SCTextAction::kInsertTab:
        InsertTab();
        break;
    case SCTextAction::kInsertBacktab:
        InsertBacktab();
        break;
    case SCTextAction::kInsertNewline:
        InsertNewline();
        break;
    case SCTextAction::kInsertLineBreak:
        InsertLineBreak();
        break;
    case SCTextAction::kDeleteBackward:
        DeleteBackward();
        break;
    case SCTextAction::kDeleteForward:
        DeleteForward();
        break;
    case SCTextAction::kDeleteWordBackward:
        DeleteWordBackward();
        break;
    case SCTextAction::kDeleteWordForward:
        DeleteWordForward();
        break;
    case SCTextAction::kMove:
        MoveCaret(found->key, found->flags, false);
        break;
    case SCTextAction::kMoveAndModify:
        MoveCaret(found->key, found->flags, true);
        break;
    case SCTextAction::kScrollPage:
        ScrollPage(found->key.GetCode() == SVKey::kPageDown, false);
        break;
    case SCTextAction::kScrollPageAndModify:
        ScrollPage(found->key.GetCode() == SVKey::kPageDown, true);
        break;
    case SCTextAction::kCancel:
        CancelOperation();
        break;
    }
    return true;
}

void SCGalleyTextView::InsertText(const std::string& text, std::optional<SVGenericRange<int>> replacement)
{
    if (!mPane || !mPane->HasText() || text.empty())
        return;
    const std::unique_ptr<SVTextUpdateGuard> drawing = LockDrawing();
    InsertTextHelper(text, replacement);
    SCGalleyTextPP& pane = *mPane;
    SVAccessibilityNotifier::Tell([&pane, &text](SVAccessibilityNotifier& notifier) { notifier.ReadKeyTyped(pane, text); });
}

void SCGalleyTextView::InsertTextHelper(const std::string& text, std::optional<SVGenericRange<int>> replacement,
                                        bool dictated)
{
    SVGalleyText* galley = GetGalleyText();
    if (!galley)
        return;
    if (!window()->isActiveWindow())
        SVLogStream::Log("Inserting text into non-key window.");
    if (!hasFocus())
        SVLogStream::Log("Inserting text into non-focused control.");
    mPane->DrawCaret(3);
    std::string s = text;
    // A dictated phrase that ends in punctuation is followed by a blank.
    if (const QString phrase = QString::fromStdString(s); dictated && phrase.size() >= 2 && phrase.back().isPunct())
        s += ' ';
    if (s == "\n\n") {
        UnmarkText();
        mPane->HandleKey(SVKey(SVKey::kEnter));
        mPane->DrawCaret(6);
        return;
    }
    const int element = GetCurrentElementType();
    // Inside a parenthetical a dictated phrase starts in lower case.
    if (dictated && element == kParentheticalElement && ShouldProcessSpokenText() && s.size() > 1 && s[0] >= 'A' &&
        s[0] <= 'Z')
        s[0] = static_cast<char>(s[0] - 'A' + 'a');
    // The interim text gives way to the final one (fitted to the text before the interim text),
    // unless it already reads as it ends.
    std::optional<SVGenericRange<int>> interim;
    if (mDictatedRange) {
        const int size = galley->GetTextSize();
        const int start = std::clamp(mDictatedRange->start, 0, size);
        interim = SVGenericRange<int>(start, std::clamp(mDictatedRange->end, start, size), false);
        UnmarkText();
        galley->SetSelection(SVRangeSpec(interim->start, interim->end), false);
    } else if (replacement) {
        galley->SetSelection(SVRangeSpec(replacement->start, replacement->end), false);
    }
    const long location = replacement ? replacement->start : -1;
    const long length = replacement ? replacement->end - replacement->start : 0;
    SCGalleyUtils::AdjustInsertedText(*galley, element, location, length, s, false, dictated);
    if (interim && galley->GetText(SVRangeSpec(interim->start, interim->end), 0, 0, 0, 0) == s) {
        galley->SetSelection(SVRangeSpec(interim->end, interim->end), false);
        mPane->DrawCaret(6);
        return;
    }
    // Text is always a character key: a commit that spells "Tab" inserts the word.
    mPane->HandleKey(SVKey::FromText(s));
    mPane->DrawCaret(6);
}

void SCGalleyTextView::inputMethodEvent(QInputMethodEvent* event)
{
    Guarded("Input method", true, [this, event] {
        SVGalleyText* text = GetGalleyText();
        const QString commit = event->commitString();
        if (text && !commit.isEmpty()) {
            const PaneSwap swap(*this);
            const KeyRepaint repaint(*this);
            std::optional<SVGenericRange<int>> replacement;
            if (event->replacementLength() > 0 || event->replacementStart() != 0) {
                const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
                const int size = text->GetTextSize();
                const int start = std::clamp(selection.start + event->replacementStart(), 0, size);
                const int end = std::clamp(start + std::max(0, event->replacementLength()), start, size);
                replacement = SVGenericRange<int>(start, end, false);
            }
            // The composition's result is one insertion: one key, one step to undo.
            InsertText(commit.toStdString(), replacement);
        }
        // The composition itself stays out of the text: it is drawn over the caret.
        const QRect before = CaretRect().adjusted(0, 0, 400, 0);
        mPreedit = event->preeditString();
        mPreeditCursor = 0;
        for (const QInputMethodEvent::Attribute& attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor)
                mPreeditCursor = attribute.start;
        update(before | CaretRect().adjusted(0, 0, 400, 0));
        NeedsDisplay();
    });
    event->accept();
}

QVariant SCGalleyTextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    SVGalleyText* text = GetGalleyText();
    if (!text)
        return query == Qt::ImEnabled ? QVariant(false) : QVariant();
    try {
        const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
        const SVGenericRange<int> paragraph = text->GetRange(sv::textinterface::range::PARAGRAPH_TEXT);
        switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            const QRect caret = CaretRect();
            return QRectF(caret.adjusted(2, 2, -2, -2));
        }
        case Qt::ImCursorPosition:
            return selection.end - paragraph.start;
        case Qt::ImAnchorPosition:
            return selection.start - paragraph.start;
        case Qt::ImSurroundingText:
            return QString::fromStdString(
                text->GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0));
        case Qt::ImCurrentSelection:
            return QString::fromStdString(text->GetText(SVRangeSpec(selection.start, selection.end), 0, 0, 0, 0));
        case Qt::ImFont:
            return font();
        case Qt::ImHints:
            return static_cast<int>(Qt::ImhMultiLine | Qt::ImhNoPredictiveText);
        default:
            return QWidget::inputMethodQuery(query);
        }
    } catch (const std::exception&) {
        return {};
    }
}
