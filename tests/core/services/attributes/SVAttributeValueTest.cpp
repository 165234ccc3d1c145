/*
 * Checks typed attribute values: their defaults, their text forms, and which changes are
 * announced. The fixture registers one recording observer for the value change notification, so a
 * test reads the log for all values together and Changes() for a single one. FromString announces
 * a successful parse and SetValue a new value, while Assign and direct writes to the value field
 * are silent. A value with a delegate reports to that delegate and not to the notification centre.
 * The last tests do without the fixture and cover the identity of keys and the page labels made
 * from a position.
 */
#include "core/kernel/SVUUID.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// Records every change notification of the values.
class AttributeValueTest : public testing::Test {
protected:
    AttributeValueTest() : observer("changes", &log) {
        SVNotificationCenter::GetInstance().AddObserver(&observer, kAttributeValueChangeNotification, nullptr);
    }
    // The centre is a singleton that outlives each fixture, so the registration has to end before
    // the observer is destroyed.
    ~AttributeValueTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }

    // Senders are compared by address, so changes of other values in the same log are not counted.
    int Changes(const SVSubject* sender) const {
        int count = 0;
        for (const SVDelivery& d : log)
            count += d.sender == sender ? 1 : 0;
        return count;
    }

    // Declared before the observer that is given its address, so it is also destroyed after it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer;
};

} // namespace

TEST_F(AttributeValueTest, NewValuesHoldTheirDefaults) {
    // The double starts at -1 and not at 0 because 0.0 is a real position: GetPageLabel answers
    // "1" for it and an empty label for -1.
    SVAttributeValue<double> page;
    EXPECT_EQ(page.value, -1.0);
    EXPECT_EQ(page.ToString(), "-1");
    EXPECT_FALSE(SVAttributeValue<bool>().value);
    EXPECT_EQ(SVAttributeValue<int>().value, 0);
    EXPECT_EQ(SVAttributeValue<std::string>().value, "");
    EXPECT_EQ(SVAttributeValue<SVUUID>().value, SVUUID::Nil());
    EXPECT_EQ(SVAttributeValue<SVColor>().value, SVColor::NoColor());
    EXPECT_TRUE(SVAttributeValue<std::list<SVUUID>>().value.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(AttributeValueTest, TextFormsRoundTripAndEachParseNotifiesOnce) {
    SVAttributeValue<bool> selected;
    selected.FromString("1");
    EXPECT_TRUE(selected.value);
    EXPECT_EQ(selected.ToString(), "1");
    EXPECT_EQ(Changes(&selected), 1);

    SVAttributeValue<double> goal;
    // Parsing keeps the full precision, but the text carries six significant digits: 12.345678 is
    // written as 12.3457, so going through text can lose digits.
    goal.FromString("12.345678");
    EXPECT_DOUBLE_EQ(goal.value, 12.345678);
    EXPECT_EQ(goal.ToString(), "12.3457");

    SVAttributeValue<int> level;
    level.FromString("-42");
    EXPECT_EQ(level.value, -42);
    EXPECT_EQ(level.ToString(), "-42");

    SVAttributeValue<std::string> title;
    // An empty text is a valid string. The value was empty before as well, so the notification
    // marks a successful parse and not a difference.
    title.FromString("");
    EXPECT_EQ(Changes(&title), 1);

    SVAttributeValue<SVUUID> lane;
    // Upper case hex digits are accepted, and the text form is written in lower case.
    lane.FromString("00112233-4455-6677-8899-AABBCCDDEEFF");
    EXPECT_EQ(lane.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    // Five values of five types were each parsed once, so a second notification from any of them
    // would show in this total.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log.front().name, "SVAttributeValueChangeNotification");
}

TEST_F(AttributeValueTest, UnparsableTextLeavesTheValueAndIsSilent) {
    SVAttributeValue<double> page;
    // The starting values are written to the field directly, which keeps the log empty. They
    // differ from the defaults, so a failed parse that reset a value would be noticed.
    page.value = 3.5;
    SVAttributeValue<int> level;
    level.value = 7;
    SVAttributeValue<bool> flag;
    flag.value = true;
    SVAttributeValue<SVUUID> lane;
    lane.value = SVUUID::Repeated('a');
    for (const char* text : {"", "abc", "   ", "x12"}) {
        page.FromString(text);
        level.FromString(text);
        flag.FromString(text);
        lane.FromString(text);
    }
    // The flag is true already, so reading "2" as true would not change it. The empty log is what
    // shows that the text was refused.
    flag.FromString("2");
    // Twenty digits exceed even a 64 bit integer. The text is refused and the 7 stays; it is not
    // clamped to the largest int.
    level.FromString("99999999999999999999");
    EXPECT_EQ(page.value, 3.5);
    EXPECT_EQ(level.value, 7);
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(lane.value, SVUUID::Repeated('a'));
    EXPECT_TRUE(log.empty());
}

TEST_F(AttributeValueTest, TextFormsIgnoreTheProcessLocale) {
    std::locale german;
    // Constructing a named locale throws when the system does not have it, and the test is then
    // skipped.
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    // The global locale belongs to the whole process, so the texts are made while the German one
    // is active and compared after the previous one is back. With German rules 2.25 would be
    // written with a comma and 1234567 could gain grouping dots.
    const std::locale previous = std::locale::global(german);
    SVAttributeValue<double> goal;
    goal.FromString("2.25");
    SVAttributeValue<int> count;
    count.value = 1234567;
    const std::string goalText = goal.ToString();
    const std::string countText = count.ToString();
    std::locale::global(previous);
    EXPECT_EQ(goal.value, 2.25);
    EXPECT_EQ(goalText, "2.25");
    EXPECT_EQ(countText, "1234567");
}

TEST_F(AttributeValueTest, ColourHasNoTextFormAndAssignsSilently) {
    SVAttributeValue<SVColor> color;
    color.FromString("#FFFF00000000");
    EXPECT_EQ(color.value, SVColor::NoColor());
    EXPECT_EQ(color.ToString(), "");
    // Assign returns the value itself, so calls can be chained and the last one wins.
    color.Assign(SVColor::Black()).Assign(SVColor::White());
    EXPECT_EQ(color.value, SVColor::White());
    EXPECT_TRUE(log.empty());

    color.SetValue(SVColor::Black());
    EXPECT_EQ(Changes(&color), 1);
}

TEST_F(AttributeValueTest, UUIDListHasNoTextForm) {
    SVAttributeValue<std::list<SVUUID>> links;
    links.value.push_back(SVUUID::Repeated('1'));
    // The message is checked here, which EXPECT_THROW cannot do. FAIL covers the case that nothing
    // is thrown.
    try {
        (void)links.ToString();
        FAIL() << "ToString answered";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    // The call throws without touching the list, which still holds its one entry.
    EXPECT_THROW(links.FromString("x"), std::domain_error);
    EXPECT_EQ(links.value.size(), 1u);
}

TEST_F(AttributeValueTest, ChangesGoToTheValuesOwnDelegateWhileItLives) {
    struct Counting : SVValueBaseDelegate {
        void ValueChanged(SVValueBase*) override { ++count; }
        int count = 0;
    };
    auto delegate = std::make_shared<Counting>();
    SVAttributeValue<int> level;
    level.SetDelegate(delegate);
    level.SetValue(3);
    EXPECT_EQ(delegate->count, 1);
    // The test gives up its pointer to the delegate. The next change still sets the value, and it
    // does not fall back to the notification centre.
    delegate.reset();
    level.SetValue(4);
    EXPECT_EQ(level.value, 4);
    EXPECT_TRUE(log.empty());
}

TEST(SVAttributeKey, KeysAreTheirObjectsNotTheirNames) {
    const SVAttributeKey<std::string> otherTitle("Title");
    std::unordered_map<const SVKeyBase*, std::string, SVKeyBaseHash, SVKeyBaseEqual> attributes;
    attributes[&sv::attributes::Title] = "global";
    attributes[&otherTitle] = "local";
    EXPECT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes.at(&sv::attributes::Title), "global");
    // Equal names give equal hashes, so both keys land in the same bucket and SVKeyBaseEqual has
    // to tell them apart by object.
    EXPECT_EQ(SVKeyBaseHash()(&otherTitle), SVKeyBaseHash()(&sv::attributes::Title));
    EXPECT_EQ(sv::attributes::LaneID.GetName(), "LaneID");
    EXPECT_EQ(sv::attributes::kCapArrow, "Arrow");
}

TEST(PageLabel, WritesThePageNumberAndTheEighthReached) {
    // The page is the whole part plus one, and the rest is cut down to full eighths. For 3.374 the
    // rest is 2.99 eighths, so two count and the label is page 4 with a quarter; 3.375 reaches
    // three eighths. Below one eighth no fraction is written, so 1.124 is plain "2".
    const struct {
        double position;
        const char* label;
    } cases[] = {
        {0.0, "1"},           {0.1, "1"},           {1.124, "2"},         {0.125, "1\u215B"},
        {0.875, "1\u215E"},   {2.5, "3\u00BD"},     {4.9, "5\u215E"},     {9.25, "10\u00BC"},
        {3.374, "4\u00BC"},   {3.375, "4\u215C"},   {10.625, "11\u215D"}, {5.75, "6\u00BE"},
        {9998.99, "9999\u215E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPageLabel(c.position), c.label) << c.position;
}

TEST(PageLabel, OnlyLivePagesInRangeHaveALabel) {
    auto page = std::make_shared<SVAttributeValue<double>>();
    const std::weak_ptr<SVAttributeValue<double>> weak = page;
    EXPECT_EQ(GetPageLabel(weak), ""); // -1
    page->value = 0.0;
    EXPECT_EQ(GetPageLabel(weak), "1");
    page->value = 9998.5;
    EXPECT_EQ(GetPageLabel(weak), "9999\u00BD");
    // The range ends before 9999.0, which would be page 10000, while 9998.5 still has a label.
    page->value = 9999.0;
    EXPECT_EQ(GetPageLabel(weak), "");
    // Back in range, so the empty label below can come only from the page being gone.
    page->value = 12.5;
    page.reset();
    EXPECT_EQ(GetPageLabel(weak), "");
}
