#include "model/textpanes/SCGalleyTextPP.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/textpanes/RecordingViewHost.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVFakeClipboard.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/events/SVEvent.h"
#include "galley/records/gal_engine.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/keys/SVKeyHandler.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/textpanes/SVGalleyMouseListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

class SCGalleyTextPPTest : public GalleyEngineFixture {
protected:
    SCGalleyTextPPTest() : text(std::make_shared<SVGalleyText>())
    {
        wrappertest::SetPage(*text, 400, 400, false);
        text->InsertText("one two three", SVRangeSpec(0), false, false);
        text->SetSelection(SVRangeSpec(0), false);
        pane = std::make_unique<SCGalleyTextPP>(&view);
        pane->Connect(text);
    }

    ScopedManualPeriodicActionFactory timers;
    SVScopedFakeClipboard clipboard;
    RecordingViewHost view;
    std::shared_ptr<SVGalleyText> text;
    std::unique_ptr<SCGalleyTextPP> pane;
};

struct SeenFlags {
    bool command = false;
    bool option = false;
    bool shift = false;
    bool control = false;
    bool operator==(const SeenFlags&) const = default;
};

// A key handler factory that records the flags of each key and leaves it unhandled.
class FlagRecorder : public SVKeyHandlerFactory {
public:
    explicit FlagRecorder(std::vector<SeenFlags>& seen) : SVKeyHandlerFactory(nullptr), mSeen(seen) {}
    std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane*, const SVKeyEvent& event) override
    {
        mSeen.push_back({event.IsCommandDown(), event.IsOptionDown(), event.IsShiftDown(), event.IsControlDown()});
        return nullptr;
    }

private:
    std::vector<SeenFlags>& mSeen;
};

} // namespace

// The two modifier encodings: the platform's flag bits, and the modifier key code of a key.
TEST_F(SCGalleyTextPPTest, BothKeyEncodingsGiveTheirModifiers)
{
    std::vector<SeenFlags> seen;
    pane->SetKeyHandlerFactory(std::make_unique<FlagRecorder>(seen));
    pane->HandleKeyDown(SVKey("a"), SCGalleyTextPP::kCommandFlag | SCGalleyTextPP::kShiftFlag);
    pane->HandleKeyDown(SVKey("a"), SCGalleyTextPP::kOptionFlag | SCGalleyTextPP::kControlFlag);
    for (const std::uint16_t code : {55, 56, 58, 59, 0})
        pane->HandleKey(SVKey(U'a', code));
    EXPECT_EQ(seen, (std::vector<SeenFlags>{{true, false, true, false},
                                            {false, true, false, true},
                                            {true, false, false, false},
                                            {false, false, true, false},
                                            {false, true, false, false},
                                            {false, false, false, true},
                                            {}}));
    EXPECT_EQ(view.displayLocks, 5);
}

// A typed character goes through the pane's key handlers into the text; the pane follows the
// caret.
TEST_F(SCGalleyTextPPTest, ATypedKeyReachesTheText)
{
    pane->SetSelection(SVRangeSpec(3), false);
    EXPECT_TRUE(pane->HandleKey(SVKey(U'!', 0)));
    EXPECT_EQ(PlainTextOf(*text), "one! two three");
    EXPECT_EQ(pane->GetStoredRange(), Range(4, 4, false));
}

// Function keys 1 to 4: the application's command 11 (only if enabled), then cut, copy and
// paste through the pane's commands; other function keys and handled keys run nothing.
TEST_F(SCGalleyTextPPTest, TheFirstFourFunctionKeysRunCommands)
{
    pane->SetSelection(SVRangeSpec(0, 4), false);
    const auto functionKey = [](int n) { return SVKeyEvent(SVKey(SCGalleyTextPP::kFirstFunctionKey + n - 1)); };
    view.appCommandAnswer = false;
    EXPECT_FALSE(pane->MapKeyToCommand(functionKey(1)));
    ASSERT_EQ(view.appCommands.size(), 1u);
    EXPECT_EQ(view.appCommands[0], std::make_pair(11, true));

    EXPECT_TRUE(pane->MapKeyToCommand(functionKey(2)));
    EXPECT_EQ(PlainTextOf(*text), "two three");
    pane->SetSelection(SVRangeSpec(0), false);
    EXPECT_TRUE(pane->MapKeyToCommand(functionKey(4)));
    EXPECT_EQ(PlainTextOf(*text), "one two three");
    pane->SetSelection(SVRangeSpec(4, 7), false);
    EXPECT_TRUE(pane->MapKeyToCommand(functionKey(3)));
    pane->SetSelection(SVRangeSpec(13), false);
    EXPECT_TRUE(pane->MapKeyToCommand(functionKey(4)));
    EXPECT_EQ(PlainTextOf(*text), "one two three two");

    for (const int n : {5, 15}) {
        EXPECT_FALSE(pane->MapKeyToCommand(functionKey(n))) << n;
    }
    SVKeyEvent handled = functionKey(2);
    handled.SetHandled();
    EXPECT_FALSE(pane->MapKeyToCommand(handled));
    EXPECT_EQ(PlainTextOf(*text), "one two three two");
    EXPECT_FALSE(pane->MapKeyToCommand(SVKeyEvent(SVKey("a"))));
}

// The same scroll point twice is one move: one refresh, one notice, one post.
TEST_F(SCGalleyTextPPTest, TheSameScrollPointTwicePostsOnce)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("scroll", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Scroll Position Changed");
    pane->SetScrollPosition({0, 40});
    pane->SetScrollPosition({0, 40});
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, static_cast<SVDisplayPane*>(pane.get()));
    EXPECT_EQ(view.scrollNotices, 1);
    EXPECT_EQ(pane->GetScrollPosition(), (SVGenericPoint<int>{0, 40}));
}

// The axis scrolls move by amounts in page units (never by scroll commands), one axis at a time,
// within the text's extent, and the pane follows the text.
TEST_F(SCGalleyTextPPTest, AxisScrollsMoveByAmountsWithinTheExtent)
{
    std::string lines;
    for (int i = 0; i < 80; ++i)
        lines += "\rline " + std::to_string(i);
    text->InsertText(lines, SVRangeSpec(text->GetTextSize()), false, false);
    SVGalleyTextScroller scroller(*text);
    const int most = scroller.GetMaxScroll().y;
    ASSERT_GT(most, 100);

    struct Step {
        bool to;
        bool vertical;
        int amount;
        int y;
    };
    for (const Step& step : {Step{false, true, 1, 1}, Step{false, true, 2, 3}, Step{false, true, 40, 43},
                             Step{false, true, -5, 38}, Step{true, true, 60, 60}, Step{false, false, 25, 60},
                             Step{true, true, most + 500, most}, Step{false, true, -(most + 500), 0}}) {
        if (step.to)
            pane->ScrollAxisTo(step.vertical, step.amount);
        else
            pane->ScrollAxisBy(step.amount, step.vertical);
        EXPECT_EQ(text->GetScrollPosition(), (SVGenericPoint<int>{0, step.y})) << step.to << " " << step.amount;
        EXPECT_EQ(pane->GetScrollPosition(), text->GetScrollPosition()) << step.to << " " << step.amount;
    }
}

// The page is centred in the view at the engine scale; a page wider than the view starts at 0.
TEST_F(SCGalleyTextPPTest, ThePageIsCentredInTheView)
{
    struct Row {
        double viewWidth;
        int scale;
        int x;
        int width;
    };
    text->SetPageRect({0, 0, 612, 792});
    for (const Row& row : {Row{1200, 1000, 294, 612}, Row{1200, 750, 371, 459}, Row{500, 1000, 0, 612}}) {
        view.bounds = {0, 0, row.viewWidth, 600};
        text->SetEngineScale(row.scale);
        const SVGenericRect<int> page = pane->GetPageRectInView();
        EXPECT_EQ(page.x, row.x) << row.viewWidth << " " << row.scale;
        EXPECT_EQ(page.width, row.width) << row.viewWidth << " " << row.scale;
    }
    SCGalleyTextPP without(&view);
    EXPECT_EQ(without.GetPageRectInView(), SVGenericRect<int>());
}

// The idle tick runs while the view is the first responder of the key window only.
TEST_F(SCGalleyTextPPTest, TheIdleTickRunsInTheKeyWindowsFirstResponderOnly)
{
    struct Row {
        bool key;
        bool first;
        int redraws;
    };
    for (const Row& row : {Row{true, true, 1}, Row{false, true, 0}, Row{true, false, 0}}) {
        view.keyWindow = row.key;
        view.firstResponder = row.first;
        view.needsDisplay = 0;
        pane->TakeAction();
        EXPECT_EQ(view.needsDisplay, row.redraws) << row.key << row.first;
    }
}

// A pane remembers its text's selection without notices; a pane whose text is gone has none and
// refuses keys.
TEST_F(SCGalleyTextPPTest, RememberingAndLosingTheText)
{
    text->SetSelection(SVRangeSpec(4, 7), false);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("selection", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Selection Changed");
    pane->RememberSelection();
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pane->GetStoredRange(), Range(4, 7, false));

    text.reset();
    EXPECT_FALSE(pane->HasText());
    EXPECT_EQ(pane->GetText(), nullptr);
    EXPECT_FALSE(pane->HandleKey(SVKey(U'x', 0)));
    pane->RememberSelection();
    EXPECT_EQ(pane->GetStoredRange(), Range(0x7fffffff, 0, false));
}

// Activation points the text's drawing at the pane; a destroyed pane takes itself off the text.
TEST_F(SCGalleyTextPPTest, ADestroyedPaneLeavesTheTextWithoutDisplay)
{
    pane->Activate();
    EXPECT_EQ(text->GetDrawPrepMgr(), static_cast<SVDrawPrepMgr*>(pane.get()));
    EXPECT_NE(text->GetMouseListener(), nullptr);
    pane.reset();
    EXPECT_EQ(text->GetDrawPrepMgr(), nullptr);
    EXPECT_EQ(text->GetSocketCount(), 0u);
}

// A press of an inactive application does nothing; a click of the active one focuses the view
// and selects through the pane's mouse listener; a context click shows the menu from the queued
// drawing, not at once.
TEST_F(SCGalleyTextPPTest, PressesFocusClickAndQueueTheContextMenu)
{
    pane->Activate();
    const SVGenericRect<int> rect = text->GetCharacterRect(0, 0, SVPositionSpec(5));
    const SVGenericPoint<int> at{rect.x + rect.width / 2, rect.y + rect.height / 2};
    view.applicationActive = false;
    view.firstResponder = false;
    pane->MouseDown(SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1), at);
    EXPECT_FALSE(view.firstResponder);

    view.applicationActive = true;
    pane->MouseDown(SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1), at);
    pane->MouseUp(SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, at, 1));
    EXPECT_TRUE(view.firstResponder);
    EXPECT_EQ(pane->GetStoredRange().start, SelectionOf(*text).start);
    EXPECT_NE(SelectionOf(*text).start, 0);

    pane->MouseDown(SVMouseEvent(false, false, false, 0, SVMouseEvent::kRightButton, at, 1), {7, 9});
    EXPECT_TRUE(view.menus.empty());
    pane->RunDrawOperations();
    EXPECT_EQ(view.menus, std::vector<SVGenericPoint<int>>{SVGenericPoint<int>(7, 9)});
}

// Control-Tab hands the focus to the toolbar; Tab alone and Control with another key do not.
TEST_F(SCGalleyTextPPTest, ControlTabFocusesTheToolbar)
{
    EXPECT_FALSE(pane->HandleControlTab(SVKey(SVKey::kTab), 0));
    EXPECT_FALSE(pane->HandleControlTab(SVKey("a"), SCGalleyTextPP::kControlFlag));
    EXPECT_TRUE(pane->HandleControlTab(SVKey(SVKey::kTab), SCGalleyTextPP::kControlFlag));
    EXPECT_EQ(view.toolbarFocus, 1);
}

// The caret is shown and hidden into the view, whose focus is locked for the call only.
TEST_F(SCGalleyTextPPTest, TheCaretIsDrawnWithTheViewsFocusLocked)
{
    pane->Activate();
    pane->SetSelection(SVRangeSpec(3), false);
    pane->DrawCaret(gal_cursor_show);
    EXPECT_NE(gal_is_blink_on(text->GetGalleyRef()), 0);
    EXPECT_FALSE(view.focusView);
    pane->DrawCaret(gal_cursor_hide);
    EXPECT_EQ(gal_is_blink_on(text->GetGalleyRef()), 0);
    EXPECT_FALSE(view.focusView);
}
