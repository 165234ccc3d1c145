/*
 * Edits a text shared with the model in place, so focus, drawing and commands work on one text and
 * nothing is copied back at the end. Create checks the item and the value; the constructor then
 * fits scale, page and colours to the control's rectangle. A granted focus selects the item, goes
 * to the base view and is then reported to the host; losing it runs applyValue, the host, the base
 * view and the value's delegate in that order. paintEvent borrows state of the shared text and
 * gives it back through two scope guards. Item and value are held weakly, so they may vanish
 * between two events.
 */
#include "ui/fields/SCGalleyControl.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/scrap/SVSPScrapText.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCItemControlHost.h"
#include "ui/textview/SCGalleyUtils.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <charconv>
#include <cmath>

namespace {

using GalleyValue = SVAttributeValue<std::shared_ptr<SVGalleyText>>;
using ScrapValue = SVAttributeValue<std::shared_ptr<SVSPScrapText>>;

// The text a value holds: a Galley text, or the text of a script scrap; null for any other value.
std::shared_ptr<SVGalleyText> GalleyTextOf(const std::shared_ptr<SVValueBase>& value)
{
    // A null value fails both casts and ends at the null below, so callers need not test it first.
    if (const auto galley = std::dynamic_pointer_cast<GalleyValue>(value))
        return galley->GetValue();
    // A scrap value may hold no scrap: that gives null here, which Create turns into no control.
    if (const auto scrap = std::dynamic_pointer_cast<ScrapValue>(value))
        return scrap->GetValue() ? scrap->GetValue()->GetSharedText() : nullptr;
    return nullptr;
}

constexpr float kPlaceholderAlpha = 0.247f;
// The start that marks a range as unresolved; setSelectionRange and SyncSavedSelection test for it
// before they touch the selection.
constexpr int kUnresolved = 0x7fffffff;

// Puts back what a drawing of an unfocused control changes on the text: its drawing queue, its
// highlight, its paint surface and the printing flag.
class UnfocusedDrawing {
public:
    // The initializers read the old state before the body changes it, so the object must be
    // created ahead of the first change to the text.
    UnfocusedDrawing(SVGalleyText& text, bool focused)
        : mText(text), mFocused(focused), mDrawPrep(text.GetDrawPrepMgr()), mSurface(text.GetPaintSurface()),
          mActive(text.IsActive()), mPrinting(SVGraphics::GetPrintingFlag())
    {
        // A focused drawing keeps its surface, highlight and printing flag. The destructor makes
        // the same test, and the two must stay in step.
        if (mFocused)
            return;
        mText.SetPaintSurface(SVPaintSurface(static_cast<SVPaintSurfaceImp*>(nullptr)), true);
        mText.SetActive(false);
        SVGraphics::SetPrintingFlag(true);
    }
    ~UnfocusedDrawing()
    {
        // Put back in both cases, since paintEvent installs the field as the drawing queue whether
        // or not the control is focused.
        mText.SetDrawPrepMgr(mDrawPrep);
        if (mFocused)
            return;
        mText.SetActive(mActive);
        mText.SetPaintSurface(mSurface, true);
        // The flag is static, not part of this text: left set, it would still be on for whatever
        // is drawn next.
        SVGraphics::SetPrintingFlag(mPrinting);
    }
    // A copy would put the same state back a second time, possibly over a newer one.
    UnfocusedDrawing(const UnfocusedDrawing&) = delete;
    UnfocusedDrawing& operator=(const UnfocusedDrawing&) = delete;

private:
    SVGalleyText& mText;
    bool mFocused;
    SVDrawPrepMgr* mDrawPrep;
    SVPaintSurface mSurface;
    bool mActive;
    bool mPrinting;
};

// Keeps the text's default text colour across a drawing.
class TextColorKeeper {
public:
    // The text is shared, so a colour set for one control's drawing must not stay on it. Create
    // the keeper before calling SetTextColor, or it saves the wrong colour.
    explicit TextColorKeeper(SVGalleyText& text) : mText(text), mColor(text.GetTextColor()) {}
    ~TextColorKeeper() { mText.SetTextColor(mColor); }
    TextColorKeeper(const TextColorKeeper&) = delete;
    TextColorKeeper& operator=(const TextColorKeeper&) = delete;

private:
    SVGalleyText& mText;
    SVColor mColor;
};

} // namespace

SCGalleyControl* SCGalleyControl::Create(QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                         const std::shared_ptr<SVValueBase>& value,
                                         const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
                                         SVAutoSpellCheckerProvider* spellingProvider)
{
    if (!item || !item->GetControlSpec(keyName))
        return nullptr;
    std::shared_ptr<SVGalleyText> text = GalleyTextOf(value);
    // Only Galley texts are edited in place: any other value gets no control, once, here.
    if (!text)
        return nullptr;
    // The constructor relies on the checks above: it dereferences the item and the text without
    // testing them.
    return new SCGalleyControl(parent, rect, keyName, value, std::move(text), item, host, spellingProvider);
}

SCGalleyControl::SCGalleyControl(QWidget* parent, const SVGenericRect<int>& rect, std::string keyName,
                                 const std::shared_ptr<SVValueBase>& value, std::shared_ptr<SVGalleyText> text,
                                 const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
                                 SVAutoSpellCheckerProvider* spellingProvider)
    : SCSceneSummaryEditView(parent, spellingProvider), mKeyName(std::move(keyName)), mValue(value),
      mText(std::move(text)), mItem(item), mHost(host),
      mRelay(std::make_unique<SVAttributeValueChangeNotificationHandler<SCGalleyControl>>(this, value))
{
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    setEnableFocusRing(false);
    SCCocoaGalleyTextEdit& field = *galleyTextEdit();
    field.SetMargins(0);
    field.SetCommandContext(kControlCommandContext);
    field.SetFramed(false);
    const SVItemControlSpec* spec = controlSpec();
    const double factor = scaleFactor();
    // The field counts its scale in thousandths: a factor of 1.25 becomes 1250. Rounding keeps a
    // product just below a whole number from losing one.
    field.SetZoomScale(static_cast<int>(std::lround(1000 * factor)));
    field.Initialize(SVGenericRect<int>(0, 0, rect.width, rect.height), mText, true, true);
    mText->SetSelection(SVRangeSpec(0), false);
    {
        // One lock covers scale and page, so a thread that takes the same mutex cannot see the new
        // scale with the old page width.
        std::scoped_lock lock(mText->GetMutex());
        if (mText->GetScale() != field.GetZoomScale())
            mText->SetScale(field.GetZoomScale());
        SVGenericRect<int> page = mText->GetPageRect();
        // The page is measured before scaling: a control 300 wide at a factor of 1.5 gets a page
        // of 200, which fills the 300 again once scaled.
        page.width = static_cast<int>(std::lround(rect.width / factor));
        mText->SetPageRect(page);
    }
    if (spec) {
        field.SetPlaceholder(spec->placeholder);
        mText->SetTextColor(spec->textColor);
    }
    mText->SetBackgroundColor(item->GetColor());
    setColors();
    UpdateMouseTransparency();
}

SCGalleyControl::~SCGalleyControl() = default;

const SVItemControlSpec* SCGalleyControl::controlSpec() const
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    return item ? item->GetControlSpec(mKeyName) : nullptr;
}

double SCGalleyControl::scaleFactor() const
{
    const SVItemControlSpec* spec = controlSpec();
    const double factor = spec ? spec->scaleFactor : 1.0;
    // Zero, negative, infinite and NaN factors all become 1.0; the constructor divides by this
    // result and rounds it to an int, so it depends on the test.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

int SCGalleyControl::editControlID() const
{
    const SVItemControlSpec* spec = controlSpec();
    return spec ? spec->editControlID : 0;
}

bool SCGalleyControl::wantsFirstFocus() const
{
    const SVItemControlSpec* spec = controlSpec();
    return spec && spec->wantsFirstFocus;
}

bool SCGalleyControl::isEditable() const
{
    const SVItemControlSpec* spec = controlSpec();
    return !spec || spec->editable;
}

void SCGalleyControl::setSelectionToEnd()
{
    SCCocoaGalleyTextEdit& field = *galleyTextEdit();
    // The text size is the offset behind the last character; an empty text gets its caret at 0.
    field.SelectRange(SVRangeSpec(mText->GetTextSize()), false);
    field.UpdateViewRect();
    update();
}

void SCGalleyControl::setSelectionRange(const SVGenericRange<int>& range)
{
    if (range.start == kUnresolved)
        return;
    galleyTextEdit()->SelectRange(SVRangeSpec(range.start, range.end), false);
    update();
}

void SCGalleyControl::setSelectionFromPoint(const QPoint& point)
{
    galleyTextEdit()->SelectRange(SVRangeSpec(mText->GetOffsetAtViewPoint(SVGenericPoint<int>(point.x(), point.y()))),
                                  false);
    update();
}

void SCGalleyControl::resizeEvent(QResizeEvent* event)
{
    if (isActiveControl())
        mText->SetActive(true);
    SCSceneSummaryEditView::resizeEvent(event);
}

void SCGalleyControl::mouseMoveEvent(QMouseEvent* event)
{
    // With the left button down a drag may be under way, so the cursor is left as it is and only
    // plain hovering changes it.
    if (!(event->buttons() & Qt::LeftButton)) {
        const QPoint at = event->position().toPoint();
        bool overHandle = false;
        if (hasFocus()) {
            for (const SVGenericRect<int>& handle : SCGalleyUtils::GetResizeCursorRects(*mText))
                overHandle = overHandle || QRect(handle.x, handle.y, handle.width, handle.height).contains(at);
        }
        setCursor(overHandle ? Qt::SizeFDiagCursor : Qt::IBeamCursor);
    }
    SCSceneSummaryEditView::mouseMoveEvent(event);
}

bool SCGalleyControl::isActiveControl() const
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    return item && item->GetActiveControlID() == editControlID();
}

bool SCGalleyControl::acceptsFocus() const
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    const SVItemControlSpec* spec = controlSpec();
    // These conditions are read afresh at each call, because the item can leave its editing state
    // or disappear between two focus events.
    if (!item || mValue.expired() || !spec || !spec->editable || !item->IsEditable() || !item->IsEditing())
        return false;
    // A list item (or the principal it mirrors) that records "IsSelected" must have it set.
    if (const SVListItem* listItem = item->GetListItem()) {
        const SVAttributeValue<bool>* selected = listItem->FindAttribute(sv::attributes::IsSelected);
        if (selected && !selected->GetValue())
            return false;
    }
    return isEnabledForInput();
}

void SCGalleyControl::UpdateMouseTransparency()
{
    // Has to run again after a focus change, since the attribute does not follow the focus by
    // itself: a stale one would keep clicks from a focused control or take those meant for the
    // item.
    setAttribute(Qt::WA_TransparentForMouseEvents, !hasFocus());
}

void SCGalleyControl::setColors()
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    if (!item)
        return;
    const SVColor white(0xFFFF, 0xFFFF, 0xFFFF);
    galleyTextEdit()->SetPlaceholderColor(SVColor(item->GetColor().IsDark() ? white : SVColor::Black(),
                                                  kPlaceholderAlpha));
}

void SCGalleyControl::applyValue()
{
    SVUndoMgr* undo = mText->GetUndoMgr();
    // With no undo manager, no step or a top step of another type, the pointer is null and nothing
    // is marked.
    if (auto* step = undo ? dynamic_cast<SVGalleyUndo*>(undo->GetTopUndoObject()) : nullptr)
        step->SetFlag(1);
    const std::shared_ptr<SVItem> item = mItem.lock();
    const int length = mText->GetTextSize();
    // The undo step above is marked even when the item is gone or the text is empty; only the
    // report is left out.
    if (!item || galleyTextEdit()->GetTextUTF8().empty())
        return;
    // The longest 32-bit int, "-2147483648", has 11 characters, so 16 are enough and the
    // conversion cannot run out of room. to_chars writes no terminator, so the string is built
    // from the two pointers: a length of 42 ends at count + 2.
    char count[16];
    const auto written = std::to_chars(count, count + sizeof count, length);
    galleyTextEdit()->Dispatch(SVGenericMessage(
        kWritingActivity, item->GetID().ToString() + " " + mText->GetUUID().ToString() + " " +
                              std::string(count, written.ptr)));
}

void SCGalleyControl::prepareUndoForItemControl()
{
    if (mHost)
        mHost->prepareUndoForItemControl(this, mText.get());
}

void SCGalleyControl::keyPressEvent(QKeyEvent* event)
{
    if (!isEnabledForInput()) {
        event->ignore();
        return;
    }
    // Qt usually reports Shift+Tab as Key_Backtab, but it can also arrive as Key_Tab with the
    // shift modifier; both mean backwards.
    const bool backtab =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (backtab || event->key() == Qt::Key_Tab) {
        // The two flags give the direction: Tab sends true, false and Backtab false, true, while
        // focusOutEvent sends false, false. Without a host the key is still swallowed and never
        // typed.
        if (mHost)
            mHost->controlEndedEditing(this, !backtab, backtab);
        return;
    }
    SCSceneSummaryEditView::keyPressEvent(event);
}

void SCGalleyControl::focusInEvent(QFocusEvent* event)
{
    if (!acceptsFocus()) {
        // A refused focus is given up before the item is selected, the base view begins its work
        // or the host is told.
        clearFocus();
        return;
    }
    // acceptsFocus has just required a live item and a control spec, so neither is tested again
    // below.
    const std::shared_ptr<SVItem> item = mItem.lock();
    if (!item->IsSelected()) {
        if (const std::shared_ptr<SVDisplayBoard> board = item->GetBoard())
            board->SelectItem(item->GetListItemID());
        item->SetSelected(true);
    }
    UpdateMouseTransparency();
    // The base view handles the focus before the host is told, so the host's callback finds that
    // work done.
    SCSceneSummaryEditView::focusInEvent(event);
    if (mHost)
        mHost->controlBeganEditing(controlSpec()->editControlID);
}

void SCGalleyControl::focusOutEvent(QFocusEvent* event)
{
    // A field that is not editing has nothing to apply or report, so the summary view's handler,
    // the host and the delegate are all passed over.
    if (!galleyTextEdit()->IsEditing()) {
        QWidget::focusOutEvent(event);
        return;
    }
    // Runs ahead of the base view's handler, while the field still counts as editing. If the item
    // is gone, the layout and applyValue are skipped, but the host is still told.
    if (const std::shared_ptr<SVItem> item = mItem.lock()) {
        item->InvalidateLayout();
        applyValue();
    }
    if (mHost)
        mHost->controlEndedEditing(this, false, false);
    SCSceneSummaryEditView::focusOutEvent(event);
    UpdateMouseTransparency();
    // The value's delegate hears that the value changed, whichever text it holds.
    if (const std::shared_ptr<SVValueBase> value = mValue.lock()) {
        if (const std::shared_ptr<SVValueBaseDelegate> delegate = value->GetDelegate().lock())
            delegate->ValueChanged(value.get());
    }
}

void SCGalleyControl::SyncSavedSelection(SVItem& item)
{
    if (!isActiveControl())
        return;
    // exchange returns the old value, so only the first drawing as the active control enters here.
    // That chance is used up even if the saved range is unresolved.
    if (!std::exchange(mDrawn, true)) {
        const SVGenericRange<int> saved = item.GetSavedSelection();
        if (saved.start != kUnresolved)
            mText->SetSelection(SVRangeSpec(saved.start, saved.end), false);
    }
    // Must follow the restoring step. With a saved range of 5 to 9, saving first would replace it
    // with the caret at 0 that the constructor set.
    item.SetSavedSelection(galleyTextEdit()->GetSelection());
}

void SCGalleyControl::paintEvent(QPaintEvent* event)
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    if (!item || item->IsHidden() || isHidden())
        return;
    // Having the keyboard focus is not enough: while the item is not being edited, the control is
    // drawn as unfocused.
    const bool focused = hasFocus() && item->IsEditing();
    // Created before the next line replaces the drawing queue, so it remembers the earlier one.
    // The locals are destroyed in reverse order: first the text colour goes back, then the rest,
    // both after the base view has painted.
    const UnfocusedDrawing drawing(*mText, focused);
    mText->SetDrawPrepMgr(galleyTextEdit().get());
    SyncSavedSelection(*item);
    mText->SetBackgroundColor(item->GetColor());
    const TextColorKeeper keeper(*mText);
    setColors();
    if (const SVItemControlSpec* spec = controlSpec())
        mText->SetTextColor(spec->textColor);
    SCSceneSummaryEditView::paintEvent(event);
}

void SCGalleyControl::rightMouseDown(const QPoint& point)
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        finishRightMouseDown(point);
        return;
    }
    // Activation is only requested here and arrives later through the event loop, hence the timer
    // instead of a direct call.
    activateWindow();
    const QPointer<SCGalleyControl> self(this);
    // The point is captured by value because the reference may be dead when the timer fires. With
    // this as its context, the timer also drops the call if the control is destroyed first.
    QTimer::singleShot(kRightClickDelay, this, [self, point] {
        if (self)
            self->finishRightMouseDown(point);
    });
}

void SCGalleyControl::executeCommand(int commandID)
{
    switch (commandID) {
    case kInsertImageCommand:
        insertImage();
        break;
    // Cut and Paste take their own methods because these post a notification first, then hand the
    // same id to the base class.
    case kCutCommand:
        cutFromMenu();
        break;
    case kPasteCommand:
        pasteFromMenu();
        break;
    default:
        SCSceneSummaryEditView::executeCommand(commandID);
        break;
    }
}

SVContextMenuItem::List SCGalleyControl::getContextMenuItems()
{
    // The order in which items are added is the order in the list: editing items, separator,
    // image, spelling.
    SVContextMenuItem::List items = getEditingContextMenuItems();
    items.push_back(std::make_shared<SVContextMenuItem>(std::string(kSeparatorTitle), 0, true, false,
                                                        SVContextMenuItem::kSeparatorName, std::string()));
    items.push_back(std::make_shared<SVContextMenuItem>(std::string(kInsertImageTitle), kInsertImageCommand, true,
                                                        false, std::string(), std::string()));
    for (SVContextMenuItem::Ptr& item : getSpellCheckerContextMenuItems())
        items.push_back(std::move(item));
    return items;
}
