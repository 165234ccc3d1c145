#include "ui/fields/SCGalleyControl.h"

#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/plotwall/SVItem.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCItemControlHost.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <charconv>
#include <cmath>

namespace {

using GalleyValue = SVAttributeValue<std::shared_ptr<SVGalleyText>>;

std::shared_ptr<SVGalleyText> GalleyTextOf(const std::shared_ptr<SVValueBase>& value)
{
    const auto galley = std::dynamic_pointer_cast<GalleyValue>(value);
    return galley ? galley->GetValue() : nullptr;
}

constexpr float kPlaceholderAlpha = 0.247f;

} // namespace

SCGalleyControl* SCGalleyControl::Create(QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                         const std::shared_ptr<SVValueBase>& value,
                                         const std::shared_ptr<SVItem>& item, SCItemControlHost* host)
{
    if (!item || !item->GetControlSpec(keyName))
        return nullptr;
    std::shared_ptr<SVGalleyText> text = GalleyTextOf(value);
    // Only Galley texts are edited in place: any other value gets no control, once, here.
    if (!text)
        return nullptr;
    return new SCGalleyControl(parent, rect, keyName, value, std::move(text), item, host);
}

SCGalleyControl::SCGalleyControl(QWidget* parent, const SVGenericRect<int>& rect, std::string keyName,
                                 const std::shared_ptr<SVValueBase>& value, std::shared_ptr<SVGalleyText> text,
                                 const std::shared_ptr<SVItem>& item, SCItemControlHost* host)
    : SCSceneSummaryEditView(parent), mKeyName(std::move(keyName)), mValue(value), mText(std::move(text)),
      mItem(item), mHost(host)
{
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    setEnableFocusRing(false);
    SCCocoaGalleyTextEdit& field = *galleyTextEdit();
    field.SetMargins(0);
    field.SetCommandContext(kControlCommandContext);
    field.SetFramed(false);
    const SVItemControlSpec* spec = controlSpec();
    const double factor = scaleFactor();
    field.SetZoomScale(static_cast<int>(std::lround(1000 * factor)));
    field.Initialize(SVGenericRect<int>(0, 0, rect.width, rect.height), mText, true, true);
    mText->SetSelection(SVRangeSpec(0), false);
    {
        std::scoped_lock lock(mText->GetMutex());
        if (mText->GetScale() != field.GetZoomScale())
            mText->SetScale(field.GetZoomScale());
        SVGenericRect<int> page = mText->GetPageRect();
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
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

bool SCGalleyControl::acceptsFocus() const
{
    const std::shared_ptr<SVItem> item = mItem.lock();
    const SVItemControlSpec* spec = controlSpec();
    return item && !mValue.expired() && spec && spec->editable && item->IsEditable() && item->IsEditing() &&
           item->IsSelected() && isEnabledForInput();
}

void SCGalleyControl::UpdateMouseTransparency()
{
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
    if (auto* step = undo ? dynamic_cast<SVGalleyUndo*>(undo->GetTopUndoObject()) : nullptr)
        step->SetFlag(1);
    const std::shared_ptr<SVItem> item = mItem.lock();
    const int length = mText->GetTextSize();
    if (!item || galleyTextEdit()->GetTextUTF8().empty())
        return;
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
    const bool backtab =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (backtab || event->key() == Qt::Key_Tab) {
        if (mHost)
            mHost->controlEndedEditing(this, !backtab, backtab);
        return;
    }
    SCSceneSummaryEditView::keyPressEvent(event);
}

void SCGalleyControl::focusInEvent(QFocusEvent* event)
{
    if (!acceptsFocus()) {
        clearFocus();
        return;
    }
    const std::shared_ptr<SVItem> item = mItem.lock();
    item->SetSelected(true);
    UpdateMouseTransparency();
    SCSceneSummaryEditView::focusInEvent(event);
    if (mHost)
        mHost->controlBeganEditing(controlSpec()->editControlID);
}

void SCGalleyControl::focusOutEvent(QFocusEvent* event)
{
    if (!galleyTextEdit()->IsEditing()) {
        QWidget::focusOutEvent(event);
        return;
    }
    if (const std::shared_ptr<SVItem> item = mItem.lock()) {
        item->InvalidateLayout();
        applyValue();
    }
    if (mHost)
        mHost->controlEndedEditing(this, false, false);
    SCSceneSummaryEditView::focusOutEvent(event);
    UpdateMouseTransparency();
    if (const auto value = std::dynamic_pointer_cast<GalleyValue>(mValue.lock()))
        value->SetValue(value->GetValue());
}
