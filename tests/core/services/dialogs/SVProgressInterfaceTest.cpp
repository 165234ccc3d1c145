/*
 * Checks that a progress display follows the progress messages sent through the notification
 * centre. The base class registers itself on construction, turns each message into calls on the
 * virtual methods, and unregisters on destruction. RecordingProgress writes these calls down as
 * text, so a test can compare both their arguments and their order.
 */
#include "core/services/dialogs/SVProgressInterface.h"

#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace SVProgressMessages;

namespace {

class RecordingProgress : public SVProgressInterface {
public:
    void Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) override {
        calls.push_back("Start " + std::to_string(range.start) + "-" + std::to_string(range.end) + " " +
                        std::to_string(indeterminate));
    }
    void Increment(std::int32_t amount) override { calls.push_back("Increment " + std::to_string(amount)); }
    void SetCaption(const std::string& caption) override { calls.push_back("Caption [" + caption + "]"); }
    void SetValue(std::uint32_t value) override { calls.push_back("Value " + std::to_string(value)); }

    std::vector<std::string> calls;
};

// The notification refers to a message that lives in the caller's expression, so it must be
// delivered before this function returns.
void Dispatch(const SVMessage& message) { SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr)); }

using Calls = std::vector<std::string>;

} // namespace

TEST(SVProgressInterface, FollowsTheProgressMessages) {
    RecordingProgress progress;
    // The display is started before its caption is set, as the order of the first two expected
    // calls shows.
    Dispatch(SVStartProgressMessage("Opening", {0, 40}, true));
    Dispatch(SVIncrementProgressMessage("", 3));           // keeps the caption
    Dispatch(SVIncrementProgressMessage("Scene 2", 5));    // advances, then sets the caption
    Dispatch(SVStartProgressMessage("", {1, 2}, false));   // an empty caption is set too
    // Stopping sets the value to 100 whatever the range is; the last one started here runs from 1
    // to 2.
    SVNotificationCenter::GetInstance().PostNotification(kStopProgress);
    EXPECT_EQ(progress.calls, (Calls{"Start 0-40 1", "Caption [Opening]", "Increment 3", "Increment 5",
                                     "Caption [Scene 2]", "Start 1-2 0", "Caption []", "Value 100"}));
}

TEST(SVProgressInterface, IgnoresMessagesOfTheWrongClassAndOtherNames) {
    RecordingProgress progress;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // A notification posted by name alone carries no range, caption or amount. The display has to
    // check the class of the message and not just its name before reading them.
    centre.PostNotification(kStartProgress);     // a generic message under the start name
    centre.PostNotification(kIncrementProgress); // and under the increment name
    centre.PostNotification("Start StatusBar Progress");
    EXPECT_TRUE(progress.calls.empty());

    // The display can also be driven directly, and it is then not indeterminate unless the caller
    // says so.
    progress.StartWithCaption("Saving", {0, 10});
    EXPECT_EQ(progress.calls, (Calls{"Start 0-10 0", "Caption [Saving]"}));
}

TEST(SVProgressInterface, RegistersForItsLifetimeOnly) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    auto progress = std::make_unique<RecordingProgress>();
    EXPECT_TRUE(centre.IsRegistered(progress.get()));
    // Kept to ask about the registration after the display is gone; it is not dereferenced.
    SVProgressInterface* address = progress.get();
    progress.reset();
    EXPECT_FALSE(centre.IsRegistered(address));
    centre.PostNotification(kStopProgress); // reaches no freed display
}
