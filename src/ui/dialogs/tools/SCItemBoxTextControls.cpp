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
class TextControl : public SCItemBoxControl {
public:
    explicit TextControl(SCTextEditControl* control) : mControl(control), mKeyName(control->keyName()) {}

    QWidget* widget() const override { return mControl.data(); }
    const std::string& keyName() const override { return mKeyName; }
    int editControlID() const override { return mControl ? mControl->editControlID() : -1; }
    bool isEditable() const override { return mControl && mControl->isEditable(); }
    bool isIdle() const override { return !mControl || mControl->isIdle(); }
    void updateDisplay() override
    {
        if (mControl)
            mControl->updateDisplay();
    }
    void setSelectionToEnd() override
    {
        if (mControl)
            mControl->setSelectionToEnd();
    }
    void setSelectionRange(const SVGenericRange<int>& range) override
    {
        if (mControl)
            mControl->setSelectionRange(range);
    }
    void setSelectionFromPoint(const QPoint& point) override
    {
        if (mControl)
            mControl->setSelectionFromPoint(SVGenericPoint<int>(point.x(), point.y()));
    }
    std::shared_ptr<SVValueBase> attributeValue() const override
    {
        return mControl ? mControl->attributeValue() : nullptr;
    }

private:
    QPointer<SCTextEditControl> mControl;
    std::string mKeyName;
};

} // namespace

namespace sv::ui {

void InstallItemBoxTextControls()
{
    SCItemBox::SetTextControlMaker([](QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                      const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                      SCItemControlHost* host, bool editable) -> std::unique_ptr<SCItemBoxControl> {
        SCTextEditControl* control =
            editable ? SCTextEditControl::Create(parent, rect, keyName, value, item, host)
                     : SCTextStaticControl::Create(parent, rect, keyName, value, item, host, true);
        if (!control)
            return nullptr;
        return std::make_unique<TextControl>(control);
    });
}

} // namespace sv::ui
