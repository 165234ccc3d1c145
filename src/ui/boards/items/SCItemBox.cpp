/*
 * Shows one board item as a widget: it paints the item, lays text controls over its labels and
 * passes mouse and key events to its host. Construction only places the box;
 * initializeWithSpellingProvider must follow before anything can be edited. The item holds the
 * editing state (active control id, saved selection), which the box reads back to decide which
 * control gets the focus. Item and list item are held weakly, so methods lock them first and do
 * little or nothing once they are gone. Label frames are in item units and become widget pixels
 * through toBox.
 */
#include "ui/boards/items/SCItemBox.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/tokens/SVBaseToken.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemType.h"
#include "model/boards/base/SVLabelSpec.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/boards/items/SCItemBoxHost.h"
#include "ui/fields/SCGalleyControl.h"
#include "ui/fields/SVAttributeValueChangeNotificationHandler.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

using ScrapValue = SVAttributeValue<std::shared_ptr<SVSPScrapText>>;
using GalleyValue = SVAttributeValue<std::shared_ptr<SVGalleyText>>;

// One maker serves the whole process and is created on first use, so static initialisation order
// does not matter. While it is empty, read-only and single-line labels get no control.
SCItemTextControlMaker& MakerSlot()
{
    static SCItemTextControlMaker maker;
    return maker;
}

// The list item's attribute of the name, or empty: a proxy's is its principal's (the key is
// looked for along the principals, the value is the one GetAttribute resolves).
std::shared_ptr<SVValueBase> AttributeNamed(const SVListItem& listItem, const std::string& name)
{
    // The cap ends the walk after 16 owners, so a chain of principals that loops back cannot hang
    // it.
    constexpr int kMaxPrincipals = 16;
    const SVKeyBase* key = nullptr;
    // Keeps the principal alive while the bare owner pointer refers to it.
    std::shared_ptr<const SVListItem> held;
    const SVListItem* owner = &listItem;
    for (int depth = 0; owner && !key && depth < kMaxPrincipals; ++depth) {
        // The callback has no way to stop the walk, so testing the key first is what keeps the
        // first match.
        owner->ForEachAttribute([&key, &name](const SVKeyBase& each, SVValueBase&) {
            if (!key && each.GetName() == name)
                key = &each;
        });
        held = owner->GetPrincipal();
        owner = held.get();
    }
    return key ? listItem.GetAttribute(*key) : nullptr;
}

// The Galley text a rich-text value edits: its own, or its scrap's.
std::shared_ptr<SVGalleyText> RichTextOf(const std::shared_ptr<SVValueBase>& value)
{
    // A null result, from a scrap value without a scrap as much as from another type, sends the
    // edit-start code down its plain-string path.
    if (const auto scrap = std::dynamic_pointer_cast<ScrapValue>(value))
        return scrap->GetValue() ? scrap->GetValue()->GetSharedText() : nullptr;
    if (const auto galley = std::dynamic_pointer_cast<GalleyValue>(value))
        return galley->GetValue();
    return nullptr;
}

// The box's view of a Galley text control.
class GalleyControl : public SCItemBoxControlOver<SCGalleyControl> {
public:
    GalleyControl(SCGalleyControl* control, std::string keyName, const std::shared_ptr<SVValueBase>& value)
        : SCItemBoxControlOver(control, std::move(keyName)), mValue(value)
    {
    }
    // The control with the focus is not idle, and synchToData then leaves it alone while the user
    // is typing.
    bool isIdle() const override { return !control() || !control()->hasFocus(); }
    void setSelectionFromPoint(const QPoint& point) override
    {
        if (control())
            control()->setSelectionFromPoint(point);
    }
    std::shared_ptr<SVValueBase> attributeValue() const override { return mValue.lock(); }

private:
    // Weak, so the control does not keep an attribute alive; attributeValue returns null once it
    // has gone.
    std::weak_ptr<SVValueBase> mValue;
};

// Fixed light colours, so the active and inactive box does not follow the desktop's theme.
// Placeholder and disabled text are black at alpha 0x3F, 63 of 255, about a quarter.
QPalette LightPalette()
{
    QPalette palette;
    const QColor window(0xEC, 0xEC, 0xEC);
    const QColor text(0x00, 0x00, 0x00);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, QColor(0xB3, 0xD7, 0xFF));
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0, 0, 0, 0x3F));
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0, 0x3F));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 0, 0x3F));
    return palette;
}

SVGenericRect<int> Intersect(const SVGenericRect<int>& a, const SVGenericRect<int>& b)
{
    // Rectangles that only touch have left equal to right and give the empty rectangle. Ones that
    // lie apart do too, where the plain subtraction would give a negative size.
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    return right > left && bottom > top ? SVGenericRect<int>{left, top, right - left, bottom - top}
                                        : SVGenericRect<int>{};
}

} // namespace

// Install the maker before boxes are initialised: controls are made once, in addControl, and a
// later change does not touch existing ones.
void SCItemBox::SetTextControlMaker(SCItemTextControlMaker maker) { MakerSlot() = std::move(maker); }

const SCItemTextControlMaker& SCItemBox::GetTextControlMaker() { return MakerSlot(); }

SCItemBox::SCItemBox(const std::weak_ptr<SVItem>& item, const std::weak_ptr<SVListItem>& listItem,
                     SCItemBoxHost* host, QWidget* parent)
    : QWidget(parent), mItem(item), mListItem(listItem), mHost(host)
{
    // The box takes no focus by click or Tab; that is for its controls, and keys they leave
    // unhandled come up to keyPressEvent.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves with no button down would not arrive and the hover cursor could not
    // follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setPalette(LightPalette());
    setAutoFillBackground(false);
    if (const std::shared_ptr<SVItem> shown = mItem.lock()) {
        setGeometry(frameOf(shown->GetRect()));
        shown->InvalidateLayout();
    }
}

SCItemBox::~SCItemBox()
{
    // A control being edited commits while the box is whole; nothing it says afterwards counts.
    if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // From here on controlBeganEditing and controlEndedEditing return at once, so focus changes
    // caused by deleting the widgets do not reach the item.
    mClosing = true;
    mObservers.clear();
    // The widgets are deleted by hand while the members still exist. Left to QWidget's destructor,
    // they would go after mControls and the rest had been destroyed, and could still call back
    // into them.
    for (std::unique_ptr<SCItemBoxControl>& control : mControls)
        delete control->widget();
    mControls.clear();
}

// A host scale that is zero, negative or not finite counts as 1, because toItem divides by the
// result.
double SCItemBox::scale() const
{
    const double m = mHost ? mHost->itemBoxScale() : 1.0;
    return std::isfinite(m) && m > 0 ? m : 1.0;
}

// Position and size are rounded separately, halves away from zero: at scale 1.5, x 3 gives 4.5 and
// so 5, and width 5 gives 7.5 and so 8.
QRect SCItemBox::toBox(const SVGenericRect<int>& rect) const
{
    const double m = scale();
    return QRect(static_cast<int>(std::lround(rect.x * m)), static_cast<int>(std::lround(rect.y * m)),
                 static_cast<int>(std::lround(rect.width * m)), static_cast<int>(std::lround(rect.height * m)));
}

// Without a host the item's units serve as pixels, which agrees with the scale of 1 used in that
// case.
QRect SCItemBox::frameOf(const SVGenericRect<int>& rect) const
{
    if (mHost)
        return mHost->itemBoxFrame(rect);
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// Floor rather than truncation keeps points left of or above the origin outside: at scale 2, 5
// gives 2 and -1 gives -1, where truncation would give 0 and so a point inside.
SVGenericPoint<int> SCItemBox::toItem(const QPoint& point) const
{
    const double m = scale();
    return {static_cast<int>(std::floor(point.x() / m)), static_cast<int>(std::floor(point.y() / m))};
}

// ---- building ----

void SCItemBox::initializeWithSpellingProvider(SVAutoSpellCheckerProvider* provider)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVListItem> listItem = mListItem.lock();
    if (!shown || !listItem)
        return;
    setPalette(LightPalette());
    // The controls are placed from the label frames, so the layout has to be valid before the
    // labels are copied.
    if (!shown->IsLayoutValid())
        shown->UpdateLayout();
    // The labels in the order of their control ids, which is the order Tab goes round them.
    std::vector<std::pair<std::string, SVLabelSpec>> labels(shown->GetLabels().begin(), shown->GetLabels().end());
    // The sort works on a copy, so the loop does not depend on the item's own labels staying put
    // while addControl stores specs on the item. Being stable, it keeps labels with equal ids in
    // the item's order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.second.controlID < b.second.controlID; });
    for (const auto& [name, label] : labels)
        addControl(name, label, shown, listItem, provider);
    // The editable controls chained in the order made, the last one on to the first again; Tab
    // itself goes round through the item's focus order (focusNextPrevChild), never out of the box.
    std::vector<QWidget*> chain;
    for (const std::unique_ptr<SCItemBoxControl>& control : mControls)
        if (control->isEditable() && control->widget())
            chain.push_back(control->widget());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // A single control has nothing to be chained to, so the ring is closed only from two upwards.
    if (chain.size() > 1)
        QWidget::setTabOrder(chain.back(), chain.front());
    mShouldUpdateTrackingAreas = true;
}

// Sets up one label. A hidden label, or a read-only one with its own wording, gets just an
// observer on its value; the others get a control, which is kept in mControls. A label with no
// attribute behind it gets neither.
void SCItemBox::addControl(const std::string& name, const SVLabelSpec& label, const std::shared_ptr<SVItem>& shown,
                           const std::shared_ptr<SVListItem>& listItem, SVAutoSpellCheckerProvider* provider)
{
    const std::shared_ptr<SVValueBase> value = AttributeNamed(*listItem, name);
    if (label.kind == SVLabelSpec::kHidden) {
        if (value)
            mObservers.push_back(std::make_unique<SVAttributeValueChangeNotificationHandler<SCItemBox>>(this, value));
        return;
    }
    if (!value)
        return;
    // A label that shows its value through the item's own wording is drawn by the box.
    if (label.kind == SVLabelSpec::kReadOnly && label.textOfValue) {
        mObservers.push_back(std::make_unique<SVAttributeValueChangeNotificationHandler<SCItemBox>>(this, value));
        return;
    }
    // Starts from the item's own spec, if it has one, and overrides only what follows from the
    // label, the item's colour and the scale, so its other settings survive. The spec is stored on
    // the item before the control is made, because the makers are handed the item and not the
    // spec.
    SVItemControlSpec spec;
    if (const SVItemControlSpec* own = shown->GetControlSpec(name))
        spec = *own;
    spec.editControlID = label.controlID;
    spec.editable = label.IsEditable();
    spec.wantsFirstFocus = label.kind == SVLabelSpec::kSingleLine;
    spec.placeholder = label.text;
    // A label scale of zero or less counts as 1. A label scale of 0.5 in a box at scale 2 gives a
    // factor of 1.
    spec.scaleFactor = (label.scale > 0.0f ? label.scale : 1.0) * scale();
    spec.textColor = shown->GetColor().IsDark() ? SVColor(0xFFFF, 0xFFFF, 0xFFFF) : SVColor::Black();
    shown->SetControlSpec(name, spec);
    const SVGenericRect<int> frame = label.frame;
    // The makers take the rectangle in widget pixels, while the visibility test further down still
    // uses the unscaled frame.
    const QRect at = toBox(frame);
    const SVGenericRect<int> rect{at.x(), at.y(), at.width(), at.height()};
    std::unique_ptr<SCItemBoxControl> made;
    switch (label.kind) {
    case SVLabelSpec::kReadOnly:
    case SVLabelSpec::kSingleLine:
        if (const SCItemTextControlMaker& maker = MakerSlot())
            made = maker(this, rect, name, value, shown, this, label.kind == SVLabelSpec::kSingleLine);
        break;
    case SVLabelSpec::kMultiLine:
        // A connector has no text of its own to edit.
        if (listItem->GetType() == SVListItemType::PeerLink)
            return;
        if (SCGalleyControl* control = SCGalleyControl::Create(this, rect, name, value, shown, this, provider))
            made = std::make_unique<GalleyControl>(control, name, value);
        break;
    default: break;
    }
    if (!made || !made->widget())
        return;
    QWidget* widget = made->widget();
    widget->setPalette(palette());
    // Goes with focusOnControl, which refuses to focus a control of an item that cannot be
    // selected.
    if (!shown->IsSelectable())
        widget->setEnabled(false);
    // The filter lets the box see Escape before the control does.
    widget->installEventFilter(this);
    // A label less than one unit wide or high hides its control; updateControls applies the same
    // rule whenever the layout changes.
    widget->setVisible(frame.width >= 1 && frame.height >= 1);
    mControls.push_back(std::move(made));
}

// Brings the box in line with its item. Controls and picture are refreshed only when forced or
// when the frame has changed, which keeps repeated calls during a drag cheap; visibility is
// settled on every call.
void SCItemBox::synchToData(bool force)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return;
    const QRect placed = frameOf(shown->GetRect());
    if (force || geometry() != placed) {
        // On a visible box a new size runs resizeEvent at once, so the controls already have their
        // new places when they are refreshed below.
        setGeometry(placed);
        for (const std::unique_ptr<SCItemBoxControl>& control : mControls)
            if (control->isIdle())
                control->updateDisplay();
        mShouldUpdateTrackingAreas = true;
        update();
    }
    // A hidden item always hides the box, but a visible one shows it only while mAttached is set.
    if (!shown->IsVisible())
        hide();
    else if (mAttached)
        show();
}

void SCItemBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mShouldUpdateTrackingAreas = true;
    // The layout is redone first because updateControls reads the label frames from it; the other
    // way round, the controls would get the frames of the old layout.
    if (const std::shared_ptr<SVItem> shown = mItem.lock()) {
        shown->InvalidateLayout();
        shown->UpdateLayout();
    }
    updateControls();
}

// Controls and labels are matched by name on each call, so no pointer to a label is kept across
// layouts. A control whose label has gone stays where it was.
void SCItemBox::updateControls()
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return;
    for (const std::unique_ptr<SCItemBoxControl>& control : mControls) {
        const SVLabelSpec* label = shown->FindLabel(control->keyName());
        QWidget* widget = control->widget();
        if (!label || !widget)
            continue;
        widget->setGeometry(toBox(label->frame));
        widget->setVisible(label->frame.width >= 1 && label->frame.height >= 1);
    }
}

void SCItemBox::updateDisplay()
{
    update();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->update();
}

// ---- queries ----

SVGenericRect<int> SCItemBox::itemRect() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown ? shown->GetDisplayRect() : SVGenericRect<int>();
}

SVUUID SCItemBox::getID() const
{
    const std::shared_ptr<SVListItem> listItem = mListItem.lock();
    return listItem ? listItem->GetID() : SVUUID::Nil();
}

SVBoardScript* SCItemBox::getScript() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown ? shown->GetScript() : nullptr;
}

// Throws when the item or its board has gone, unlike getID, which falls back to the nil id; a
// caller must be ready for the exception.
SVUUID SCItemBox::getBoardSubscriberId() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVDisplayBoard> board = shown ? shown->GetBoard() : nullptr;
    if (!board)
        throw std::runtime_error("Cannot get Subscriber ID: Board does not exist!");
    return board->GetID();
}

SCItemBoxControl* SCItemBox::controlForAttributeName(const std::string& name) const
{
    for (const std::unique_ptr<SCItemBoxControl>& control : mControls)
        if (control->keyName() == name)
            return control.get();
    return nullptr;
}

// Goes from id to label name to control through the item's current labels. The result is null for
// an unknown id and also for a label the box draws itself, since that one has no control.
SCItemBoxControl* SCItemBox::controlForID(int id) const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return nullptr;
    for (const auto& [name, label] : shown->GetLabels())
        if (label.kind != SVLabelSpec::kHidden && label.controlID == id)
            return controlForAttributeName(name);
    return nullptr;
}

SCItemBoxControl* SCItemBox::controlOfWidget(const QWidget* widget) const
{
    for (const std::unique_ptr<SCItemBoxControl>& control : mControls)
        if (control->widget() == widget)
            return control.get();
    return nullptr;
}

bool SCItemBox::isSelected() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown && shown->IsSelected();
}

bool SCItemBox::hasFocus() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown && shown->IsEditing();
}

// A box whose item has gone counts as marked, so callers can treat both cases alike.
bool SCItemBox::isMarkedForRemove() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return !shown || shown->IsMarkedForRemove();
}

int SCItemBox::editControlID() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown ? shown->GetActiveControlID() : -1;
}

bool SCItemBox::isResizable() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown && shown->CanResize() && !shown->HasFixedSize();
}

bool SCItemBox::isDraggable() const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    return shown && shown->CanMove();
}

bool SCItemBox::insideHitRegion(const QPoint& point) const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown || !shown->IsVisible())
        return false;
    // Tests the bounds of the region, not its exact shape, in item units. The right and bottom
    // edges lie outside: with x 0 and width 10, 9 hits and 10 misses.
    const SVGenericRect<int> hit = shown->GetRegion().GetBounds();
    const SVGenericPoint<int> at = toItem(point);
    return at.x >= hit.x && at.x < hit.x + hit.width && at.y >= hit.y && at.y < hit.y + hit.height;
}

// ---- tracking areas ----

void SCItemBox::updateTrackingAreas()
{
    // The areas are rebuilt on demand: changes to frame, layout or editing only set the flag, and
    // the next query does the work once.
    if (!mShouldUpdateTrackingAreas)
        return;
    mShouldUpdateTrackingAreas = false;
    mAreas.clear();
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return;
    // The labels take the text cursor while a control of the item is being edited (a focused item
    // with none active is moved and resized like any other).
    if (shown->IsEditing() && shown->IsControlActive()) {
        for (const auto& [name, label] : shown->GetLabels())
            if (label.kind == SVLabelSpec::kSingleLine || label.kind == SVLabelSpec::kMultiLine)
                mAreas.push_back({toBox(label.frame), kBoundaryControl});
    }
    // The whole body becomes an area only for an item that can be moved but not resized; a
    // resizable one has just the locations its handle list names.
    if (isResizable()) {
        for (const int location : shown->GetResizeHandles())
            addAreas(shown, location, kBoundaryMargin);
    } else if (isDraggable()) {
        addAreas(shown, kBoundaryBody, 0);
    }
}

// Adds an area for the location on each rectangle of the item's region, cut to the part the
// viewport shows. The work is done in item units, and only the result is turned into pixels.
void SCItemBox::addAreas(const std::shared_ptr<SVItem>& shown, int location, int margin)
{
    const SVRegion& region = shown->GetRegion();
    // What the viewport shows of the item, in the item.
    SVGenericRect<int> shownPart{0, 0, shown->GetRect().width, shown->GetRect().height};
    if (const QWidget* parent = parentWidget()) {
        const double m = scale();
        // The viewport seen from the box: for a box at x -30, the visible part starts at 30.
        const QRect visible = QRect(QPoint(0, 0), parent->size()).translated(-pos());
        shownPart = Intersect(shownPart, {static_cast<int>(std::floor(visible.x() / m)),
                                          static_cast<int>(std::floor(visible.y() / m)),
                                          static_cast<int>(std::ceil(visible.width() / m)),
                                          static_cast<int>(std::ceil(visible.height() / m))});
    }
    for (int i = 0; i < region.GetRectCount(); ++i) {
        SVGenericRect<int> rect = region.GetRectAt(i);
        switch (location) {
        // A margin shrinks the body on all four sides, which keeps it clear of the edge strips; a
        // margin of 0 leaves the rectangle whole.
        case kBoundaryBody: rect = {rect.x + margin, rect.y + margin, rect.width - 2 * margin, rect.height - 2 * margin}; break;
        // The edge codes are separate bits, 8 left, 16 top, 32 right and 64 bottom, so that two of
        // them can be combined into a corner.
        case 8: rect.width = margin; break;
        case 16: rect.height = margin; break;
        case 32: rect = {rect.x + rect.width - margin, rect.y, margin, rect.height}; break;
        case 64: rect = {rect.x, rect.y + rect.height - margin, rect.width, margin}; break;
        default: break;
        }
        rect = Intersect(rect, shownPart);
        // Rectangles outside the view drop out here, and so does a body narrower than two margins,
        // whose width has become negative.
        if (rect.width > 0 && rect.height > 0)
            mAreas.push_back({toBox(rect), location});
    }
}

int SCItemBox::boundaryForPoint(const QPoint& point)
{
    updateTrackingAreas();
    // Areas may overlap, so every hit is added in: a point in both the left strip (8) and the top
    // strip (16) gives 24, the top left corner.
    int boundary = 0;
    for (const Area& area : mAreas)
        if (area.rect.contains(point))
            boundary |= area.boundary;
    return boundary;
}

void SCItemBox::hover(const QPoint& point)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown || !mHost)
        return;
    setCursor(mHost->itemBoxHover(*this, boundaryForPoint(point)));
}

// ---- editing ----

bool SCItemBox::editAtPoint(const QPoint& viewportPoint)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return false;
    // Control geometry is relative to the box, so the viewport point is shifted by the box's
    // position first.
    const QPoint point = viewportPoint - pos();
    for (const std::unique_ptr<SCItemBoxControl>& control : mControls) {
        const QWidget* widget = control->widget();
        if (widget && !widget->isHidden() && widget->geometry().contains(point)) {
            // The first visible control at the point decides; a read-only one ends the search with
            // false.
            if (!control->isEditable())
                return false;
            // Records the choice in the item without setting the focus; focusOnControl reads this
            // id when it is called.
            shown->SetActiveControlID(control->editControlID());
            return true;
        }
    }
    return false;
}

void SCItemBox::controlBeganEditing(int controlID)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown || mClosing)
        return;
    shown->SetActiveControlID(controlID);
    if (const SCItemBoxControl* control = controlForID(controlID))
        rememberEditStart(*control);
}

// Keeps the value as it is when editing begins, filed under the control's id, so that
// restoreEditStart can put it back if the edit is refused. A new start in the same control
// replaces the earlier one.
void SCItemBox::rememberEditStart(const SCItemBoxControl& control)
{
    const std::shared_ptr<SVValueBase> value = control.attributeValue();
    if (!value)
        return;
    EditStart start;
    start.keyName = control.keyName();
    if (const std::shared_ptr<SVGalleyText> text = RichTextOf(value)) {
        std::unique_ptr<SVGalleyScrapText> copy;
        // The text is edited in place, so a pointer to it would show the later state; a copy of
        // the whole range is kept instead.
        text->CopyRangeToScrap(copy, SVRangeSpec(0, text->GetTextSize()), 0);
        start.rich = std::move(copy);
    } else {
        start.text = value->ToString();
    }
    mEditStarts[control.editControlID()] = std::move(start);
}

void SCItemBox::restoreEditStart(const SCItemBoxControl& control)
{
    const auto found = mEditStarts.find(control.editControlID());
    const std::shared_ptr<SVValueBase> value = control.attributeValue();
    if (found == mEditStarts.end() || !value)
        return;
    const EditStart& start = found->second;
    if (const std::shared_ptr<SVGalleyText> text = RichTextOf(value)) {
        // The size is read afresh because editing may have changed it: a text of 5 characters that
        // has grown to 8 is replaced from 0 to 8, leaving nothing of the edit behind.
        if (start.rich)
            text->ScrapPaste(*start.rich, SVRangeSpec(0, text->GetTextSize()), false, false);
    } else if (value->ToString() != start.text) {
        value->FromString(start.text);
    }
}

// Builds the token that announces an edit, carrying the attribute's present value: a string for a
// single-line label, the scrap for a multi-line one. Null means there is nothing to ask, as for a
// multi-line value not held in a scrap, and controlEndedEditing then lets the edit stand.
std::unique_ptr<SVBaseToken> SCItemBox::allowTokenRequest(const SCItemBoxControl& control) const
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVDisplayBoard> board = shown ? shown->GetBoard() : nullptr;
    const std::shared_ptr<SVValueBase> value = control.attributeValue();
    const SVLabelSpec* label = shown ? shown->FindLabel(control.keyName()) : nullptr;
    if (!board || !value || !label)
        return nullptr;
    const SVUUID id = shown->GetListItemID();
    switch (label->kind) {
    case SVLabelSpec::kSingleLine:
        return std::make_unique<sv::boards::ListItemStringToken>(board.get(), "SetListItemString",
                                                                 sv::boards::kPublished, id, control.keyName(),
                                                                 value->ToString());
    case SVLabelSpec::kMultiLine:
        if (const auto scrap = std::dynamic_pointer_cast<ScrapValue>(value); scrap && scrap->GetValue())
            return std::make_unique<sv::boards::ListItemContentToken>(board.get(), "SetListItemScrap",
                                                                      sv::boards::kPublished, id, control.keyName(),
                                                                      *scrap->GetValue());
        return nullptr;
    default: return nullptr;
    }
}

// Finishes the editing of one control in three steps: it asks whether the edit may stand, moves
// the item's editing state on, and then puts the focus where that state points. The order matters,
// because the token has to name the control just left, not the next one.
void SCItemBox::controlEndedEditing(QWidget* widget, bool tabEnter, bool backtab)
{
    if (mClosing)
        return;
    const std::shared_ptr<SVItem> shown = mItem.lock();
    SCItemBoxControl* control = controlOfWidget(widget);
    if (!shown || !control)
        return;
    // Peers hear of the edit before it stands; refused, the attribute is as it was.
    if (std::unique_ptr<SVBaseToken> token = allowTokenRequest(*control)) {
        if (!token->TryAcquire())
            restoreEditStart(*control);
    }
    // Focus moving on inside one ending (Tab) ends the control left without a word more.
    if (mEnding)
        return;
    mEnding = true;
    // Resetting the flag in a destructor covers every way out, exceptions included; a flag left
    // set would cut short all later endings.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{mEnding};
    // Without Tab or Backtab, editing ends only if this control is still the active one. If
    // another has already taken over, its editing has to go on.
    if (tabEnter)
        shown->ActivateNextControl();
    else if (backtab)
        shown->ActivatePreviousControl();
    else if (shown->GetActiveControlID() == control->editControlID())
        shown->EndEditing();
    const std::shared_ptr<SVDisplayBoard> board = shown->GetBoard();
    // Selecting the item through the board is tried first. Only when the list item is missing or
    // the selection is refused does the box focus the next control itself, with the caret at the
    // end of its text.
    if (shown->IsControlActive() && board) {
        const std::shared_ptr<SVListItem> listItem = board->FindListItem(shown->GetListItemID());
        if (!listItem || !board->SelectSingleItem(listItem)) {
            if (SCItemBoxControl* next = focusOnControl())
                next->setSelectionToEnd();
        }
    }
    mShouldUpdateTrackingAreas = true;
    updateTrackingAreas();
}

// The host is given the list item's id and the attribute's name rather than the widget. A widget
// that is not one of the box's controls is ignored.
void SCItemBox::prepareUndoForItemControl(QWidget* widget, SVUndoable* undoable)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const SCItemBoxControl* control = controlOfWidget(widget);
    if (!shown || !control || !mHost || !shown->GetBoard())
        return;
    mHost->prepareUndoForListItem(shown->GetListItemID(), control->keyName(), undoable);
}

// Gives the keyboard to the control the item names as active, or to the board when there is none.
// A control is returned only if it really has the focus, so callers may set its selection straight
// away.
SCItemBoxControl* SCItemBox::focusOnControl()
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown || !shown->IsSelectable())
        return nullptr;
    SCItemBoxControl* control = controlForID(shown->GetActiveControlID());
    QWidget* widget = control ? control->widget() : nullptr;
    if (!widget) {
        if (mHost)
            mHost->makeBoardFirstResponder();
        return nullptr;
    }
    if (!widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    // A widget that is hidden, disabled or in an inactive window does not gain the focus at once;
    // the item's boundary and selection are then left as they were.
    if (!widget->hasFocus())
        return nullptr;
    shown->SetBoundary(kBoundaryControl);
    // Two start values mean that there is no selection to restore; the control keeps its own in
    // that case.
    const SVGenericRange<int> saved = shown->GetSavedSelection();
    if (saved.start != kUnresolvedSelection && saved.start != SVItem::kUnsetSelection.start)
        control->setSelectionRange(saved);
    control->updateDisplay();
    return control;
}

void SCItemBox::setSelectionOfFocusedControl(const SVGenericRange<int>& range)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown)
        return;
    if (SCItemBoxControl* control = controlForID(shown->GetActiveControlID()))
        control->setSelectionRange(range);
    // Saved even when no control took the range, so that focusOnControl can apply it later.
    shown->SetSavedSelection(range);
}

void SCItemBox::clearEditId()
{
    // The id -1 stands for no active control, the same value editControlID gives for a missing
    // item.
    if (const std::shared_ptr<SVItem> shown = mItem.lock())
        shown->SetActiveControlID(-1);
}

// ---- drawing ----

void SCItemBox::paintEvent(QPaintEvent*)
{
    const std::shared_ptr<SVItem> shown = mItem.lock();
    if (!shown || shown->IsDetached() || shown->IsMarkedForRemove())
        return;
    // Qt does not support exceptions passing through its event handling, so a drawing error ends
    // in the log and the picture stays unfinished for this pass.
    try {
        QPainter painter(this);
        const double m = scale();
        // The painter does the scaling, so everything below is drawn in item units and label
        // frames are used without toBox.
        painter.scale(m, m);
        const SVGenericRect<int>& rect = shown->GetRect();
        const SVGenericRect<int> bounds{0, 0, rect.width, rect.height};
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, rect.width, rect.height)));
        if (!shown->IsLayoutValid())
            shown->UpdateLayout();
        shown->Draw(graphics, bounds);
        // The labels the box draws itself: those worded by the item.
        for (const auto& [name, label] : shown->GetLabels()) {
            // Picks the labels for which addControl made only an observer, so none of them is
            // shown twice. Frames under one unit are passed over, as they are for controls.
            if (label.kind != SVLabelSpec::kReadOnly || !label.textOfValue || label.frame.width < 1 ||
                label.frame.height < 1)
                continue;
            const std::shared_ptr<SVListItem> listItem = mListItem.lock();
            const std::string text = listItem ? label.textOfValue(AttributeNamed(*listItem, name)) : std::string();
            if (text.empty())
                continue;
            SVFontSpec font = label.font;
            if (font.GetSize() <= 0)
                font.SetSize(12);
            graphics.DrawTextInRect(text, label.frame, label.alignment, font, true);
        }
        // The border comes last, on top of the labels. It is left out for a snapshot, while the
        // host holds one of this item, and for a box without parent or host.
        const bool snapshot = (shown->GetStateFlags() & SVDisplayData::kSnapshotMark) != 0;
        if (parentWidget() && mHost && !snapshot && !mHost->isHoldingSnapshotOf(*shown))
            shown->DrawBorder(graphics, bounds);
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Item box drawing", error.what());
    }
}

// ---- events ----

void SCItemBox::forward(QMouseEvent* event)
{
    // Handling the event may destroy this box, so code that goes on after this call checks a
    // QPointer first.
    if (mHost)
        mHost->itemBoxMouseEvent(*this, *event);
}

void SCItemBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!insideHitRegion(point)) {
        // Outside the item (or a hidden one): the viewport beneath takes it.
        event->ignore();
        return;
    }
    event->accept();
    hover(point);
    // Set before the host sees the press, so that the moves and the release after it are passed on
    // too. A press outside the item leaves it unset, and what follows is not forwarded.
    mPressForwarded = true;
    forward(event);
}

void SCItemBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!insideHitRegion(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    // Qt sends a double click in place of the second press, so the flag is set here as well;
    // otherwise the release that follows would be dropped.
    mPressForwarded = true;
    forward(event);
}

void SCItemBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint point = event->position().toPoint();
    // With no button down only the cursor changes. With one down, the host handles the step first
    // and the box then follows the item to its new frame.
    if (event->buttons() == Qt::NoButton) {
        hover(point);
        return;
    }
    if (!mPressForwarded)
        return;
    const QPointer<SCItemBox> self(this);
    forward(event);
    if (self)
        synchToData(false);
}

void SCItemBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!mPressForwarded)
        return;
    mPressForwarded = false;
    const QPointer<SCItemBox> self(this);
    const std::shared_ptr<SVItem> shown = mItem.lock();
    const std::shared_ptr<SVDisplayBoard> board = shown ? shown->GetBoard() : nullptr;
    const QPoint point = event->position().toPoint();
    // Only a left click without a drag, on an item already being edited, places the caret or
    // leaves the controls; any other release just goes to the host.
    if (shown && board && event->button() == Qt::LeftButton && board->GetDragMode() == SVDisplayBoard::kDragNone &&
        shown->IsEditing()) {
        const SVGenericPoint<int> at = toItem(point);
        if (const SVLabelSpec* label = shown->FindLabelAt(at)) {
            if (label->IsEditable()) {
                // The active id is set before the item is selected and focused, because
                // focusOnControl picks its control by that id.
                shown->SetActiveControlID(label->controlID);
                if (!shown->IsSelected()) {
                    if (const std::shared_ptr<SVListItem> listItem = board->FindListItem(shown->GetListItemID()))
                        board->SelectSingleItem(listItem);
                }
                if (self) {
                    // The point is made relative to the control: 50,20 in the box, with the
                    // control at 40,15, becomes 10,5.
                    if (SCItemBoxControl* control = focusOnControl(); control && control->widget())
                        control->setSelectionFromPoint(point - control->widget()->pos());
                }
            } else {
                // A click on a label that cannot be edited leaves the controls, and the board
                // takes the keyboard.
                shown->SetActiveControlID(-1);
                if (mHost)
                    mHost->makeBoardFirstResponder();
            }
            if (self) {
                mShouldUpdateTrackingAreas = true;
                updateTrackingAreas();
            }
        }
    }
    // The host hears of the release last, when the active control is already settled, and only if
    // the box still exists.
    if (self)
        forward(event);
}

void SCItemBox::keyPressEvent(QKeyEvent* event)
{
    // Escape stops here even without a host. Other keys stop here only when a host takes them;
    // otherwise they go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (mHost)
            mHost->itemBoxEscape(*this);
        return;
    }
    if (mHost) {
        event->accept();
        mHost->itemBoxKeyPress(*this, *event);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SCItemBox::focusNextPrevChild(bool next)
{
    // Tab and Backtab in a control (the window would move the focus out of the box) end its
    // editing and go on to the item's next or previous editable label, round the labels.
    QWidget* focused = focusWidget();
    if (focused && isAncestorOf(focused) && controlOfWidget(focused)) {
        // Exactly one of the two flags is true, so this always counts as a Tab or a Backtab and
        // never as a plain loss of focus.
        controlEndedEditing(focused, next, !next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool SCItemBox::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in a control closes the box (the control commits as it loses the focus).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        controlOfWidget(qobject_cast<QWidget*>(watched))) {
        if (mHost)
            mHost->itemBoxEscape(*this);
        // Returning true keeps the key from the control and so from keyPressEvent above it, which
        // would otherwise call the host a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
