/*
 * Supplies the text controls that item boxes place on a board. A maker function registered with
 * SCItemBox creates an editable or static field and wraps it in TextControl, which passes the
 * box's calls on to that field.
 */
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include "core/geometry/SVGenericPoint.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/boards/items/SCItemBoxControl.h"
#include "ui/dialogs/tools/SCTextEditControl.h"

#include <QPointer>

#include <memory>
#include <string>

namespace {

// The box's view of a bound text field.
class TextControl : public SCItemBoxControlOver<SCTextEditControl> {
public:
    // Reads the key name through the pointer, so the control must not be null here.
    explicit TextControl(SCTextEditControl* control) : SCItemBoxControlOver(control, control->keyName()) {}

    // With no field behind it the wrapper counts as idle, ignores selection points and has no
    // attribute value.
    bool isIdle() const override { return !control() || control()->isIdle(); }
    void setSelectionFromPoint(const QPoint& point) override
    {
        if (control())
            control()->setSelectionFromPoint(SVGenericPoint<int>(point.x(), point.y()));
    }
    std::shared_ptr<SVValueBase> attributeValue() const override
    {
        return control() ? control()->attributeValue() : nullptr;
    }
};

} // namespace

namespace sv::ui {

void InstallItemBoxTextControls()
{
    SCItemBox::SetTextControlMaker([](QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                      const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                      SCItemControlHost* host, bool editable) -> std::unique_ptr<SCItemBoxControl> {
        // Both branches yield one pointer type, so the wrapper treats the static form like the
        // editable one.
        SCTextEditControl* control =
            editable ? SCTextEditControl::Create(parent, rect, keyName, value, item, host)
                     : SCTextStaticControl::Create(parent, rect, keyName, value, item, host, true);
        // Tested before wrapping, since TextControl's constructor dereferences the control.
        if (!control)
            return nullptr;
        return std::make_unique<TextControl>(control);
    });
}

} // namespace sv::ui
