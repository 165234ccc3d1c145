/*
 * Checks how messages travel from a dispatcher to the handlers attached to it. A handler is
 * entered in the dispatcher's map under each of its message names, either by its own SetDispatcher
 * or by the dispatcher's AddHandler, and Dispatch calls the set stored under the message's name.
 * Handlers in a test append to one shared log, so a single string comparison covers who was
 * called, how often and in what order. The later tests change or destroy handlers and dispatchers,
 * some of them from inside a running dispatch.
 */
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageDispatcher.h"
#include "core/services/notify/SVMessageHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes its name at run time, so a test can dispatch any name without a class for it.
class NamedMessage : public SVMessage {
public:
    explicit NamedMessage(std::string name) : mName(std::move(name)) {}
    std::string GetName() const override { return mName; }

private:
    std::string mName;
};

// Writes "tag:name;" to the log for each message it receives, then runs the optional onMessage
// hook, through which a test changes attachments in the middle of a dispatch.
class RecordingHandler : public SVMessageHandler {
public:
    RecordingHandler(std::vector<std::string> names, std::string tag, std::string& log)
        : SVMessageHandler(std::move(names)), mTag(std::move(tag)), mLog(log) {}
    void HandleMessage(const SVMessage& message) override {
        // Logged before the hook runs, so the entry is there whatever the hook detaches or
        // destroys.
        mLog += mTag + ":" + message.GetName() + ";";
        if (onMessage)
            onMessage();
    }
    std::function<void()> onMessage;

private:
    std::string mTag;
    // A reference, so the log must outlive the handler; the tests declare the log first for that
    // reason.
    std::string& mLog;
};

// Gives 0 both for a name that was never entered and for one whose set is empty. Tests that need
// to tell these apart also look at the size of the map.
std::size_t SetSize(const SVMessageDispatcher& dispatcher, const std::string& name) {
    const auto found = dispatcher.GetHandlerMap().find(name);
    return found == dispatcher.GetHandlerMap().end() ? 0 : found->second.size();
}

} // namespace

TEST(SVMessageDispatcher, DeliversByNameOnlyToTheHandlersOfThatName) {
    std::string log;
    SVMessageDispatcher dispatcher;
    RecordingHandler focus({"Edit Lose Focus", "Edit Modified"}, "focus", log);
    RecordingHandler tab({"Tab Key Received"}, "tab", log);
    focus.SetDispatcher(&dispatcher);
    tab.SetDispatcher(&dispatcher);
    EXPECT_EQ(focus.GetDispatcher(), &dispatcher);

    dispatcher.Dispatch(NamedMessage("Edit Modified"));
    dispatcher.Dispatch(NamedMessage("Tab Key Received"));
    dispatcher.Dispatch(NamedMessage("Edit Escape Key Pressed")); // nobody takes it
    dispatcher.Dispatch(NamedMessage("edit modified"));           // names compare exactly
    EXPECT_EQ(log, "focus:Edit Modified;tab:Tab Key Received;");
}

TEST(SVMessageDispatcher, HandlersOfOneNameAreCalledInAddressOrder) {
    std::string log;
    SVMessageDispatcher dispatcher;
    std::array<std::optional<RecordingHandler>, 4> slots; // addresses rise with the index
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].emplace(std::vector<std::string>{"M"}, std::to_string(i), log);
    // Attaches in the order 3, 2, 1, 0, so calling in order of attachment would log 3 first and
    // fail the test. The index is compared before it is decremented, which lets an unsigned
    // counter reach 0 and stop.
    for (std::size_t i = slots.size(); i-- > 0;)
        slots[i]->SetDispatcher(&dispatcher);
    dispatcher.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "0:M;1:M;2:M;3:M;");
}

TEST(SVMessageDispatcher, DetachingLeavesEmptyEntriesAndAttachingTwiceAddsOnce) {
    std::string log;
    SVMessageDispatcher dispatcher;
    RecordingHandler handler({"A", "B", "C"}, "h", log);
    handler.SetDispatcher(&dispatcher);
    handler.SetDispatcher(&dispatcher);
    dispatcher.AddHandler(&handler);
    EXPECT_EQ(SetSize(dispatcher, "A"), 1u);
    dispatcher.Dispatch(NamedMessage("A"));
    EXPECT_EQ(log, "h:A;");

    handler.SetDispatcher(nullptr);
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
    // The three names stay as keys after detaching; only their sets become empty.
    EXPECT_EQ(dispatcher.GetHandlerMap().size(), 3u);
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(SetSize(dispatcher, name), 0u) << name;
    dispatcher.Dispatch(NamedMessage("A"));
    EXPECT_EQ(log, "h:A;");

    // Null is accepted by both calls and leaves the map as it was.
    dispatcher.AddHandler(nullptr);
    dispatcher.RemoveHandler(nullptr);
    EXPECT_EQ(dispatcher.GetHandlerMap().size(), 3u);
}

TEST(SVMessageDispatcher, NamesAreReadWhenAttaching) {
    std::string log;
    SVMessageDispatcher dispatcher;
    struct Late : RecordingHandler {
        using RecordingHandler::RecordingHandler;
        void Rename(std::vector<std::string> names) { mMessageNames = std::move(names); }
    } handler({"Old"}, "h", log);
    // Done before attaching, so the handler is entered under "New" alone and the dispatch of "Old"
    // finds nobody.
    handler.Rename({"New"});
    handler.SetDispatcher(&dispatcher);
    dispatcher.Dispatch(NamedMessage("Old"));
    dispatcher.Dispatch(NamedMessage("New"));
    EXPECT_EQ(log, "h:New;");
    EXPECT_EQ(handler.GetMessageNames(), std::vector<std::string>{"New"});
}

TEST(SVMessageDispatcher, MovingAHandlerTakesItFromItsFirstDispatcher) {
    std::string log;
    SVMessageDispatcher first;
    SVMessageDispatcher second;
    RecordingHandler handler({"M"}, "h", log);
    handler.SetDispatcher(&first);
    second.AddHandler(&handler); // attaching through the dispatcher moves it too
    EXPECT_EQ(handler.GetDispatcher(), &second);
    first.Dispatch(NamedMessage("M"));
    second.Dispatch(NamedMessage("M"));
    // One entry, not two: had the handler stayed in the first dispatcher, the log would read
    // "h:M;h:M;".
    EXPECT_EQ(log, "h:M;");

    second.RemoveHandler(&handler); // and removing detaches it
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
}

TEST(SVMessageDispatcher, EitherSideMayBeDestroyedFirst) {
    std::string log;
    RecordingHandler survivor({"M"}, "s", log);
    {
        SVMessageDispatcher dispatcher;
        survivor.SetDispatcher(&dispatcher);
        {
            RecordingHandler shortLived({"M"}, "x", log);
            shortLived.SetDispatcher(&dispatcher);
        }
        // The destroyed handler took itself out of the set, leaving the survivor; otherwise the
        // next dispatch would call a dead object.
        EXPECT_EQ(SetSize(dispatcher, "M"), 1u);
        dispatcher.Dispatch(NamedMessage("M"));
    }
    EXPECT_EQ(log, "s:M;");
    // The dispatcher's destruction cleared this pointer, so the survivor doesn't keep a dangling
    // one.
    EXPECT_EQ(survivor.GetDispatcher(), nullptr);

    SVMessageDispatcher other; // a former handler can be attached elsewhere
    survivor.SetDispatcher(&other);
    other.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "s:M;s:M;");
}

TEST(SVMessageDispatcher, ChangesDuringADispatch) {
    std::string log;
    SVMessageDispatcher dispatcher;
    std::array<std::optional<RecordingHandler>, 4> slots; // called in index order
    // Slot 3 stays empty here; the first hook fills it during the dispatch.
    for (std::size_t i = 0; i < 3; ++i) {
        slots[i].emplace(std::vector<std::string>{"M"}, std::to_string(i), log);
        slots[i]->SetDispatcher(&dispatcher);
    }

    // Detached and destroyed by an earlier handler: not called. Attached during the
    // dispatch: not called by it.
    slots[0]->onMessage = [&] {
        slots[1]->SetDispatcher(nullptr);
        slots[1].reset();
        slots[3].emplace(std::vector<std::string>{"M"}, "3", log);
        slots[3]->SetDispatcher(&dispatcher);
    };
    dispatcher.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "0:M;2:M;");

    // Destroyed while still attached: not called either.
    slots[0]->onMessage = [&] { slots[2].reset(); };
    log.clear();
    dispatcher.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "0:M;3:M;");
    // Slots 0 and 3 remain. Destroying slot 2 also removed it from the map, without an explicit
    // detach.
    EXPECT_EQ(SetSize(dispatcher, "M"), 2u);

    // Detached but alive: the dispatch works on the set as it began, so it is still called.
    slots[0]->onMessage = [&] { slots[3]->SetDispatcher(nullptr); };
    log.clear();
    dispatcher.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "0:M;3:M;");
    log.clear();
    // The hook runs again and detaches a handler that is already detached, which changes nothing.
    dispatcher.Dispatch(NamedMessage("M"));
    EXPECT_EQ(log, "0:M;");
}

TEST(SVMessageDispatcher, AHandlerMayDestroyTheDispatcher) {
    std::string log;
    auto dispatcher = std::make_unique<SVMessageDispatcher>();
    RecordingHandler a({"Edit Escape Key Pressed"}, "a", log);
    RecordingHandler b({"Edit Escape Key Pressed"}, "b", log);
    a.SetDispatcher(dispatcher.get());
    b.SetDispatcher(dispatcher.get());
    // Both handlers get the same hook because either may be called first. The first call destroys
    // the dispatcher; the second resets a pointer that is already null, which does nothing.
    a.onMessage = [&] { dispatcher.reset(); };
    b.onMessage = [&] { dispatcher.reset(); };
    NamedMessage message("Edit Escape Key Pressed");
    SVMessageDispatcher* raw = dispatcher.get();
    raw->Dispatch(message);
    EXPECT_EQ(dispatcher, nullptr);
    // Locals have no fixed address order, so a and b may be logged either way round. Only the
    // length is compared: 26 characters per entry, 52 for two, which shows the second handler is
    // still called after the dispatcher is gone.
    EXPECT_EQ(log.size(), std::string("a:Edit Escape Key Pressed;").size() * 2);
    EXPECT_EQ(a.GetDispatcher(), nullptr);
    EXPECT_EQ(b.GetDispatcher(), nullptr);
}
