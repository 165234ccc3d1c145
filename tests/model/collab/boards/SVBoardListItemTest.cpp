#include "model/collab/boards/CollabBoardFixture.h"

#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace a = sv::attributes;

class SVBoardListItemTest : public CollabBoardFixture {
protected:
    static SVScript& ScriptOf(const ScriptWriter& writer) { return *dynamic_cast<SVScript*>(writer.Text().GetScript()); }
    static SVUndoMgr* UndoOf(const ScriptWriter& writer) { return Plotwall(writer).GetUndoMgr(); }
};

} // namespace

// A beat's body written at the host reaches every copy as the styled text it became.
TEST_F(SVBoardListItemTest, ABodyWrittenAtTheHostReachesEveryCopy)
{
    StartBoards(2);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    SVBeatDisplayBoard& board = Plotwall(Host());
    const auto* content = board.FindListItem(beat)->FindAttribute(a::Content);
    ASSERT_TRUE(content && content->GetValue() && content->GetValue()->GetText());
    {
        sv::boards::ListItemContentToken token(&board, "SetListItemScrap", true, beat, a::Content.GetName(),
                                               *content->GetValue());
        ASSERT_TRUE(token.TryAcquire());
        content->GetValue()->GetText()->InsertString("They meet at the pier.", SVRangeSpec(0, 0));
    }
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_NE(Dump(Guest(1)).find("body They meet at the pier."), std::string::npos) << Dump(Guest(1));
}

// A page goal for a beat a copy does not have makes the beat there with that goal.
TEST_F(SVBoardListItemTest, APageGoalMakesTheBeatItNames)
{
    StartBoards(1);
    const SVUUID beat = SVUUID::Generate();
    SVMemObject block(128);
    {
        SVOStream out(block);
        out.WriteString(Arcway(Host()).GetID().ToString());
        out.WriteString(beat.ToString());
        out.WriteDouble(3.0);
        out.WriteDouble(4.0);
        out.WriteInt(0);
    }
    const std::string arguments(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    Host().Controller().HandlePacket(SVCollabPacket(
        SVCollabPacketTypes::kCommand,
        SVCollabCommandFrame::Encode({0x7fffffff, 0, false}, Host().Id(), 0, "SetListItemPageGoal", arguments), 2));
    Deliver();
    EXPECT_EQ(Guest(0).Boards().GetDroppedCount(), 0);
    const std::shared_ptr<SVListItem> made = ScriptOf(Guest(0)).FindListItem(beat);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetType(), SVListItemType::Beat);
    // Four eighths of a page.
    EXPECT_DOUBLE_EQ(made->FindAttribute(a::GoalLength)->GetValue(), 0.5);
}

// Undo goes by position, so every copy empties its undo history at the same board edits: after
// a guest's move, no copy has a step left to undo, the host's earlier text steps included.
TEST_F(SVBoardListItemTest, ABoardEditEmptiesTheUndoHistoryOnEveryCopy)
{
    StartBoards(2);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    Host().Text().SetSVText(u"Night. ", SVRangeSpec(0, 0), false, false);
    Deliver();
    ASSERT_TRUE(UndoOf(Host()) && UndoOf(Host())->CanUndo());
    Plotwall(Guest(1)).MoveItemRect(*Plotwall(Guest(1)).FindItem(beat), 80, 0, {0, 0}, false);
    Deliver();
    EXPECT_TRUE(Converged());
    for (ScriptWriter* writer : {&Host(), &Guest(0), &Guest(1)}) {
        ASSERT_TRUE(UndoOf(*writer));
        EXPECT_FALSE(UndoOf(*writer)->CanUndo());
        EXPECT_FALSE(UndoOf(*writer)->CanRedo());
    }
}

// A list item placed again on its board (as an undone removal puts it back) reaches every copy
// with its values: a copy that holds the item already takes them and the item's place.
TEST_F(SVBoardListItemTest, AnItemPlacedAgainBringsItsValues)
{
    StartBoards(1);
    const SVUUID beat = HostBeat({40, 40, 240, 100});
    SVBeatDisplayBoard& board = Plotwall(Host());
    const std::shared_ptr<SVListItem> item = board.FindListItem(beat);
    item->FindAttribute(a::Title)->SetValue("Back again");
    board.FindItem(beat)->SetRect({200, 120, 240, 100});
    ASSERT_GE(ScriptOf(Host()).PasteItem(board.GetID(), item, *board.FindItem(beat)), 0);
    Deliver();
    EXPECT_EQ(Guest(0).Boards().GetDroppedCount(), 0);
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Plotwall(Guest(0)).FindListItem(beat)->FindAttribute(a::Title)->GetValue(), "Back again");
    EXPECT_EQ(Plotwall(Guest(0)).FindItem(beat)->GetRect().x, 200);
}
