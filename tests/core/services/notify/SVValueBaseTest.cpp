/*
 * Checks that a value reports its changes through a delegate, and that the default delegate turns
 * them into notifications with the value as sender. Listeners register for one value or, with
 * null, for all of them. Replacing the delegate redirects the reports, and without a living
 * delegate a change goes unannounced.
 */
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVValueBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The smallest observable value: an integer that announces every change.
class IntValue : public SVValueBase {
public:
    IntValue() { SetDelegate(GetDefaultDelegate()); }
    std::string ToString() const override { return std::to_string(value); }
    void FromString(const std::string& text) override {
        // std::stoi throws on text that is not a number, so a failed parse changes nothing and
        // announces nothing.
        value = std::stoi(text);
        NotifyDelegate();
    }
    int value = 0;
};

class ChangeListener : public SVAttributeValueChangeNotificationHandlerBase {
public:
    // The listeners live on the stack, so they must withdraw before their memory goes.
    ~ChangeListener() override { Unregister(); }
    void Notify(const SVNotification& n) override {
        names.push_back(n.GetName());
        senders.push_back(n.GetSender());
    }
    std::vector<std::string> names;
    std::vector<SVSubject*> senders;
};

class CountingDelegate : public SVValueBaseDelegate {
public:
    void ValueChanged(SVValueBase* value) override { changed.push_back(value); }
    std::vector<SVValueBase*> changed;
};

} // namespace

TEST(ValueBase, DefaultDelegatePostsTheChangeWithTheValueAsSender) {
    IntValue first;
    IntValue second;
    ChangeListener onlyFirst;
    ChangeListener everyValue;
    onlyFirst.Register(&first);
    everyValue.Register(nullptr);

    first.FromString("7");
    second.FromString("8");
    EXPECT_EQ(first.value, 7);
    EXPECT_EQ(onlyFirst.senders, std::vector<SVSubject*>{&first});
    EXPECT_EQ(onlyFirst.names, std::vector<std::string>{"SVAttributeValueChangeNotification"});
    EXPECT_EQ(everyValue.senders, (std::vector<SVSubject*>{&first, &second}));

    onlyFirst.Unregister();
    first.FromString("9");
    // onlyFirst heard just the 7, while everyValue heard 7, 8 and 9.
    EXPECT_EQ(onlyFirst.senders.size(), 1u);
    EXPECT_EQ(everyValue.senders.size(), 3u);
}

TEST(ValueBase, DelegateIsHeldWeakly) {
    ChangeListener listener;
    listener.Register(nullptr);

    IntValue silent;
    // An empty weak pointer takes away the delegate set by the constructor.
    silent.SetDelegate(std::weak_ptr<SVValueBaseDelegate>());
    silent.FromString("1");
    EXPECT_TRUE(listener.senders.empty());

    IntValue custom;
    auto delegate = std::make_shared<CountingDelegate>();
    custom.SetDelegate(delegate);
    custom.FromString("2");
    EXPECT_EQ(delegate->changed, std::vector<SVValueBase*>{&custom});
    EXPECT_TRUE(listener.senders.empty());

    delegate.reset(); // the value does not keep it alive and now changes silently
    EXPECT_TRUE(custom.GetDelegate().expired());
    custom.FromString("3");
    EXPECT_TRUE(listener.senders.empty());
}

TEST(ValueBase, DefaultDelegateIsOneForTheProcess) {
    const std::shared_ptr<SVValueBaseDelegate> a = SVValueBase::GetDefaultDelegate().lock();
    const std::shared_ptr<SVValueBaseDelegate> b = SVValueBase::GetDefaultDelegate().lock();
    // Callers get only weak pointers, so a successful lock shows that something else keeps the
    // delegate alive.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    IntValue value;
    EXPECT_EQ(value.GetDelegate().lock(), a);
}
