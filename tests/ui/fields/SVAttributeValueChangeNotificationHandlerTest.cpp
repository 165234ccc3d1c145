#include "ui/fields/SVAttributeValueChangeNotificationHandler.h"

#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct CountingControl {
    bool respondToWillSave() const { return respond; }
    void applyValue() { ++applied; }
    void updateDisplay() { ++updated; }
    bool respond = false;
    int applied = 0;
    int updated = 0;
};

using Relay = SVAttributeValueChangeNotificationHandler<CountingControl>;

} // namespace

// A change of its value updates the control; a change of another value does not; the coming
// save applies the value only for a control that asks for it; nothing arrives after the relay.
TEST(SVAttributeValueChangeNotificationHandlerTest, RelaysTheValuesChangesAndTheSaveToItsControl)
{
    const auto value = std::make_shared<SVAttributeValue<std::string>>();
    const auto other = std::make_shared<SVAttributeValue<std::string>>();
    CountingControl control;
    {
        const Relay relay(&control, value);
        value->SetValue("one");
        other->SetValue("two");
        EXPECT_EQ(control.updated, 1);
        SVNotificationCenter::GetInstance().PostNotification(Relay::kDocumentWillSave);
        EXPECT_EQ(control.applied, 0);
        control.respond = true;
        SVNotificationCenter::GetInstance().PostNotification(Relay::kDocumentWillSave);
        EXPECT_EQ(control.applied, 1);
    }
    value->SetValue("three");
    SVNotificationCenter::GetInstance().PostNotification(Relay::kDocumentWillSave);
    EXPECT_EQ(control.updated, 1);
    EXPECT_EQ(control.applied, 1);
}
