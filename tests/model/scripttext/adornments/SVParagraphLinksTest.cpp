// The links of outline paragraphs to board items, as their paragraph runs carry them: the marker's
// actions on the Plotwall, a link that no longer resolves, the removal of links with the sync of
// the outline ancestors, and the bar drawn over the text a selected item's link covers.

#include "model/scripttext/display/DisplayTestSupport.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListMgr.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVDisplayBoard.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/script/SVScriptLinks.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "model/scripttext/adornments/SVParagraphLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Adornments = SVSPParagraphRunAdornments;
using Links = SVSPParagraphRunLinks;

// Tests address paragraphs by index: 0 and 3 are the outline headings they link, and 1, 2, 4 and 5
// are the scene lines below them. A row added or removed shifts these indices, and the pairs of
// heading and ancestor the tests expect go with them.
const std::vector<ScriptRow> kOutline{{"O1", "ACT ONE"},  {"SH", "INT. HOUSE - DAY"}, {"A", "John waits."},
                                      {"O2", "Part two"}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}};

// The script's boards of kind 1 (the Plotwall) while the fixture lives, when it has them.
class PlotwallKind {
public:
    explicit PlotwallKind(bool registered) : mRegistered(registered)
    {
        // Without registration the script has no board of kind 1, and the flag keeps the
        // destructor from unregistering a kind this object never added.
        if (!registered)
            return;
        SVScriptBoardKind entry;
        entry.listKind = SVListKind::Plotwall;
        entry.make = [](SVScript&, const SVUUID& id) { return TestBoard::Make(id); };
        SVScriptBoardKinds::Register(1, std::move(entry));
    }
    ~PlotwallKind()
    {
        if (mRegistered)
            SVScriptBoardKinds::Unregister(1);
    }
    // A copy would unregister kind 1 in its own destructor while the first object still counts on
    // it.
    PlotwallKind(const PlotwallKind&) = delete;
    PlotwallKind& operator=(const PlotwallKind&) = delete;

private:
    bool mRegistered;
};

class SVParagraphLinksTest : public ::testing::Test {
protected:
    // TEST_F builds fixtures without arguments, so the plain fixture gets the Plotwall by default
    // and the variant without one is a subclass that passes false.
    explicit SVParagraphLinksTest(bool withPlotwall = true)
        : plotwall(withPlotwall), script(displaytest::PagedScript(kOutline))
    {
        Text().SetVisibleRect({0, 0, 700, 900});
        Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
        InstallParagraphAdornments();
    }
    ~SVParagraphLinksTest() override
    {
        // The notification centre is a singleton that outlives the fixture, so the observer must
        // leave it before the member is destroyed. Both names are removed whether or not the test
        // watched them; a test that watches a further name has to add it here.
        for (const char* name : {"Update Boards", "Show Linked List Item"})
            SVNotificationCenter::GetInstance().RemoveObserver(&observer, name);
    }

    SVSPText& Text() const { return script->Text(); }
    SVScript& Script() const { return script->Script(); }
    // Empty when kind 1 is not registered, which is why Link checks it before touching a list or
    // the board.
    std::shared_ptr<SVDisplayBoard> Plotwall() const { return Script().GetBoard(1, 0); }
    SVSPParagraphRun& RunAt(int paragraph)
    {
        SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
        const int start = script->ParagraphStart(paragraph);
        // A run found at the position may have begun in an earlier paragraph, so only one that
        // starts exactly here counts as the paragraph's own. Otherwise a new run is made, which
        // means that even a lookup through this helper can change the paragraph data.
        if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(start)); run && run->GetRange().start == start)
            return *run;
        return static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(start)));
    }
    // A beat of the level, standing for the paragraph's element in the script text, in the
    // Plotwall's list and linked from the paragraph.
    std::shared_ptr<SVListItem> Link(int paragraph, int level, const SVColor& colour = SVColor::Red(),
                                     bool selected = false)
    {
        const std::shared_ptr<SVListItem> item = Script().CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        item->FindAttribute(sv::attributes::Level)->SetValue(level);
        item->FindAttribute(sv::attributes::Color)->SetValue(colour);
        item->FindAttribute(sv::attributes::IsSelected)->SetValue(selected);
        const SVElement* element = Script().GetElementAt(SVRangeSpec(script->ParagraphStart(paragraph)));
        // The style comes from the element at the paragraph's start, so the item matches the
        // paragraph it is linked from. The text is stored below as a weak pointer, so the item
        // does not keep it alive.
        item->FindAttribute(sv::attributes::StyleID)
            ->SetValue(element->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID());
        item->FindAttribute(sv::attributes::LinkedContent)->SetValue(std::weak_ptr<SVSPText>(Script().GetSharedText()));
        if (Plotwall()) {
            // EXPECT is used because the ASSERT macros return without a value and so cannot stand
            // in a function that returns one. The item joins the list under the board's subscriber
            // ID first and is put on the board after that.
            EXPECT_EQ(Script().GetListMgr().AddListItem(Plotwall()->GetSubscriberID(), item), SVListStatus::Added);
            EXPECT_TRUE(Plotwall()->AddListItemToBoard(item));
        }
        // Shared ownership here keeps the item alive even when no board or list took it. The run
        // below receives only the item's ID, so finding the item again is a lookup that can fail.
        items.push_back(item);
        RunAt(paragraph).AddLink(item->GetID(), Text().GetWeakOwner(), 0);
        return item;
    }
    // A link to an item no list holds.
    SVUUID LinkNowhere(int paragraph)
    {
        const SVUUID id = SVUUID::Generate();
        RunAt(paragraph).AddLink(id, Text().GetWeakOwner(), 0);
        return id;
    }
    // The pages with the paragraphs' adornments, then (the text has no view port, so its own
    // pass draws no page) the drawings the text runs last: the link scope.
    std::shared_ptr<SVRecordingGraphicsImp> Draw(bool pages = true)
    {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        // The qualified name calls the base class's drawing directly. Both passes write to one
        // recording, so the log holds the pages' operations before those of the text's own pass.
        if (pages)
            Text().SVGalleyText::Draw(graphics);
        Text().Draw(graphics);
        return recording;
    }
    bool MarkerDrawn(int paragraph)
    {
        // Tells what the last drawing left in the run, so Draw has to come first; a run with no
        // marker entry counts as not drawn.
        const auto& areas = RunAt(paragraph).GetAdornmentAreas();
        const auto found = areas.find(Adornments::kLinkMarker);
        return found != areas.end() && found->second.drawn;
    }
    std::optional<SVGenericPoint<int>> MarkerCentre(int paragraph)
    {
        // The centre lies well inside the hit area: a marker at x 10 with width 8 gives 14. The
        // result is empty when no marker rectangle is reported.
        for (const Adornments::Area& area : Adornments::GetAdornmentRects(RunAt(paragraph), Text(), std::nullopt, true))
            if (area.kind == Adornments::kLinkMarker)
                return SVGenericPoint<int>{area.rect.x + area.rect.width / 2, area.rect.y + area.rect.height / 2};
        return std::nullopt;
    }
    // The messages of the name posted by the sender, as they arrive.
    template <class Message>
    void Watch(const char* name, SVSubject* sender, std::vector<Message>& seen)
    {
        // Messages of another type posted under the same name fail the cast and are skipped; the
        // others are copied. The vector is captured by reference, so it must live for as long as
        // such messages can arrive.
        observer.SetReaction([&seen](const SVNotification& notification) {
            if (const auto* message = dynamic_cast<const Message*>(notification.GetMessage()))
                seen.push_back(*message);
        });
        SVNotificationCenter::GetInstance().AddObserver(&observer, name, sender);
    }
    static std::vector<std::string> Lines(const SVRecordingGraphicsImp& recording, const std::string& prefix)
    {
        std::vector<std::string> lines;
        for (const std::string& line : recording.GetLog())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // Declared before the script: members are built in this order and destroyed in reverse, so the
    // board kind is registered before the script is made and unregistered after it is gone.
    PlotwallKind plotwall;
    std::unique_ptr<ScriptBuilder> script;
    std::vector<std::shared_ptr<SVListItem>> items;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
};

class SVParagraphLinksWithoutPlotwallTest : public SVParagraphLinksTest {
protected:
    SVParagraphLinksWithoutPlotwallTest() : SVParagraphLinksTest(false) {}
};

std::vector<SVUUID> Sorted(std::vector<SVUUID> ids)
{
    // The text form only gives a fixed order, so that lists can be compared whatever order the
    // board or message delivers. Duplicates stay, so an ID reported twice makes the comparison
    // fail.
    std::sort(ids.begin(), ids.end(), [](const SVUUID& a, const SVUUID& b) { return a.ToString() < b.ToString(); });
    return ids;
}

} // namespace

TEST_F(SVParagraphLinksTest, ASingleClickSelectsExactlyTheLinkedItemsAndADoubleClickAsksTheBoardsToShowThem)
{
    const SVUUID first = Link(0, 3)->GetID();
    const SVUUID second = Link(0, 2)->GetID();
    LinkNowhere(0);
    Link(3, 2); // another paragraph's item
    // Selects the item of paragraph 3 beforehand. A click that merely added to the selection would
    // leave three IDs, not the two of paragraph 0.
    Plotwall()->SelectItem(items.back()->GetID());

    Draw();
    ASSERT_TRUE(MarkerDrawn(0));
    const std::optional<SVGenericPoint<int>> marker = MarkerCentre(0);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(Adornments::HandleAdornmentClick(RunAt(0), Text(), *marker, 1));
    const auto& selected = Plotwall()->GetSelectedItemIDs(true);
    EXPECT_EQ(Sorted({selected.begin(), selected.end()}), Sorted({first, second}));

    std::vector<SVUpdateBoardShowBoardItem> shown;
    // Watching starts after the single click, so the one message counted below belongs to the
    // double click.
    Watch("Update Boards", Script().GetOwnerSubject(), shown);
    EXPECT_TRUE(Adornments::HandleAdornmentClick(RunAt(0), Text(), *marker, 2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Sorted(shown[0].GetIDs()), Sorted({first, second}));
    EXPECT_EQ(shown[0].GetText(), &Text());
    EXPECT_EQ(Sorted({selected.begin(), selected.end()}), Sorted({first, second}));
}

TEST_F(SVParagraphLinksTest, PressingTheMarkerAsksTheTextToShowTheRunsLinks)
{
    Link(0, 3);
    Draw();
    std::vector<SVShowLinkMessage> shown;
    Watch("Show Linked List Item", &Text(), shown);
    Adornments::SetHotAdornment(RunAt(0), Text(), Adornments::kLinkMarker, std::nullopt, true);
    ASSERT_EQ(shown.size(), 1u);
    // Compared by address: the run already starts at the paragraph, so RunAt returns the existing
    // one and makes no new run.
    EXPECT_EQ(shown[0].GetRun(), &RunAt(0));
    EXPECT_EQ(RunAt(0).GetHotAdornment(), Adornments::kLinkMarker);
}

TEST_F(SVParagraphLinksTest, AnUnresolvableLinkIsPassedOverButStillErased)
{
    const SVUUID nowhere = LinkNowhere(3);
    Draw();
    EXPECT_FALSE(MarkerDrawn(3));
    // Building the scope directly shows that it stays null because nothing resolves, not because
    // no one asked for it.
    Links::BuildLinkScope(RunAt(3));
    EXPECT_EQ(RunAt(3).GetLinkScope(), nullptr);

    std::vector<SVUpdateBoardShowBoardItem> shown;
    Watch("Update Boards", Script().GetOwnerSubject(), shown);
    Links::LinkAction(RunAt(3), Text(), 2);
    // The double click still posts its message, with an empty ID list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].GetIDs().empty());
    // Whether or not the board accepts this ID, the single click must leave nothing selected.
    Plotwall()->SelectItem(nowhere);
    Links::LinkAction(RunAt(3), Text(), 1);
    EXPECT_TRUE(Plotwall()->GetSelectedItemIDs(true).empty());

    // Linked again to a real item, the paragraph gets its marker and its scope; erasing the
    // unresolvable link keeps the other.
    const SVUUID real = Link(3, 2)->GetID();
    Draw();
    EXPECT_TRUE(MarkerDrawn(3));
    Links::UnlinkListItem(RunAt(3), &nowhere);
    EXPECT_EQ(RunAt(3).GetLinks().size(), 1u);
    EXPECT_TRUE(RunAt(3).GetLinks().contains(real));
    // Unlinking drops the scope even though a resolvable link remains; it has to be built anew.
    EXPECT_EQ(RunAt(3).GetLinkScope(), nullptr);
}

TEST_F(SVParagraphLinksTest, TheScopeOfTheFirstLinkIsTheParagraphsStructureRange)
{
    Link(3, 2);
    Draw();
    const std::optional<SVGenericRange<int>> range = SVScriptUtils::FindStructureRange(Text(), script->ParagraphStart(3));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start, script->ParagraphStart(3));
    ASSERT_NE(RunAt(3).GetLinkScope(), nullptr);
    EXPECT_EQ(*RunAt(3).GetLinkScope(), (std::list<SVGenericRange<int>>{*range}));
}

TEST_F(SVParagraphLinksTest, UnlinkingAnItemQueuesTheOutlineAncestorsAndANullIdErasesEveryLink)
{
    const SVUUID act = Link(0, 3)->GetID();
    const SVUUID part = Link(3, 2)->GetID();
    const SVUUID nowhere = LinkNowhere(3);
    Draw();
    std::vector<SVUUID> queued;
    // The callback refers to a local vector, so it is taken off the text before the test ends.
    Text().SetListItemSync([&queued](const SVUUID& id) { queued.push_back(id); });

    Links::UnlinkListItem(RunAt(3), &part);
    // The unlinked item comes first, then its ancestor, the level 3 item of paragraph 0. The link
    // that stays on the run is not queued.
    EXPECT_EQ(queued, (std::vector<SVUUID>{part, act}));
    EXPECT_EQ(RunAt(3).GetLinks().size(), 1u);
    EXPECT_TRUE(RunAt(3).GetLinks().contains(nowhere));

    Links::UnlinkListItem(RunAt(0), nullptr);
    EXPECT_TRUE(RunAt(0).GetLinks().empty());
    EXPECT_EQ(RunAt(0).GetLinkScope(), nullptr);
    Text().SetListItemSync(nullptr);
}

TEST_F(SVParagraphLinksWithoutPlotwallTest, ASelectingClickWithoutAPlotwallIsTakenAndChangesNothing)
{
    Link(0, 3);
    // Called directly, the action throws; the same click through HandleAdornmentClick below
    // returns true and lets no exception out.
    EXPECT_THROW(Links::LinkAction(RunAt(0), Text(), 1), std::runtime_error);
    // The marker is drawn only for links that resolve, which needs a board's list: as drawn.
    RunAt(0).GetAdornmentAreas()[Adornments::kLinkMarker].drawn = true;
    const std::optional<SVGenericPoint<int>> marker = MarkerCentre(0);
    ASSERT_TRUE(marker);
    const std::string before = script->Dump();
    EXPECT_TRUE(Adornments::HandleAdornmentClick(RunAt(0), Text(), *marker, 1));
    EXPECT_EQ(script->Dump(), before);
}

TEST_F(SVParagraphLinksTest, TheScopeBarOfASelectedItemMovesRightEightPixelsPerLevelBelowFour)
{
    struct Case {
        int level;
        int shift;
    };
    const SVColor kBarColour(1000, 2000, 60000);
    const int start = script->ParagraphStart(3);
    const std::optional<SVGenericRange<int>> range = SVScriptUtils::FindStructureRange(Text(), start);
    ASSERT_TRUE(range);
    const SVGenericRect<int> scope = Text().GetRangeRect(*range);
    // The shift is (4 - level) * 8: level 4 gives 0 and level 1 gives 24.
    for (const Case& c : {Case{4, 0}, Case{1, 24}}) {
        // Clears the previous round's link, so that one bar at most can match.
        Links::UnlinkListItem(RunAt(3), nullptr);
        Link(3, c.level, kBarColour, true);
        const auto recording = Draw();
        // With a scope at x 100, y 50 and height 40, level 1 expects a bar at 124, 50 that is 7
        // wide and 42 high.
        const std::string bar = "FillRect {" + std::to_string(scope.x + c.shift) + "," + std::to_string(scope.y) + ",7," +
                                std::to_string(scope.height + 2) + "} rgb(1000,2000,60000)";
        EXPECT_EQ(std::count(recording->GetLog().begin(), recording->GetLog().end(), bar), 1) << c.level;
        // The comma closes the number, so an x of 12 does not match 124.
        const std::vector<std::string> frames = Lines(*recording, "DrawRect {" + std::to_string(scope.x + c.shift) + ",");
        EXPECT_EQ(frames.size(), 1u) << c.level;
    }

    // The drawing finds the run by its start: runs made before it leave the bar where it was.
    // Drawn without the pages, only the drawing registered last draws.
    for (int paragraph : {0, 1, 2, 4, 5})
        RunAt(paragraph);
    auto recording = Draw(false);
    // The offset 24 belongs to the level 1 link left by the last round; the prefix ends after the
    // width, so the height is not checked.
    const std::string bar = "FillRect {" + std::to_string(scope.x + 24) + "," + std::to_string(scope.y) + ",7,";
    EXPECT_EQ(Lines(*recording, bar).size(), 1u);

    // An unselected item's link draws no bar.
    Links::UnlinkListItem(RunAt(3), nullptr);
    // Removes the drawer left by the earlier drawings, so a bar in the log could come only from
    // the unselected item.
    Text().SetLinkScopeDrawer(nullptr);
    Link(3, 1, kBarColour, false);
    recording = Draw();
    EXPECT_TRUE(Lines(*recording, "FillRect {" + std::to_string(scope.x + 24) + ",").empty());
}
