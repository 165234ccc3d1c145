/*
 * Exercises the links between script paragraphs and the list items that stand for them on a board.
 * The fixture registers a board kind, puts items in that board's list and links them from
 * paragraph runs, which it makes on demand. On that basis the tests follow unlinking, the walk up
 * through the outline, the clearing of scene properties when the element changes, and the observer
 * that carries an item's colour and selection to its paragraph. Links hang on runs, so a paragraph
 * without a run has none.
 */
#include "model/ScriptBuilder.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListMgr.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/boards/SVDisplayBoard.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/script/SVScriptLinks.h"
#include "model/scripttext/SVSPText.h"
// The view support (Qt) after the engine's headers.
#include "model/galleytext/text/GalleyTextViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One board of kind 1 so that the script's lists hold the linked items.
class ScriptLinksBoardKind {
public:
    ScriptLinksBoardKind()
    {
        SVScriptBoardKind entry;
        entry.listKind = SVListKind::Plotwall;
        entry.make = [](SVScript&, const SVUUID& id) { return TestBoard::Make(id); };
        SVScriptBoardKinds::Register(1, std::move(entry));
    }
    // The registration is shared by the whole process, so it is taken back when the test's fixture
    // is destroyed.
    ~ScriptLinksBoardKind() { SVScriptBoardKinds::Unregister(1); }
    // A copy would unregister the kind a second time, possibly while the first object still relies
    // on it.
    ScriptLinksBoardKind(const ScriptLinksBoardKind&) = delete;
    ScriptLinksBoardKind& operator=(const ScriptLinksBoardKind&) = delete;
};

// The board kind is a member, so it is registered before a test body builds its script and
// outlives that script.
class ScriptLinks : public ::testing::Test {
protected:
    // A beat of the level in the board's list, linked from the paragraph at the offset.
    std::shared_ptr<SVListItem> Link(ScriptBuilder& built, int offset, int level)
    {
        SVScript& script = built.Script();
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        item->FindAttribute(sv::attributes::Level)->SetValue(level);
        // The list is addressed by the subscriber ID of its board, which comes from the kind
        // registered by the fixture.
        EXPECT_EQ(script.GetListMgr().AddListItem(script.GetBoard(1, 0)->GetSubscriberID(), item), SVListStatus::Added);
        // Several items can be linked from one paragraph: the first call makes the run, later
        // calls find it and add to it.
        SVSPParagraphRun& run = *RunAt(built, offset, true);
        run.AddLink(item->GetID(), built.Text().GetWeakOwner(), 0);
        return item;
    }
    // Gives null for an offset without a run unless asked to make one. Tests rely on that null to
    // see that a run is gone, so pass make only when setting up.
    static SVSPParagraphRun* RunAt(ScriptBuilder& built, int offset, bool make = false)
    {
        SVSPParagraphDataMgr& manager = *built.Text().GetScriptParagraphDataMgr();
        SVSPParagraphRun* run = manager.FindRun(SVPositionSpec(offset));
        return run || !make ? run : &static_cast<SVSPParagraphRun&>(manager.NewParagraphRun(SVPositionSpec(offset)));
    }

    ScopedManualPeriodicActionFactory timers;
    ScriptLinksBoardKind kind;
};

} // namespace

TEST_F(ScriptLinks, UnlinkingRemovesEveryLinkOfTheRootTextsParagraphOnly)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"SH", "INT. HOUSE - DAY"}});
    SVScript& script = built.Script();
    const int heading = built.ParagraphStart(1);
    Link(built, heading, 2);
    Link(built, heading, 3);
    Link(built, heading, 4);
    EXPECT_TRUE(SVScriptUtils::RunHasListItemLinks(script, heading));
    EXPECT_FALSE(SVScriptUtils::RunHasListItemLinks(script, 0));

    SVSPText second(&script, 0);
    built.Text().SetLinkedUnder(&second);
    // While the script's text is linked under another one, this call with true leaves all three
    // links in place. The later call with false, made once the text is detached, removes them
    // together.
    SVScriptUtils::UnlinkListItems(script, heading, true);
    EXPECT_EQ(RunAt(built, heading)->GetLinks().size(), 3u);
    // The second text is destroyed before the script, so the script's text must not keep pointing
    // to it.
    built.Text().SetLinkedUnder(nullptr);

    SVScriptUtils::UnlinkListItems(script, heading, false);
    EXPECT_TRUE(RunAt(built, heading)->GetLinks().empty());
    EXPECT_FALSE(SVScriptUtils::RunHasListItemLinks(script, heading));
    SVScriptUtils::UnlinkListItems(script, 0, false); // no run: nothing
}

TEST_F(ScriptLinks, OutlineAncestorsAreReportedNearestFirstByRisingLevel)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"O2", "PART"}, {"O3", "SEQUENCE"}, {"SH", "INT. HOUSE - DAY"},
                         {"A", "John waits."}});
    const std::shared_ptr<SVListItem> act = Link(built, built.ParagraphStart(0), 7);
    const std::shared_ptr<SVListItem> part = Link(built, built.ParagraphStart(1), 5);
    // This item shares a run with the level 3 item, but its level 1 is missing from the expected
    // result: the walk reports 3 from here, then 5 from "PART" and 7 from "ACT ONE".
    const std::shared_ptr<SVListItem> low = Link(built, built.ParagraphStart(2), 1);
    const std::shared_ptr<SVListItem> sequence = Link(built, built.ParagraphStart(2), 3);
    const int position = built.ParagraphStart(4) + 2;

    std::vector<int> levels;
    SVScriptUtils::VisitOutlineAncestors(built.Text(), position, [&](SVSPParagraphRun&, int level, int limit, SVListItem&) {
        EXPECT_EQ(limit, 11);
        levels.push_back(level);
        // The walk goes on after false here, just as it goes on after true in the walk below.
        return false;
    });
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 7}));

    levels.clear();
    // The run of "PART" now holds two links, with levels 5 and 11, and 11 is the limit the
    // callback was given above.
    const std::shared_ptr<SVListItem> top = Link(built, built.ParagraphStart(1), 11);
    SVScriptUtils::VisitOutlineAncestors(built.Text(), position, [&](SVSPParagraphRun&, int level, int, SVListItem&) {
        levels.push_back(level);
        return true;
    });
    // The run of "PART" reaches level 11 (in either link order), so "ACT ONE" is not visited.
    ASSERT_GE(levels.size(), 2u);
    // Two results pass: 3, 5, 11 when the level 5 link is met first, and 3, 11 when the level 11
    // link is.
    EXPECT_EQ(levels.front(), 3);
    EXPECT_EQ(levels.back(), 11);
    for (const int level : levels)
        EXPECT_NE(level, 7);
    (void)act;
    (void)part;
    (void)low;
    (void)sequence;
    (void)top;
}

TEST_F(ScriptLinks, OutlineLevelsOfStyleSheetsAndAnElementChangeClearingTheSceneProperties)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}});
    SVScript& script = built.Script();
    EXPECT_EQ(SVScriptUtils::GetOutlineLevelOfStyleSheet(script, SVStyleSheetID(2)), 2);  // Scene Heading
    EXPECT_EQ(SVScriptUtils::GetOutlineLevelOfStyleSheet(script, SVStyleSheetID(14)), 7); // Outline 1
    EXPECT_EQ(SVScriptUtils::GetOutlineLevelOfStyleSheet(script, SVStyleSheetID(13)), 0); // Summary
    EXPECT_EQ(SVScriptUtils::GetOutlineLevelOfStyleSheet(script, SVStyleSheetID(77)), 1);
    // Asked before anything is linked, so there is no item and the ID is nil.
    EXPECT_TRUE(SVScriptUtils::GetOutlineItemId(script, 0, nullptr) == SVUUID::Nil());

    SVSPParagraphDataMgr& manager = *built.Text().GetScriptParagraphDataMgr();
    // The heading gets a scene number, a title, a summary, a cast list and a link, so that the
    // change of element below can be seen to keep the first and clear the others.
    SVParDataInfo::SetParagraphData(manager, 0, "12", 0);
    SVSPParagraphRun& run = *RunAt(built, 0, true);
    run.SetTitleText("The kitchen");
    run.SetSummaryText("Where it starts");
    SVCastList cast;
    cast.AddName("JOHN", SVAttributedString(std::string("John")), true, 0);
    run.SetCastList(cast);
    Link(built, 0, 2);

    // Scene numbers stay when asked to; the scene properties go with the scene heading.
    script.ApplyElement(built.Element("A"), SVRangeSpec(0), false, true, true, false);
    EXPECT_EQ(built.Dump(), "A|INT. HOUSE - DAY / A|John waits.");
    // RunAt does not make a run here, so the run has to survive the change or the reads below
    // would go through a null pointer.
    ASSERT_NE(RunAt(built, 0), nullptr);
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, 0, 0), "12");
    EXPECT_EQ(RunAt(built, 0)->GetTitleText(), "");
    EXPECT_EQ(RunAt(built, 0)->GetSummaryText(), "");
    EXPECT_TRUE(RunAt(built, 0)->GetCastListRef().IsEmpty());
    EXPECT_TRUE(RunAt(built, 0)->GetLinks().empty());

    // Of the flags only the fifth argument differs from the call above: with false, the scene
    // number is cleared too.
    script.ApplyElement(built.Element("SH"), SVRangeSpec(0), false, true, false, false);
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, 0, 0), "");
}

TEST_F(ScriptLinks, AnOutlineItemsColourAndSelectionReachItsParagraphUntilTheLinkGoes)
{
    // Qt has to be ready before the paint surface from the view support is made.
    viewtest::EnsureQt();
    ScriptBuilder built(std::vector<ScriptRow>{{"O1", "ACT ONE"}, {"A", "Action."}, {"O1", "ACT TWO"}});
    SVScript& script = built.Script();
    SVSPText& text = built.Text();
    std::vector<SVGenericRect<double>> redrawn;
    // The surface collects the redrawn rectangles in the vector, which is how the effect of a
    // selection is measured further down.
    text.SetPaintSurface(viewtest::Surface(SVGenericRect<int>(0, 0, 600, 800), nullptr, &redrawn), true);

    // A beat standing for the element, linked from the paragraph; with or without its text.
    const auto linkedBeat = [&](const std::string& element, int paragraph, bool withText) {
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        // The item takes the style of the element it stands for, read from that element's
        // paragraph spec. This is what tells an outline item from one of a body element.
        item->FindAttribute(sv::attributes::StyleID)
            ->SetValue(built.Element(element)->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID());
        // The content is a weak pointer to the script's text, so the item does not keep the text
        // alive.
        if (withText)
            item->FindAttribute(sv::attributes::LinkedContent)->SetValue(std::weak_ptr<SVSPText>(script.GetSharedText()));
        EXPECT_EQ(script.GetListMgr().AddListItem(script.GetBoard(1, 0)->GetSubscriberID(), item), SVListStatus::Added);
        RunAt(built, built.ParagraphStart(paragraph), true)->AddLink(item->GetID(), text.GetWeakOwner(), 0);
        return item;
    };
    struct ObserverCase {
        const char* name;
        const char* element;
        int paragraph;
        bool withText;
        bool observed;
    };
    // A run gets an observer only when both conditions hold: the outline style with the linked
    // text gives one, while a body style with the text, or the outline style without it, gives
    // none.
    for (const ObserverCase& c : std::vector<ObserverCase>{{"an outline item", "O1", 0, true, true},
                                                           {"an item of a body element", "A", 1, true, false},
                                                           {"an item not linked to the text", "O1", 2, false, false}}) {
        linkedBeat(c.element, c.paragraph, c.withText);
        EXPECT_EQ(RunAt(built, built.ParagraphStart(c.paragraph))->GetLinkObserver() != nullptr, c.observed) << c.name;
    }

    const int paragraph = built.ParagraphStart(2);
    SVSPParagraphRun* run = RunAt(built, paragraph);
    // Removes the link left by the third case, so that the item linked next is the only one on
    // this run.
    run->RemoveLink(run->GetLinks().begin()->first);
    const std::shared_ptr<SVListItem> item = linkedBeat("O1", 2, true);
    const auto* observer = dynamic_cast<const SVScriptUtils::FromListItemSyncObserver*>(run->GetLinkObserver());
    ASSERT_NE(observer, nullptr);
    EXPECT_TRUE(observer->Observes("Color"));
    EXPECT_TRUE(observer->Observes("IsSelected"));

    viewtest::Recorder scriptChanged("Script Changed", &script);
    item->SetColor(SVColor::Red());
    item->SetColor(SVColor::Blue());
    // Each change of colour announces one change of the script, so two changes give two.
    EXPECT_EQ(scriptChanged.Count(), 2u);
    // Drops whatever the colour changes redrew, so that the count below belongs to the selection
    // alone.
    redrawn.clear();
    item->FindAttribute(sv::attributes::IsSelected)->SetValue(true);
    // Selecting an item only redraws its paragraph; it does not count as a change of the script,
    // so the count stays at 2.
    EXPECT_EQ(scriptChanged.Count(), 2u);
    ASSERT_EQ(redrawn.size(), 1u);
    // The first line of the paragraph, below the lines of the paragraphs before it.
    const SVGenericRect<int> line = text.GetLineRect(SVPositionSpec(paragraph));
    EXPECT_GT(line.height, 0);
    EXPECT_DOUBLE_EQ(redrawn.front().y, line.y);
    EXPECT_DOUBLE_EQ(redrawn.front().height, line.height);

    // Unlinked, the item's changes no longer reach the paragraph.
    run->RemoveLink(item->GetID());
    // The observer goes with the link that called for it, and the counts of 2 and 1 below stay as
    // they were.
    EXPECT_EQ(run->GetLinkObserver(), nullptr);
    item->SetColor(SVColor::Green());
    item->FindAttribute(sv::attributes::IsSelected)->SetValue(false);
    EXPECT_EQ(scriptChanged.Count(), 2u);
    EXPECT_EQ(redrawn.size(), 1u);

    // Linked again, then the paragraph goes with its run: the run's observer goes with it.
    const std::shared_ptr<SVListItem> again = linkedBeat("O1", 2, true);
    ASSERT_NE(RunAt(built, paragraph)->GetLinkObserver(), nullptr);
    // Starts one character early to take the mark that ends the paragraph before, so that no empty
    // third paragraph is left.
    text.RemoveText(SVRangeSpec(paragraph - 1, text.GetTextSize()));
    ASSERT_EQ(built.Dump(), "O1|ACT ONE / A|Action.");
    EXPECT_EQ(RunAt(built, paragraph), nullptr);
    // The item outlives the paragraph, held here and in the board's list. An observer left behind
    // would still hear this change and raise the count.
    again->SetColor(SVColor::Red());
    EXPECT_EQ(scriptChanged.Count(), 2u);
}

TEST_F(ScriptLinks, TheRunThatStartsAtThePositionIsAnAncestorToo)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"SH", "INT. HOUSE - DAY"}, {"A", "John waits."}});
    Link(built, 0, 7);
    Link(built, built.ParagraphStart(1), 2);
    struct Case {
        const char* name;
        int position;
        std::vector<int> levels;
    };
    // "ACT ONE" has 7 characters and its mark, so the heading starts at offset 8. Position 8
    // already belongs to the heading and reports 2, then 7; position 7 is still the act's mark and
    // reports 7 alone.
    const std::vector<Case> cases = {
        {"the heading's start", built.ParagraphStart(1), {2, 7}},
        {"inside the heading", built.ParagraphStart(1) + 3, {2, 7}},
        {"the act's paragraph mark", built.ParagraphStart(1) - 1, {7}},
        {"the text's start", 0, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> levels;
        SVScriptUtils::VisitOutlineAncestors(built.Text(), c.position, [&](SVSPParagraphRun&, int level, int, SVListItem&) {
            levels.push_back(level);
            return true;
        });
        EXPECT_EQ(levels, c.levels);
    }
}
