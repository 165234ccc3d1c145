/*
 * Moves text between an item's attribute and a line edit: retrieveValue pulls the attribute in,
 * applyValue pushes the typed text back, and commitValue wraps that push with the host call and
 * the closing of the edit. mIdle decides which form of the text is shown and whether losing the
 * focus commits. Gaining the focus clears it, typing opens the send hold and undo step, and a
 * commit sets it again and drops both. The item and value are locked afresh wherever they are
 * needed, since either may vanish while the widget lives.
 */
#include "ui/dialogs/SCTextEditControl.h"

#include "core/kernel/SVUUID.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/dialogs/SVSentenceCapitals.h"
#include "ui/fields/SCItemControlHost.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr char kEllipsis[] = "…";

// The static lives inside the function, so it is built on first use and an opener can be installed
// at any point of start-up.
SCTextEditControl::SendHoldOpener& SendHoldSlot() {
    static SCTextEditControl::SendHoldOpener opener;
    return opener;
}

// Channels go in as 16-bit values, 0 to 65535, while alpha is a fraction from 0 to 1.
QColor ToQColor(const SVColor& color, double alpha = 1.0) {
    QColor shown = QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                                      static_cast<quint16>(color.GetBlue()));
    shown.setAlphaF(static_cast<float>(alpha));
    return shown;
}

} // namespace

bool SCTextEditControl::CanBind(const std::shared_ptr<SVItem>& item, const std::shared_ptr<SVValueBase>& value,
                                const std::string& keyName)
{
    return item && value && item->GetControlSpec(keyName);
}

void SCTextEditControl::SetSendHoldOpener(SendHoldOpener opener) { SendHoldSlot() = std::move(opener); }

SCTextEditControl::SCTextEditControl(QWidget* parent, const std::string& keyName,
                                     const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                     SCItemControlHost* host, bool shortenWhenIdle)
    : QLineEdit(parent), mKeyName(keyName), mValue(value), mItem(item), mHost(host), mShortenWhenIdle(shortenWhenIdle)
{
}

SCTextEditControl* SCTextEditControl::Create(QWidget* parent, const SVGenericRect<int>& rect,
                                             const std::string& keyName, const std::shared_ptr<SVValueBase>& value,
                                             const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
                                             bool shortenWhenIdle)
{
    if (!CanBind(item, value, keyName))
        return nullptr;
    auto* control = new SCTextEditControl(parent, keyName, value, item, host, shortenWhenIdle);
    control->Setup(rect);
    return control;
}

SCTextStaticControl* SCTextStaticControl::Create(QWidget* parent, const SVGenericRect<int>& rect,
                                                 const std::string& keyName, const std::shared_ptr<SVValueBase>& value,
                                                 const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
                                                 bool shortenWhenIdle)
{
    if (!CanBind(item, value, keyName))
        return nullptr;
    auto* control = new SCTextStaticControl(parent, keyName, value, item, host, shortenWhenIdle);
    // Setup calls the virtual isEditable, so it runs after construction. Called from the base
    // constructor it would get the base answer, true, and this text would accept typing.
    control->Setup(rect);
    return control;
}

void SCTextEditControl::Setup(const SVGenericRect<int>& rect)
{
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    // Both Create functions have passed CanBind by now, so the spec can be dereferenced without a
    // check.
    const SVItemControlSpec& spec = *controlSpec();
    const bool editable = isEditable() && spec.editable;
    setReadOnly(!editable);
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setPlaceholderText(QString::fromStdString(spec.placeholder));
    QFont shown = font();
    shown.setPointSizeF(shown.pointSizeF() * spec.scaleFactor);
    setFont(shown);
    mObserver = std::make_unique<SVAttributeValueChangeNotificationHandler<SCTextEditControl>>(this, mValue.lock());
    retrieveValue();
    setColors();
    UpdateMouseTransparency();
    // QLineEdit emits textEdited for the writer's changes only, not for setText. Loading a value
    // or replacing a letter in code therefore does not re-enter TextEdited or open an edit.
    connect(this, &QLineEdit::textEdited, this, &SCTextEditControl::TextEdited);
}

SCTextEditControl::~SCTextEditControl()
{
    // The observer was given this control, so it goes before anything else is torn down; then an
    // edit still open is closed.
    mObserver.reset();
    CloseEdit();
}

const SVItemControlSpec* SCTextEditControl::controlSpec() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown ? shown->GetControlSpec(mKeyName) : nullptr;
}

int SCTextEditControl::editControlID() const
{
    const SVItemControlSpec* spec = controlSpec();
    return spec ? spec->editControlID : 0;
}

bool SCTextEditControl::wantsFirstFocus() const
{
    const SVItemControlSpec* spec = controlSpec();
    return spec && spec->wantsFirstFocus;
}

bool SCTextEditControl::isEditable() const { return true; }

// Idle fields have nothing typed to store, so only the focused field in mid-edit answers yes.
bool SCTextEditControl::respondToWillSave() const { return hasFocus() && !mIdle; }

void SCTextEditControl::retrieveValue()
{
    const std::shared_ptr<SVValueBase> value = mValue.lock();
    if (!value)
        return;
    const QString full = QString::fromStdString(value->ToString());
    QString shown = full;
    // Only an idle field is shortened, so the writer edits the full text. A width of 100 leaves 96
    // pixels for it, and a width under 4 is held at 0 rather than going negative.
    if (mShortenWhenIdle && mIdle)
        shown = QFontMetrics(font()).elidedText(full, Qt::ElideRight, std::max(width() - 4, 0));
    // Recorded on every load, shortened or not, because applyValue compares against it to
    // recognise an untouched display.
    mTruncatedValue = shown.toStdString();
    setText(shown);
}

void SCTextEditControl::updateDisplay()
{
    if (const std::shared_ptr<SVItem> shown = mItem.lock())
        shown->InvalidateLayout();
    retrieveValue();
    update();
}

void SCTextEditControl::setColors()
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const SVItemControlSpec* spec = controlSpec();
    QPalette colors = palette();
    if (shown)
        colors.setColor(QPalette::Base, ToQColor(shown->GetColor()));
    const SVColor text = spec ? spec->textColor : SVColor::Black();
    colors.setColor(QPalette::Text, ToQColor(text));
    colors.setColor(QPalette::PlaceholderText, ToQColor(text, kPlaceholderAlpha));
    setPalette(colors);
}

void SCTextEditControl::paintEvent(QPaintEvent* event)
{
    // Item and spec colours are read again before each paint, so a changed colour appears with the
    // next repaint.
    setColors();
    QLineEdit::paintEvent(event);
}

void SCTextEditControl::TextEdited()
{
    if (!mHost)
        return;
    const SVAppPrefs::Holder& preferences = SVAppPrefs::GetInstance();
    if (preferences && preferences->GetCapitalizeSentenceStarts()) {
        const int caret = cursorPosition();
        // The caret stands after the letter just typed: with the caret at 3, the letter to examine
        // is at index 2.
        const int at = caret > 0 ? caret - 1 : 0;
        QString typed = text();
        if (sv::dialogs::IsMakeUpper(typed.toStdU16String(), at)) {
            const QString upper = typed.mid(at, 1).toUpper();
            // Some letters grow when capitalised, such as "ß" to "SS"; those are left alone, so
            // the text keeps its length and the caret stays valid. Letters already upper case skip
            // the setText, which would clear the line edit's own undo history.
            if (upper.size() == 1 && upper != typed.mid(at, 1)) {
                typed.replace(at, 1, upper);
                setText(typed);
                // setText puts the caret at the end, so it is returned to where the writer was
                // typing.
                setCursorPosition(caret);
            }
        }
    }
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVDisplayBoard> board = shown ? shown->GetBoard() : nullptr;
    // An open step marks the edit as begun, so later keystrokes add no second one. The hold is
    // taken before the step and released after it, and so covers the whole step.
    if (board && !mUndoStep) {
        if (const SendHoldOpener& opener = SendHoldSlot())
            mSendHold = opener();
        mUndoStep = std::make_unique<SVUndoRecordingScope>(board.get(), kTypingAction);
    }
    SVBoardScript* script = shown ? shown->GetScript() : nullptr;
    // Posted on every change, not only on the one that opens the edit.
    if (script)
        SVNotificationCenter::GetInstance().PostNotification("Doc Modified", script->GetScriptSubject());
}

void SCTextEditControl::applyValue()
{
    const std::shared_ptr<SVValueBase> value = mValue.lock();
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!mHost || !value || !shown)
        return;
    const std::string current = value->ToString();
    const std::string typed = text().toStdString();
    // An untouched shortened display is no change.
    const std::string& compared = typed.find(kEllipsis) != std::string::npos ? mTruncatedValue : current;
    // Example: the value "Interior kitchen" displayed as "Interior…" equals mTruncatedValue, so
    // the full value is put back and nothing is recorded. Without this the shortened form would
    // overwrite the attribute.
    if (typed == compared) {
        setText(QString::fromStdString(current));
        return;
    }
    if (const std::shared_ptr<SVDisplayBoard> board = shown->GetBoard()) {
        SVUUID boardID = board->GetID();
        SVUUID itemID = shown->GetID();
        // The undo notifications come before FromString, while the attribute still holds its old
        // text.
        board->NotifyUndoStep(kBoardCode, &boardID);
        board->NotifyUndoStep(kItemIDCode, &itemID);
        board->NotifyUndoStep(kAttributeValueCode, value.get());
        board->NotifyUndoStep(kTypingAction, nullptr);
    }
    prepareUndoForItemControl();
    // The selection is saved only when this field is the item's active control, so another field's
    // saved range is not overwritten.
    if (shown->GetActiveControlID() == editControlID())
        shown->SetSavedSelection(getSelectionRange());
    value->FromString(typed);
}

void SCTextEditControl::prepareUndoForItemControl()
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVDisplayBoard> board = shown ? shown->GetBoard() : nullptr;
    if (mHost)
        mHost->prepareUndoForItemControl(this, board.get());
}

// Runs on every exit path and may run twice for one edit; resetting empty pointers does nothing.
void SCTextEditControl::CloseEdit()
{
    mUndoStep.reset();
    mSendHold.reset();
}

void SCTextEditControl::commitValue(bool returnPressed, bool tabPressed, bool backtabPressed)
{
    // The flag is raised before the host is called, because the host may move the focus and so
    // bring focusOutEvent in here.
    mCommitting = true;
    mIdle = true;
    applyValue();
    // Return and Tab reach the host as one forward flag, Backtab as the other; leaving by a click
    // elsewhere sends both false.
    if (mHost)
        mHost->controlEndedEditing(this, returnPressed || tabPressed, backtabPressed);
    CloseEdit();
    // mIdle is already true here, so this load shows the shortened form if one was asked for.
    retrieveValue();
    mCommitting = false;
}

bool SCTextEditControl::event(QEvent* event)
{
    // Tab and Backtab commit here before the window would move the focus on with them.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QLineEdit::event(event);
}

void SCTextEditControl::keyPressEvent(QKeyEvent* event)
{
    // Shift+Tab can arrive as Backtab or as Tab with Shift held; both count as going backwards.
    const bool backtab =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commitValue(true, false, false);
        // Leaving before the base class handles the key keeps QLineEdit from emitting
        // returnPressed and editingFinished.
        return;
    }
    if (backtab || event->key() == Qt::Key_Tab) {
        commitValue(false, !backtab, backtab);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool SCTextEditControl::acceptsFocus() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const SVItemControlSpec* spec = controlSpec();
    if (!shown || mValue.expired() || !spec || !shown->IsEditing() || !shown->IsEditable())
        return false;
    if (const SVListItem* listItem = shown->GetListItem()) {
        const SVAttributeValue<bool>* selected = listItem->FindAttribute(sv::attributes::IsSelected);
        // A list item without the selected attribute still takes the focus; only an explicit false
        // refuses it.
        if (selected && !selected->GetValue())
            return false;
    }
    return true;
}

void SCTextEditControl::UpdateMouseTransparency()
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    // While the item is not being edited, clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !(shown && shown->IsEditing()));
}

void SCTextEditControl::focusInEvent(QFocusEvent* event)
{
    if (!acceptsFocus()) {
        // Giving the focus back leads to focusOutEvent, which commits nothing as long as mIdle is
        // still true.
        clearFocus();
        return;
    }
    // acceptsFocus has just found the item alive, so the pointer is used without a check.
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown->IsSelected()) {
        if (const std::shared_ptr<SVDisplayBoard> board = shown->GetBoard())
            board->SelectItem(shown->GetListItemID());
        shown->SetSelected(true);
    }
    UpdateMouseTransparency();
    if (mHost)
        mHost->controlBeganEditing(editControlID());
    // Must be cleared before the load, or the writer would start editing the shortened text.
    mIdle = false;
    retrieveValue();
    QLineEdit::focusInEvent(event);
}

void SCTextEditControl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Return and Tab have already committed by the time the focus moves, so these flags prevent a
    // second commit.
    if (!mCommitting && !mIdle)
        commitValue(false, false, false);
    CloseEdit();
    UpdateMouseTransparency();
}

void SCTextEditControl::setSelectionToEnd()
{
    setCursorPosition(static_cast<int>(text().size()));
}

void SCTextEditControl::setSelectionRange(const SVGenericRange<int>& range)
{
    // A start of INT_MAX leaves the present selection as it is.
    if (range.start == INT_MAX || (range.start == 0x7fffffff && range.end == 0))
        return;
    const int length = static_cast<int>(text().size());
    const int start = std::clamp(range.start, 0, length);
    // The end is clamped from the start upwards: with 5 characters, 3 to 9 becomes 3 to 5, and 4
    // to 2 becomes an empty selection at 4.
    const int end = std::clamp(range.end, start, length);
    setSelection(start, end - start);
}

void SCTextEditControl::setSelectionFromPoint(const SVGenericPoint<int>& point)
{
    setCursorPosition(cursorPositionAt(QPoint(point.x, point.y)));
}

SVGenericRange<int> SCTextEditControl::getSelectionRange() const
{
    // Without a selection the range is empty at the caret, for example 4 to 4.
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionEnd()};
}

void SCTextEditControl::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isEditable()) {
        // An ignored event goes on to the parent widget, which may show its own menu.
        event->ignore();
        return;
    }
    // The standard menu owns the actions and addAction does not take them over, so it must outlive
    // the menu shown; declared first, it is destroyed last.
    std::unique_ptr<QMenu> standard(createStandardContextMenu());
    QMenu menu(this);
    int taken = 0;
    for (QAction* action : standard->actions()) {
        if (action->isSeparator() || taken == 3)
            continue;
        menu.addAction(action);
        ++taken;
    }
    menu.exec(event->globalPos());
}
