#include "model/ScriptBuilder.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListMgr.h"
#include "model/elements/SVElement.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVDisplayBoard.h"
#include "support/boards/TestBoard.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

class RearrangeBoardKind {
public:
    RearrangeBoardKind()
    {
        SVScriptBoardKind entry;
        entry.listKind = SVListKind::Plotwall;
        entry.make = [](SVScript&, const SVUUID& id) { return TestBoard::Make(id); };
        SVScriptBoardKinds::Register(1, std::move(entry));
    }
    ~RearrangeBoardKind() { SVScriptBoardKinds::Unregister(1); }
    RearrangeBoardKind(const RearrangeBoardKind&) = delete;
    RearrangeBoardKind& operator=(const RearrangeBoardKind&) = delete;
};

class SVScriptRearrangeOutlinesTest : public ::testing::Test {
protected:
    // A beat in the board's list, linked from the paragraph at the offset when one is given.
    std::shared_ptr<SVListItem> Item(ScriptBuilder& built, int offset, double pageGoal = 0.0)
    {
        SVScript& script = built.Script();
        const std::shared_ptr<SVListItem> item = script.CreateListItemWithID(SVListItemType::Beat, SVUUID::Generate());
        if (pageGoal > 0.0)
            item->FindAttribute(sv::attributes::PageGoal)->SetValue(pageGoal);
        EXPECT_EQ(script.GetListMgr().AddListItem(script.GetBoard(1, 0)->GetSubscriberID(), item), SVListStatus::Added);
        if (offset >= 0) {
            SVSPParagraphDataMgr& manager = *built.Text().GetScriptParagraphDataMgr();
            SVSPParagraphRun* run = manager.FindRun(SVPositionSpec(offset));
            if (!run)
                run = &static_cast<SVSPParagraphRun&>(manager.NewParagraphRun(SVPositionSpec(offset)));
            run->AddLink(item->GetID(), built.Text().GetWeakOwner(), 0);
        }
        return item;
    }

    ScopedManualPeriodicActionFactory timers;
    RearrangeBoardKind kind;
};

} // namespace

// Blocks move to the position in list order; while the call runs nothing is delivered, then one
// "Script Changed" and "Doc Modified" follow.
TEST_F(SVScriptRearrangeOutlinesTest, BlocksMoveToThePositionAndAnnounceThemselvesOnce)
{
    ScriptBuilder built({{"O1", "ACT ONE"}, {"SH", "INT. A"}, {"A", "a"}, {"O1", "ACT TWO"}, {"SH", "INT. B"}, {"A", "b"}});
    SVScript& script = built.Script();
    Item(built, built.ParagraphStart(0));
    const std::shared_ptr<SVListItem> two = Item(built, built.ParagraphStart(3));

    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const char* name : {"Script Changed", "Doc Modified", "Text Changed"})
        center.AddObserver(&observer, name, nullptr);
    std::vector<SVGenericRange<int>> cut;
    const SVGenericRange<int> moved = script.RearrangeOutlines(
        {two->GetID()}, std::make_unique<SVPositionSpec>(0),
        [&](const SVGenericRange<int>& range, bool) { cut.push_back(range); });
    center.RemoveObserver(&observer, "");

    EXPECT_EQ(built.Dump(), "O1|ACT TWO / SH|INT. B / A|b / O1|ACT ONE / SH|INT. A / A|a");
    EXPECT_EQ(moved.start, 0);
    EXPECT_EQ(cut.size(), 1u);
    std::vector<std::string> names;
    for (const SVDelivery& delivery : log)
        names.push_back(delivery.name);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Script Changed"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Text Changed"), 0);
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "Doc Modified"), names.end());

    // An explicit point after the cut block moves left by the block's length.
    script.RearrangeOutlines({two->GetID()}, std::make_unique<SVPositionSpec>(built.Text().GetTextSize()), nullptr);
    EXPECT_EQ(built.Dump(), "O1|ACT ONE / SH|INT. A / A|a / O1|ACT TWO / SH|INT. B / A|b");
}

// A listed item whose paragraph the walk did not collect (it follows a lower block directly) stays
// where it is and is never dropped in a second time.
TEST_F(SVScriptRearrangeOutlinesTest, AnItemWhoseParagraphIsInTheTextIsNotInsertedAgain)
{
    ScriptBuilder built({{"O2", "Seq A"}, {"A", "a"}, {"O1", "Act"}, {"A", "b"}});
    SVScript& script = built.Script();
    const std::shared_ptr<SVListItem> sequence = Item(built, built.ParagraphStart(0));
    const std::shared_ptr<SVListItem> act = Item(built, built.ParagraphStart(2));
    script.RearrangeOutlines({sequence->GetID(), act->GetID()},
                             std::make_unique<SVPositionSpec>(built.Text().GetTextSize()), nullptr);
    EXPECT_EQ(built.Dump(), "O1|Act / A|b / O2|Seq A / A|a");

    // Nothing to do: no ids, or an unknown first id.
    EXPECT_EQ(script.RearrangeOutlines({}, nullptr, nullptr).start, 0x7fffffff);
    EXPECT_EQ(script.RearrangeOutlines({SVUUID::Generate()}, nullptr, nullptr).start, 0x7fffffff);
}

// A board item without a paragraph in the text is dropped in: its title with the element of its
// style (a scene heading here), its content under it as Summary, its colour on the new scene;
// without a style the title takes the outline element.
TEST_F(SVScriptRearrangeOutlinesTest, AnItemWithoutABlockIsDroppedInAsAColouredScene)
{
    ScriptBuilder built({{"SH", "INT. A"}, {"A", "a"}});
    SVScript& script = built.Script();
    const std::shared_ptr<SVListItem> beat = Item(built, -1);
    beat->FindAttribute(sv::attributes::Title)->SetValue(std::string("EXT. FIELD"));
    const SVColor red(65535, 0, 0);
    beat->FindAttribute(sv::attributes::Color)->SetValue(red);
    auto content = std::make_shared<SVSPScrapText>();
    auto body = std::make_shared<SVGalleyText>();
    body->InsertText("Wind.", SVRangeSpec(0), false, false);
    content->SetText(body);
    beat->FindAttribute(sv::attributes::Content)->SetValue(content);
    beat->FindAttribute(sv::attributes::StyleID)->SetValue(built.Element("SH")->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID());

    script.RearrangeOutlines({beat->GetID()}, std::make_unique<SVPositionSpec>(built.Text().GetTextSize()), nullptr);
    const std::string dump = built.Dump();
    EXPECT_NE(dump.find("SH|EXT. FIELD"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Wind."), std::string::npos) << dump;
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 2);
    const SVSPParagraphRun* heading = built.Text().GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(script.GetScene(1).GetOffset()));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetColor(), red);

    const std::shared_ptr<SVListItem> outline = Item(built, -1);
    outline->FindAttribute(sv::attributes::Title)->SetValue(std::string("Act two"));
    script.RearrangeOutlines({outline->GetID()}, std::make_unique<SVPositionSpec>(built.Text().GetTextSize()), nullptr);
    EXPECT_NE(built.Dump().find("O1|Act two"), std::string::npos) << built.Dump();
}
