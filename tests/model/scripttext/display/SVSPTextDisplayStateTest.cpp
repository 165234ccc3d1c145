// The display state of the script text: hiding outline text (and the "PageGoal" carry), the
// tracking pause around a change, the delegate's veto, the view switches and the clicks on
// paragraph adornments.

#include "model/LongScreenplay.h"
#include "model/PlacedLines.h"
#include "model/ScriptBuilder.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/boards/SVListMgr.h"
#include "model/boards/SVDisplayBoard.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAdornmentHooks.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Observe subscribes to these names and both removal loops walk the same list. Some tests compare
// the whole recorded sequence, so a name added here can change what they must expect.
constexpr const char* kTracked[] = {"Pause Pagination Productivity Tracking", "Resume Pagination Productivity Tracking",
                                    "Show/Hide Outline in Script", "Text Changed"};

// Gives each test a registered board kind and a recorder of the posted names. Tests build their
// own script, prepare it, call Observe, and then read Names after the change.
class DisplayState : public ::testing::Test {
protected:
    DisplayState()
    {
        // Registered under kind 1, the number LinkWithPageGoal passes to GetBoard. This happens in
        // the constructor, so the kind is there before a test body builds its script.
        SVScriptBoardKind entry;
        entry.listKind = SVListKind::Plotwall;
        entry.make = [](SVScript&, const SVUUID& id) { return TestBoard::Make(id); };
        SVScriptBoardKinds::Register(1, std::move(entry));
    }
    // The kind registry and the notification center outlive the test. The center was given the
    // address of a member, so the observer has to be taken out before that member is destroyed.
    ~DisplayState() override
    {
        SVScriptBoardKinds::Unregister(1);
        for (const char* name : kTracked)
            SVNotificationCenter::GetInstance().RemoveObserver(&observer, name);
    }

    // Call this after the setup steps, or the names they post on this text land in the log as
    // well.
    void Observe(SVSPText& text)
    {
        for (const char* name : kTracked)
            SVNotificationCenter::GetInstance().AddObserver(&observer, name, &text);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : log)
            names.push_back(delivery.name);
        return names;
    }

    // Links the paragraph at the offset to a new list item with the page goal.
    void LinkWithPageGoal(ScriptBuilder& built, int offset, double goal)
    {
        // The item goes onto the first board of kind 1 before the paragraph is linked to it, and
        // the link then refers to the item by its ID.
        SVScript& script = built.Script();
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        item->FindAttribute(sv::attributes::PageGoal)->SetValue(goal);
        ASSERT_EQ(script.GetListMgr().AddListItem(script.GetBoard(1, 0)->GetSubscriberID(), item), SVListStatus::Added);
        SVSPParagraphDataMgr& manager = *built.Text().GetScriptParagraphDataMgr();
        SVSPParagraphRun* run = manager.FindRun(SVPositionSpec(offset));
        // A paragraph may have no run yet, and the link is stored on a run, so one is made when
        // the lookup finds none.
        if (!run)
            run = &static_cast<SVSPParagraphRun&>(manager.NewParagraphRun(SVPositionSpec(offset)));
        run->AddLink(item->GetID(), built.Text().GetWeakOwner(), 0);
    }

    // Reads the style bit of a single character, not the display switch. The two differ: outline
    // text keeps the bit while the display shows it.
    static bool HiddenAt(const SVSPText& text, int offset)
    {
        return (text.GetFontDesc(SVRangeSpec(offset, offset + 1)).GetStyle() & SVSPText::kHiddenStyleBit) != 0;
    }

    // Must stay declared before the observer, which takes its address on construction and is
    // destroyed first.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
};

// Paragraphs 0 and 3 are the outline ones; the scene headings and action at 1, 2, 4 and 5 are
// ordinary script text.
const std::vector<ScriptRow> kOutlined{{"O1", "ACT ONE"}, {"SH", "INT. HOUSE - DAY"}, {"A", "John waits."},
                                       {"O2", "Part two"}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}};

} // namespace

TEST_F(DisplayState, APageGoalOf9999OnTheFirstLinkedItemHidesEveryLaterParagraph)
{
    struct Case {
        double goal;
        std::vector<bool> hidden; // per paragraph of kOutlined
    };
    // The two goals sit on either side of the threshold. With 9998 just the outline paragraphs 0
    // and 3 are hidden; with 9999 on paragraph 0 the hiding carries on through all six.
    const Case cases[] = {
        {9998, {true, false, false, true, false, false}},
        {9999, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        ScriptBuilder built(kOutlined);
        SVSPText& text = built.Text();
        // The link has to exist before the hide, since that call decides which paragraphs get the
        // hidden style.
        LinkWithPageGoal(built, built.ParagraphStart(0), c.goal);
        text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
        EXPECT_FALSE(text.ShouldDisplayHiddenText());
        for (int index = 0; index < 6; ++index)
            EXPECT_EQ(HiddenAt(text, built.ParagraphStart(index)), c.hidden[static_cast<std::size_t>(index)]) << index;
    }
}

TEST_F(DisplayState, TheSameStateAgainPostsNoPauseButStillRestylesEveryParagraph)
{
    ScriptBuilder built(kOutlined);
    SVSPText& text = built.Text();
    Observe(text);
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    // The order matters: the pause comes before the change is announced and the resume after the
    // text has reported it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Pause Pagination Productivity Tracking", "Show/Hide Outline in Script",
                                                 "Text Changed", "Resume Pagination Productivity Tracking"}));

    // A hidden bit set by hand on an Action paragraph goes with the next pass.
    const int action = built.ParagraphStart(2);
    text.SetFontDesc(SVFontDesc::StylesOn(SVSPText::kHiddenStyleBit), SVRangeSpec(action, action + 4), false, false);
    ASSERT_TRUE(HiddenAt(text, action));
    // Drops what the first hide and the formatting by hand have posted, so the next check sees the
    // second hide alone.
    log.clear();
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    // Hiding a hidden text changes no state, so pause and resume are absent, but the styling pass
    // still runs: it clears the action paragraph and leaves outline paragraph 3 hidden.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Show/Hide Outline in Script", "Text Changed"}));
    EXPECT_FALSE(HiddenAt(text, action));
    EXPECT_TRUE(HiddenAt(text, built.ParagraphStart(3)));

    // Showing again: the outline keeps its hidden style, the display shows it.
    log.clear();
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    EXPECT_TRUE(text.ShouldDisplayHiddenText());
    EXPECT_EQ(Names().front(), "Pause Pagination Productivity Tracking");
    EXPECT_EQ(Names().back(), "Resume Pagination Productivity Tracking");
}

// Without an outline paragraph every paragraph shows: a character hidden by hand shows again and
// a text that hides nothing keeps every character's format, the same names posted either way.
TEST_F(DisplayState, WithoutOutlineParagraphsEveryCharacterShowsAndAShownTextKeepsItsFormats)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int hiddenByHand; // the paragraph whose first characters are hidden by hand, or -1
    };
    // The cases cover a last paragraph without characters, and a bit set by hand both in the
    // middle of the text and in its last paragraph.
    const std::vector<Case> cases = {
        {"plain", {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"C", "JOHN"}, {"D", "Well?"}}, -1},
        {"an empty last paragraph", {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"A", ""}}, -1},
        {"hidden by hand", {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}, {"C", "JOHN"}, {"D", "Well?"}}, 1},
        {"hidden by hand at the end", {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}}, 1},
    };
    for (const Case& c : cases) {
        // Each of the eight passes builds a new script, so neither the display state nor the
        // formats carry over from one to the next.
        for (const SVGalleyHiddenText state : {SVGalleyHiddenText::kHide, SVGalleyHiddenText::kShow}) {
            SCOPED_TRACE(std::string(c.name) + (state == SVGalleyHiddenText::kHide ? " hide" : " show"));
            ScriptBuilder built(c.rows);
            SVSPText& text = built.Text();
            if (c.hiddenByHand >= 0) {
                const int at = built.ParagraphStart(c.hiddenByHand);
                text.SetFontDesc(SVFontDesc::StylesOn(SVSPText::kHiddenStyleBit), SVRangeSpec(at, at + 3), false, false);
                ASSERT_TRUE(HiddenAt(text, at));
            }
            // Taken after the formatting by hand and before the switch, one entry per character,
            // so that a format changed anywhere in the text is caught.
            std::vector<SVFontDesc> before;
            for (int at = 0; at < text.GetTextSize(); ++at)
                before.push_back(text.GetFontDesc(SVRangeSpec(at, at + 1)));
            Observe(text);
            // The log belongs to the fixture and still holds the names from the pass before.
            log.clear();
            text.SetShouldDisplayHiddenText(state);
            EXPECT_EQ(text.ShouldDisplayHiddenText(), state == SVGalleyHiddenText::kShow);
            // Expected for both states: even a request to show clears a bit set by hand.
            for (int at = 0; at < text.GetTextSize(); ++at)
                EXPECT_FALSE(HiddenAt(text, at)) << at;
            // Cases hidden by hand are left out, because there the format is meant to change.
            if (c.hiddenByHand < 0) {
                for (int at = 0; at < text.GetTextSize(); ++at)
                    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(at, at + 1)) == before[static_cast<std::size_t>(at)]) << at;
            }
            // Counts two names instead of comparing the sequence: a new script is already shown,
            // so hiding is a change of state that brings pause and resume, while showing is not.
            const std::vector<std::string> names = Names();
            EXPECT_EQ(std::count(names.begin(), names.end(), "Show/Hide Outline in Script"), 1);
            EXPECT_EQ(std::count(names.begin(), names.end(), "Text Changed"), 1);
            // The text ends with this pass but the observer lives on, so it is unsubscribed here
            // and the next pass observes its own text.
            for (const char* name : kTracked)
                SVNotificationCenter::GetInstance().RemoveObserver(&observer, name);
        }
    }
}

TEST_F(DisplayState, WithDisplayChangesBarredTheDisplayStaysAsItIs)
{
    ScriptBuilder built(kOutlined);
    SVSPText& text = built.Text();
    ASSERT_TRUE(text.ShouldDisplayHiddenText());
    Observe(text);
    // The bar is lifted right after the call, so it covers the hide alone. The refused hide must
    // leave the switch as it was and post no pause.
    text.GetLocalCommandDelegate().SetDisplayChangesAllowed(false);
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    text.GetLocalCommandDelegate().SetDisplayChangesAllowed(true);
    EXPECT_TRUE(text.ShouldDisplayHiddenText());
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pause Pagination Productivity Tracking"), 0);
}

TEST_F(DisplayState, ViewSwitchesSetThePageGapAndSpeedViewAndBackKeepsTheViewMode)
{
    ScriptBuilder built(kOutlined);
    SVSPText& text = built.Text();
    // Sets a gap of its own first, so the checks below read what the view switches put in its
    // place: the standard gap for normal view and 14 for page view.
    text.SetPageGap(30);
    text.SetNormalView();
    EXPECT_TRUE(text.IsNormalView());
    EXPECT_EQ(text.GetPageGap(), SVMultiPageText::GetStandardPageGap());
    text.SetSpeedView();
    EXPECT_TRUE(text.IsSpeedView());
    text.SetPageView();
    EXPECT_TRUE(text.IsPageView());
    EXPECT_EQ(text.GetPageGap(), 14);
}

// A running total kept by the engine, so a single reading says nothing; callers subtract a reading
// taken before the step they measure.
std::int64_t BlocksLaidOut(const SVSPText& text)
{
    return gal_locked<galley_rec>(text.GetGalleyRef())->layout_count;
}

// Scrolls the text by (h, v) down and right; to its top left with the origin negated.
void ScrollTextBy(const SVSPText& text, std::int64_t h, std::int64_t v)
{
    gal_scroll_pixels(text.GetGalleyRef(), -h, -v, gal_draw_none);
}

co_ordinate ScrollOrigin(const SVSPText& text)
{
    co_ordinate origin{};
    gal_get_scroll_origin(text.GetGalleyRef(), &origin);
    return origin;
}

// A switch to page view gives the lines a cold layout of the whole text gives: from speed view,
// from another page gap, onto another paper, from page view itself, and scrolled down. At the top
// of the text it lays the script out in one pass.
TEST_F(DisplayState, PageViewLaysAScriptOutInOnePassAsAColdLayoutDoes)
{
    LongScreenplay play;
    SVSPText& text = play.Text();
    // Counted before any road changes the paper, for the comparison at the end.
    const std::size_t letterLines = PlacedLines(text).size();
    const auto toTop = [&text] {
        const co_ordinate origin = ScrollOrigin(text);
        ScrollTextBy(text, -origin.h, -origin.v);
    };
    struct Road {
        const char* name;
        std::function<void()> before;
        bool atTop;
    };
    // The roads run in this order on one text and each starts from what the last one left. The A5
    // size is not undone, so the two roads after it and the final line count also use the narrower
    // paper.
    const Road roads[] = {
        {"from speed view", [&] { text.SetSpeedView(); toTop(); }, true},
        {"from another page gap", [&] { text.SetPageGap(SVMultiPageText::GetStandardPageGap() + 30); toTop(); }, true},
        {"onto A5 paper", [&] {
             text.SetSpeedView();
             text.SetPageSize(420, 595);
             toTop();
         }, true},
        {"from page view", [&] { toTop(); }, true},
        {"from speed view scrolled down", [&] {
             text.SetSpeedView();
             toTop();
             ScrollTextBy(text, 0, 3000);
         }, false},
    };
    for (const Road& road : roads) {
        road.before();
        // The result is dropped. The call comes before the counter is read, so layout still
        // pending from the road is not charged to the switch.
        PlacedLines(text);
        EXPECT_EQ(ScrollOrigin(text).v == 0, road.atTop) << road.name;
        // The view mode, visible range and origin are read now because SetPageView may change all
        // three.
        const bool fromSpeedView = text.IsSpeedView();
        const SVGenericRange<int> shown = text.GetVisibleRange();
        const co_ordinate was = ScrollOrigin(text);
        const std::int64_t before = BlocksLaidOut(text);
        text.SetPageView();
        const std::vector<PlacedLine> switched = PlacedLines(text);
        // Read after PlacedLines, so layout put off until the lines are asked for counts towards
        // the switch too.
        const std::int64_t switching = BlocksLaidOut(text) - before;
        const co_ordinate origin = ScrollOrigin(text);
        // Out of speed view the text shown before is brought into view; otherwise nothing scrolls.
        if (fromSpeedView) {
            // The first character shown before must lie within the new visible range. If 500 to
            // 900 was visible, 450 to 800 passes and 600 to 1000 does not.
            const SVGenericRange<int> now = text.GetVisibleRange();
            EXPECT_LE(now.start, shown.start) << road.name;
            EXPECT_GE(now.end, shown.start) << road.name;
        } else {
            EXPECT_EQ(origin.v, was.v) << road.name;
        }
        text.Relayout(SVDocumentRangeSpec());
        // Taking off the starting count and the switch leaves the full layout alone: with 100
        // before, 40 for the switch and 150 now, it is 150 - 100 - 40 = 10.
        const std::int64_t cold = BlocksLaidOut(text) - before - switching;
        EXPECT_EQ(switched, PlacedLines(text)) << road.name;
        EXPECT_EQ(ScrollOrigin(text).v, origin.v) << road.name;
        // Without this a switch that laid out nothing would pass the upper bound below.
        EXPECT_GT(switching, 0) << road.name;
        // The bound is claimed just for a text at its top; the scrolled road has to match in lines
        // and origin, at whatever cost.
        if (road.atTop) {
            EXPECT_LE(switching, cold) << road.name;
        }
        EXPECT_TRUE(text.IsPageView()) << road.name;
    }
    // The text is still on A5 here, so its lines are compared with the count taken on the first
    // paper.
    EXPECT_GT(PlacedLines(text).size(), letterLines) << "the narrower paper takes more lines";
}

// A key typed into a cue repaints the speech block under it as it is laid out: the lines of the
// parenthetical and the dialogue are asked to be redrawn, and no more is laid out again than the
// same key lays out in an action paragraph.
TEST_F(DisplayState, AKeyInACueRepaintsTheSpeechBlockWithoutLayingItOutAgain)
{
    ScriptBuilder script({{"A", "Rain falls."}, {"C", "JOHN"}, {"P", "(wet)"}, {"D", "It rains again and again."},
                          {"A", "He goes."}});
    SVSPText& text = script.Text();
    text.SetPageView();
    std::vector<SVGenericRect<double>> redraws;
    text.SetPaintSurface(viewtest::Surface({0, 0, 800, 1100}, nullptr, &redraws), false);
    // Returns the blocks laid out for one typed X. Layout is settled before the counter is read
    // and again after the key, and the redraws are cleared on entry, so after a call they hold
    // what came since its own key.
    const auto keyLaysOut = [&](int at) {
        PlacedLines(text);
        text.SetSelection(SVRangeSpec(at), false);
        redraws.clear();
        const std::int64_t before = BlocksLaidOut(text);
        text.CharTyped(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), "X", false, SVKey("X")));
        PlacedLines(text);
        return BlocksLaidOut(text) - before;
    };
    // The action key goes first as the yardstick. The cue key must be the last call, since the
    // redraw check below reads the rectangles it left. Its offset is computed after the first X,
    // which has moved the cue along by one.
    const std::int64_t inAction = keyLaysOut(4);
    const std::int64_t inCue = keyLaysOut(script.ParagraphStart(1) + 2);
    EXPECT_EQ(script.Dump(), "A|RainX falls. / C|JOXHN / P|(wet) / D|It rains again and again. / A|He goes.");
    EXPECT_EQ(inCue, inAction);
    // These are the first line of the parenthetical and the last line of the dialogue, whose final
    // character lies just before paragraph 4.
    const SVGenericRect<int> first = text.GetCharRect(text.GetLineExtent(SVPositionSpec(script.ParagraphStart(2))));
    const SVGenericRect<int> last = text.GetCharRect(text.GetLineExtent(SVPositionSpec(script.ParagraphStart(4) - 1)));
    ASSERT_GT(last.y, first.y);
    // One rectangle has to span the whole block. With the first line at 100 and a last line at 130
    // that is 12 high, it must start at 100 or above and reach 142 or below.
    EXPECT_TRUE(std::any_of(redraws.begin(), redraws.end(), [&](const SVGenericRect<double>& rect) {
        return rect.y <= first.y && rect.y + rect.height >= last.y + last.height && rect.width > 0;
    })) << redraws.size() << " redraws";
    // Replaces the surface that records into the local list, because the list is destroyed before
    // the script that owns the text.
    text.SetPaintSurface(viewtest::Surface({0, 0, 800, 1100}), false);
}

TEST_F(DisplayState, AClickGoesToTheFirstRunWhoseAdornmentTakesIt)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi."}});
    SVSPText& text = built.Text();
    SVSPParagraphDataMgr& manager = *text.GetScriptParagraphDataMgr();
    // Clicks are offered to paragraph runs, so each of the three paragraphs needs one.
    for (int index : {0, 1, 2}) {
        if (!manager.FindRun(SVPositionSpec(built.ParagraphStart(index))))
            manager.NewParagraphRun(SVPositionSpec(built.ParagraphStart(index)));
    }
    EXPECT_FALSE(text.IsPointInDrawnControl({10, 10}, 1));

    std::vector<int> asked;
    const int cue = built.ParagraphStart(1);
    // The handler engine start-up installed comes back at the end.
    const SVSPTextAdornmentHooks::ClickHandler installed = SVSPTextAdornmentHooks::GetClickHandler();
    // The handler is shared by all texts and captures locals by reference, so it must be replaced
    // before the test ends. It takes the click for the cue alone.
    SVSPTextAdornmentHooks::SetClickHandler([&](SVSPText&, SVSPParagraphRun& run, const SVGenericPoint<int>& point, int count) {
        asked.push_back(run.GetRange().start);
        EXPECT_EQ(point, (SVGenericPoint<int>{10, 10}));
        EXPECT_EQ(count, 2);
        return run.GetRange().start == cue;
    });
    EXPECT_TRUE(text.IsPointInDrawnControl({10, 10}, 2));
    SVSPTextAdornmentHooks::SetClickHandler(installed);
    // The heading was asked first and declined, the cue accepted, and the dialogue was not asked
    // at all.
    EXPECT_EQ(asked, (std::vector<int>{0, cue}));
}
