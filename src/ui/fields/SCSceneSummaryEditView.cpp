/*
 * Hosts a text field inside a QWidget, turning Qt's key, input method, mouse, wheel, focus and
 * paint events into calls on mField. The text is drawn into a backing image that paintEvent copies
 * to the screen, with the preedit text and focus ring painted on top. Gaining the focus begins
 * editing and losing it ends editing, each with a notification. Commands from actions and the
 * context menu meet in executeCommand. The flag mEnabled gates new input, apart from Qt's own
 * enabled state.
 */
#include "ui/fields/SCSceneSummaryEditView.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVClipboardImp.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVGalleyCmdHandler.h"
#include "platform/events/SCEventConverter.h"
#include "platform/events/SCGuardedHandler.h"
#include "platform/views/SCThemeObserver.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCCommandBOOLImp.h"
#include "ui/textview/SCGalleyUtils.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

namespace {

constexpr int kFieldMargin = 5;
// The handler of the menu items that run the command of their id.
constexpr char kPerformCommand[] = "performCommand";
// The text's hit test over ordinary text (not the selection, an embedded object or outside).
constexpr int kOverText = 2;

// Switches the sentence-start capital off while it lives and puts back what it was.
class SentenceStartCapitalOff {
public:
    // When inactive the pointer stays null, and both constructor and destructor leave the
    // preference alone.
    explicit SentenceStartCapitalOff(bool active)
        : mPrefs(active ? SVAppPrefs::GetInstance().get() : nullptr),
          mWas(mPrefs && mPrefs->GetCapitalizeSentenceStarts())
    {
        if (mPrefs)
            mPrefs->SetCapitalizeSentenceStarts(false);
    }
    ~SentenceStartCapitalOff()
    {
        if (mPrefs)
            mPrefs->SetCapitalizeSentenceStarts(mWas);
    }
    // A copy would put the preference back a second time, possibly after somebody else had changed
    // it.
    SentenceStartCapitalOff(const SentenceStartCapitalOff&) = delete;
    SentenceStartCapitalOff& operator=(const SentenceStartCapitalOff&) = delete;

private:
    // Must stay declared before mWas, whose initialiser reads it.
    SVAppPrefs* mPrefs;
    bool mWas;
};

SVContextMenuItem::Ptr CommandItem(const char* title, int commandID, bool enabled)
{
    return std::make_shared<SVContextMenuItem>(std::string(title), commandID, enabled, false,
                                               SCSceneSummaryEditView::kCommandName, std::string());
}

} // namespace

SCSceneSummaryEditView::SCSceneSummaryEditView(QWidget* parent, SVAutoSpellCheckerProvider* spellingProvider)
    : QWidget(parent), mField(std::make_shared<SCCocoaGalleyTextEdit>(this, spellingProvider)),
      mThemeObserver(std::make_unique<SCThemeObserver>([this] { refreshTheme(); }))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    mField->SetMargins(kFieldMargin);
    refreshTheme();
    for (const char* action : {"cut:", "copy:", "paste:", "selectAll:", "delete:"}) {
        const int commandID = SCCommandBOOLImp::CommandForAction(action);
        // These actions run the id found for their name, whatever the sender's id is; the handler
        // added after the loop takes the id from its sender instead.
        AddAction(action, [this, commandID](SVCommandUIObject&) {
            executeCommand(commandID);
            return true;
        });
    }
    AddAction(kPerformCommand, [this](SVCommandUIObject& sender) {
        executeCommand(sender.GetCommandID());
        return true;
    });
}

SCSceneSummaryEditView::~SCSceneSummaryEditView()
{
    // Covers a view destroyed while it still has the focus, where focusOutEvent has not ended the
    // editing.
    if (mField && mField->IsEditing())
        mField->EndEditing();
}

void SCSceneSummaryEditView::setEnabledForInput(bool enabled)
{
    if (enabled == mEnabled)
        return;
    // Set before the focus is cleared, so that the view already refuses input while focusOutEvent
    // ends the editing.
    mEnabled = enabled;
    update();
    if (!enabled && hasFocus())
        clearFocus();
}

SVGraphicsImp* SCSceneSummaryEditView::GetPort()
{
    // Brings the image up to date first, so the port handed out belongs to one of the view's
    // present size.
    EnsureBackingImage();
    return mBacking.GetPort();
}

void SCSceneSummaryEditView::EnsureBackingImage()
{
    // The pixel ratio is compared as well, since a move to a screen with another scale needs a new
    // image even at the same size.
    if (mBacking.GetSize() == size() && mBacking.GetDevicePixelRatio() == devicePixelRatioF())
        return;
    // The text's port may still draw into the image about to be freed (a format change outside a
    // paint draws through it): it lets go first, and the next paint or surface attaches afresh.
    if (mField)
        if (const auto text = mField->GetGalleyText())
            SVGraphicsSwapper::DetachPort(text->GetGalleyRef());
    mBacking.Rebuild(size(), devicePixelRatioF());
}

void SCSceneSummaryEditView::Guarded(const char* what, bool beep, const std::function<void()>& work)
{
    SCRunGuarded(what, beep, work);
}

bool SCSceneSummaryEditView::ClipboardHolds(const SVFourCharCode& type)
{
    const SVClipboardImp::Holder& clipboard = SVClipboardImp::GetInstance();
    return clipboard && clipboard->HasData(type, SVClipboardImp::kGeneralBoard);
}

void SCSceneSummaryEditView::refreshTheme()
{
    SVGalleyText* text = mField->GetGalleyText();
    // Without themes the text keeps the colours it has.
    if (const SVThemes::Holder& themes = SVThemes::GetInstance()) {
        text->SetTextColor(themes->GetColor(text, "TextColor"));
        text->SetBackgroundColor(themes->GetColor(text, "PageColor"));
    }
    update();
}

void SCSceneSummaryEditView::executeCommand(int commandID)
{
    Guarded("Edit command", true, [&] {
        switch (commandID) {
        case kCutCommand:
            mField->ExecuteCommand(kCutCommand);
            // A cut that empties the field shows the placeholder at once.
            if (mField->GetGalleyText()->GetTextSize() == 0) {
                mField->BeginDrawing();
                mField->DrawInView(true);
                mField->EndDrawing();
                prepareUndoForItemControl();
            }
            break;
        case kCopyCommand:
            mField->Copy();
            break;
        case kPasteCommand:
            mField->Paste();
            prepareUndoForItemControl();
            break;
        default:
            // The spelling entries of the context menu arrive here too, as ids the field runs
            // itself.
            mField->ExecuteCommand(commandID);
            if (commandID == kDeleteCommand)
                prepareUndoForItemControl();
            break;
        }
        update();
    });
}

bool SCSceneSummaryEditView::validateCommand(int commandID)
{
    // The temporary item reports into this local flag, which stays false when the field gives no
    // answer.
    bool enabled = false;
    SVCommandUIObject item(std::make_shared<SCCommandBOOLImp>(&enabled, commandID));
    mField->UpdateCommand(item);
    return enabled;
}

bool SCSceneSummaryEditView::validateUserInterfaceItem(SVCommandUIObject& item)
{
    const bool enabled = validateCommand(item.GetCommandID());
    item.SetEnabled(enabled);
    return enabled;
}

bool SCSceneSummaryEditView::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    return validateUserInterfaceItem(item);
}

bool SCSceneSummaryEditView::validateAction(const std::string& action)
{
    // Names are mapped to ids as in the constructor, so an action is validated for the same
    // command it runs.
    return validateCommand(SCCommandBOOLImp::CommandForAction(action));
}

SVContextMenuItem::List SCSceneSummaryEditView::getContextMenuItems()
{
    SVContextMenuItem::List items = getEditingContextMenuItems();
    for (SVContextMenuItem::Ptr& item : getSpellCheckerContextMenuItems())
        items.push_back(std::move(item));
    return items;
}

SVContextMenuItem::List SCSceneSummaryEditView::getEditingContextMenuItems()
{
    const SVGenericRange<int> selection = mField->GetSelection();
    const bool selected = selection.start != selection.end;
    // Either format is enough to offer Paste; neither has to be present together with the other.
    const bool pastable = ClipboardHolds(sv::pasteboard::kPlainText) || ClipboardHolds(sv::pasteboard::kRichText);
    return {CommandItem(kCutTitle, kCutCommand, selected), CommandItem(kCopyTitle, kCopyCommand, selected),
            CommandItem(kPasteTitle, kPasteCommand, pastable)};
}

SVContextMenuItem::List SCSceneSummaryEditView::getSpellCheckerContextMenuItems()
{
    return mField->BuildSpellingMenu(mField->GetGalleyText());
}

void SCSceneSummaryEditView::handleContextMenu(const QPoint& point)
{
    const QPoint at = window() ? mapTo(window(), point) : point;
    SVContextMenu menu;
    // Track expects window coordinates, hence the mapping above. The entries are built at this
    // moment, so they reflect the selection the right click has just made.
    const SVContextMenuItem chosen = menu.Track(SVGenericPoint<int>(at.x(), at.y()), getContextMenuItems());
    if (chosen.IsValid())
        executeCommand(chosen.GetCommandID());
    // Done for a dismissed menu as well, because setGalleySelection may have moved the selection
    // without asking for a repaint.
    mField->Invalidate();
    update();
}

void SCSceneSummaryEditView::setGalleySelection(const QPoint& point)
{
    SVGalleyText* text = mField->GetGalleyText();
    if (text->IsReadOnly())
        return;
    const SVGenericPoint<int> at(point.x(), point.y());
    // A click on the selection fails this test and so leaves it whole for Cut and Copy; so does a
    // click on an embedded object or outside the text.
    if (text->HitTest(at) != kOverText)
        return;
    const int offset = text->GetOffsetAtViewPoint(at);
    const SVRangeSpec caret(offset);
    const int paragraphEnd = text->GetPosition(SVPositionSpec(SVRangeSpecStartOrEnd(1, SVParagraphRangeSpec(caret))));
    // At the end of a paragraph just the caret is placed. If the paragraph ends at 12, offset 12
    // gives a caret there, while offset 7 selects the word around it.
    if (offset == paragraphEnd)
        mField->SetSelection(caret, true);
    else
        mField->SetSelection(SVWordRangeSpec(caret), true);
}

void SCSceneSummaryEditView::rightMouseDown(const QPoint& point) { finishRightMouseDown(point); }

void SCSceneSummaryEditView::finishRightMouseDown(const QPoint& point)
{
    if (!mEnabled)
        return;
    // The order matters: taking the focus begins editing, the selection is then set, and the menu
    // built last enables Cut and Copy from that selection.
    activateWindow();
    setFocus(Qt::MouseFocusReason);
    setGalleySelection(point);
    handleContextMenu(point);
}

void SCSceneSummaryEditView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!mEnabled) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    rightMouseDown(event->pos());
}

void SCSceneSummaryEditView::keyPressEvent(QKeyEvent* event)
{
    if (!mEnabled) {
        event->ignore();
        return;
    }
    SVEvent::SetLastEventTicks(SVEvent::GetCurrentTicks());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tab and Shift+Tab move the focus and are not typed. Qt may report Shift+Tab as either key,
    // so both forms are tested.
    if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        focusNextPrevChild(false);
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        focusNextPrevChild(true);
        return;
    }
    const SVKeyEvent key = SCEventConverter::ToKeyEvent(*event);
    // Keys that stand for no character, such as Enter, go to the field as key events. Of the
    // others, command chords and keys without text are left to the parent, and the rest is typed
    // as text.
    if (!key.GetKey().IsCharacter() && key.GetKey().GetCode() != 0) {
        Guarded("Key down", true, [&] { RunKey(key); });
    } else if (key.IsCommandDown() || key.IsControlDown() || event->text().isEmpty()) {
        event->ignore();
        return;
    } else {
        // A key that composed several characters (a dead key and its letter) is typed once.
        Guarded("Key down", true, [&] { InsertTyped(event->text().toStdString(), false); });
    }
    // Reached just for keys the field was given; the branches that ignore a key or move the focus
    // have returned before.
    update();
    prepareUndoForItemControl();
}

void SCSceneSummaryEditView::RunKey(const SVKeyEvent& key)
{
    // Shift+Enter leaves a mark for the next InsertTyped, which may come with a later event.
    if (key.GetKey().GetCode() == SVKey::kEnter && key.IsShiftDown())
        mSoftReturnPressed = true;
    // A key event ends the composition on display, so its text is dropped before the field
    // changes.
    mPreedit.clear();
    mField->RouteKey(key);
}

void SCSceneSummaryEditView::InsertTyped(const std::string& text, bool composed)
{
    // Reads and clears the mark in one step, so it affects a single insertion. It is taken before
    // the early return below, which therefore uses it up too.
    const bool softReturn = std::exchange(mSoftReturnPressed, false);
    // Has to be a named object that lives to the end of the method: TypeText must run while the
    // preference is off, so that text typed after a soft return is not given a capital.
    const SentenceStartCapitalOff capitalOff(softReturn);
    SVGalleyText& galley = *mField->GetGalleyText();
    // A commit of exactly two line feeds is run as an Enter key and not inserted as text.
    if (composed && text == "\n\n") {
        RunKey(SVKeyEvent(SVKey(SVKey::kEnter)));
        return;
    }
    std::string typed = text;
    if (composed) {
        const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
        const int caret = mField->GetSelection().start;
        // After a soft return the guard has already switched the preference off, so false is
        // passed here as well; false is also passed when there are no preferences.
        SCGalleyUtils::AdjustInsertedText(galley, 0, caret, 0, typed, prefs && prefs->GetCapitalizeSentenceStarts());
    }
    mField->TypeText(typed);
}

void SCSceneSummaryEditView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!mEnabled) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    // While the keyboard types Chinese the input method shows its own composition.
    const SVLanguageUtils::Holder& languages = SVLanguageUtils::GetInstance();
    // The preedit text is kept for paintEvent to draw. For Chinese it is cleared, or the
    // composition would show twice.
    if (!languages || languages->GetKeyboardLanguage() != SVLanguageUtils::kChinese)
        mPreedit = event->preeditString();
    else
        mPreedit.clear();
    // An empty commit with a replacement length still counts, since it asks for text to be taken
    // out.
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        Guarded("Insert text", true, [&] {
            // The text the commit replaces, relative to the caret, kept inside the text.
            if (event->replacementLength() > 0) {
                // With 10 characters, the caret at 9, a start of -2 and a length of 5, from is 7
                // and to would be 12 but is held at 10. With the caret at 1 and a start of -3,
                // from is held at 0.
                const int size = mField->GetGalleyText()->GetTextSize();
                const long caret = mField->GetSelection().start;
                const long from = std::clamp<long>(caret + event->replacementStart(), 0, size);
                const long to = std::clamp<long>(from + event->replacementLength(), from, size);
                mField->SelectRange(SVRangeSpec(static_cast<int>(from), static_cast<int>(to)), false);
            }
            // Goes in after the range is selected, so that the typed text takes the place of that
            // range.
            InsertTyped(commit.toStdString(), true);
            prepareUndoForItemControl();
        });
    }
    update();
    event->accept();
}

QVariant SCSceneSummaryEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        // Tells the input method where the caret is, so that it can place its own window beside
        // it.
        return CaretRect();
    case Qt::ImEnabled:
        return mEnabled;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

QRect SCSceneSummaryEditView::CaretRect() const
{
    const SVGalleyText* text = mField->GetGalleyText();
    const SVGenericRect<int> caret = text->GetCaretRect(sv::textinterface::range::SELECTION_END_POSITION);
    // At least one pixel each way, so that a caret of zero width still gives a rectangle that is
    // not empty.
    return QRect(caret.x, caret.y, std::max(caret.width, 1), std::max(caret.height, 1));
}

void SCSceneSummaryEditView::mousePressEvent(QMouseEvent* event)
{
    if (!mEnabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Taken before the click is passed on, so that focusInEvent has begun the editing by the time
    // the field places the caret.
    setFocus(Qt::MouseFocusReason);
    mField->MouseDownAt(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mEnabled || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    mField->SelectWordAt(SVGenericPoint<int>(at.x(), at.y()));
    update();
}

void SCSceneSummaryEditView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse moves without the left button held are not drags and are dropped.
    if (!mEnabled || !(event->buttons() & Qt::LeftButton))
        return;
    mField->DragTo(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::mouseReleaseEvent(QMouseEvent* event)
{
    // Passed on even if input was disabled during a drag, so that the field learns of the drag's
    // end.
    if (event->button() == Qt::LeftButton)
        mField->MouseUpAt(SCEventConverter::ToMouseEvent(*event, 1));
    update();
}

void SCSceneSummaryEditView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        QWidget::wheelEvent(event);
        return;
    }
    // Small deltas (a touchpad's) add up until they make whole steps.
    mWheelRemainder += event->angleDelta().y();
    // If a step were 120, three deltas of 50 would make 150: one step, with 30 carried over.
    // Division rounds towards zero, so -150 gives one step the other way and carries -30.
    const int steps = mWheelRemainder / kWheelStep;
    mWheelRemainder -= steps * kWheelStep;
    for (int i = 0; i < std::abs(steps); ++i)
        mField->Scroll(0, steps < 0 ? 1 : 2);
    if (steps != 0)
        update();
    event->accept();
}

void SCSceneSummaryEditView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The editing test keeps a second focus event from beginning an edit that is already open.
    if (!mEnabled || mField->IsEditing())
        return;
    mField->BeginEditing();
    update();
    SVNotificationCenter::GetInstance().PostNotification(kTextBeginEditing);
}

void SCSceneSummaryEditView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Without an open edit there is nothing to announce, so the notification and the signal go out
    // once for each edit.
    if (!mField->IsEditing())
        return;
    mPreedit.clear();
    mField->EndEditing();
    update();
    // Sent after EndEditing, so that listeners find the field no longer being edited.
    SVNotificationCenter::GetInstance().PostNotification(kTextFinishedEditing);
    Q_EMIT editingFinished();
}

void SCSceneSummaryEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The image takes the new size before the layout is updated, so that the field does not lay
    // out against the old one.
    EnsureBackingImage();
    mField->UpdateLayout(SVGenericRect<int>(), false);
}

void SCSceneSummaryEditView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    EnsureBackingImage();
    if (!mBacking.IsNull()) {
        // Drawing passes false for the beep, unlike the edits, since a paint can recur many times.
        Guarded("Draw", false, [this] { mField->DrawInView(true); });
        // The result is not used: the whole view is copied below, whatever part was drawn.
        mBacking.TakeDrawn();
        mBacking.BlitTo(painter, rect());
    }
    if (!mPreedit.isEmpty()) {
        const QRect caret = CaretRect();
        const QFontMetrics metrics(font());
        // The composition is painted over the text at the caret and is not part of it until it is
        // committed. The filled box hides what lies beneath, and the line along its bottom
        // underlines it.
        const QRect box(caret.x(), caret.y(), metrics.horizontalAdvance(mPreedit) + 2, metrics.height());
        painter.fillRect(box, palette().base());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, mPreedit);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
    // Painted last, so that neither the image nor the composition covers the ring.
    if (mEnableFocusRing && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
