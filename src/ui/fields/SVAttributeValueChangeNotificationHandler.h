#pragma once

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVValueBase.h"

#include <memory>
#include <string>

// Relays the changes of one attribute value to the control that shows it: a change of the value
// ("SVAttributeValueChangeNotification" sent by it) updates the control's display, and "document
// will save" (from anyone) has the control apply its value when it asks for that
// (respondToWillSave). The value is held weakly; every registration ends with the relay.
//
// Control: bool respondToWillSave(), void applyValue(), void updateDisplay().
template <class Control>
class SVAttributeValueChangeNotificationHandler : public SVAttributeValueChangeNotificationHandlerBase {
public:
    static constexpr char kDocumentWillSave[] = "document will save";

    SVAttributeValueChangeNotificationHandler(Control* control, const std::shared_ptr<SVValueBase>& value)
        : mControl(control), mValue(value)
    {
        Register(value.get());
        SVNotificationCenter::GetInstance().AddObserver(this, kDocumentWillSave);
    }
    ~SVAttributeValueChangeNotificationHandler() override { Unregister(); }
    SVAttributeValueChangeNotificationHandler(const SVAttributeValueChangeNotificationHandler&) = delete;
    SVAttributeValueChangeNotificationHandler& operator=(const SVAttributeValueChangeNotificationHandler&) = delete;

    void Notify(const SVNotification& notification) override
    {
        if (notification.GetName() == kDocumentWillSave) {
            if (mControl->respondToWillSave())
                mControl->applyValue();
            return;
        }
        if (!mValue.expired())
            mControl->updateDisplay();
    }

private:
    Control* mControl;
    std::weak_ptr<SVValueBase> mValue;
};
