/*
 * Checks that edits to the Arcway's lanes, made through its panel, reach all copies of a script
 * alike, and that lane commands with unfit arguments change nothing. The first test makes each
 * edit through a panel, delivers the packets and compares the copies, once for the host and once
 * for a guest. The second writes command arguments by hand and passes them to the host's
 * controller, then watches the guest's dropped count and board dump.
 */
#include "model/collab/boards/CollabBoardFixture.h"

#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanel.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class SVBoardLaneTest : public CollabBoardFixture {
protected:
    // The outline element of the writer's script, as a lane shows it.
    static SVArcwayLaneInfo OutlineLane(const ScriptWriter& writer, const std::string& name)
    {
        auto* script = dynamic_cast<SVScript*>(writer.Text().GetScript());
        const SVElement* element = script->GetElementList().GetOutlineElement();
        EXPECT_TRUE(element && element->GetParagraphSpec());
        // The style and level come from the script's own outline element, so only the name tells
        // apart the lanes the tests build.
        return SVArcwayLaneInfo(element->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(),
                                element->GetOutlineLevel(), name);
    }
    static std::string LaneNames(const ScriptWriter& writer)
    {
        std::string names;
        // Script lanes are left out, and the rest are joined in lane order, so a move shows up as
        // a different string even when the set of names is the same.
        for (const SVArcwayLaneInfo& lane : Arcway(writer).GetLanes())
            if (!lane.isScriptLane)
                names += "[" + lane.name + "]";
        return names;
    }
};

} // namespace

// The lane edits of the Arcway's strip, made by the host or by a guest, give the same lanes on
// every copy; a guest's edit waits for the host's relay.
TEST_F(SVBoardLaneTest, LaneEditsGiveTheSameLanesEverywhere)
{
    for (const bool byGuest : {false, true}) {
        SCOPED_TRACE(byGuest ? "by a guest" : "by the host");
        StartBoards(2);
        ScriptWriter& actor = byGuest ? Guest(0) : Host();
        const std::shared_ptr<SVArcwayPanel> panel =
            SVArcwayPanel::Create(std::static_pointer_cast<SVArcwayDisplayBoard>(Arcway(actor).shared_from_this()));
        Arcway(actor).SetPanel(panel);

        const std::string before = LaneNames(actor);
        // The result tells whether the edit ran at once: true for the host, false for a guest,
        // whose lanes must still read as before.
        EXPECT_EQ(panel->UpdateLanes({OutlineLane(actor, "Acts"), OutlineLane(actor, "Beats")}), !byGuest);
        if (byGuest) {
            EXPECT_EQ(LaneNames(actor), before) << "ran before the host ordered it";
        }
        Deliver();
        EXPECT_TRUE(Converged());
        // Each later step is compared with the names recorded after the one before it, so a
        // command that did nothing would fail even though the copies agree.
        const std::string two = LaneNames(actor);
        EXPECT_NE(two, before);

        // A panel command, a lane edited in place, a lane removed.
        panel->HandleCommand(SVArcwayPanel::kMoveLaneDown, 0);
        Deliver();
        EXPECT_TRUE(Converged());
        const std::string moved = LaneNames(actor);
        EXPECT_NE(moved, two);

        SVArcwayLaneInfo edited = *panel->GetLane(0);
        // A new level leaves the lane names as they were, so LaneNames could not show this edit;
        // the level itself is compared below. It also means that the names can differ from "moved"
        // later only through the removal.
        edited.level = edited.level + 1;
        panel->UpdateLane(SVArcwayPanel::UpdateInfo(SVArcwayPanel::UpdateInfoType::kEditInPlace, 0, edited, false));
        Deliver();
        EXPECT_TRUE(Converged());
        // Reading the host's board is enough in both passes, since the copies were just found
        // equal.
        EXPECT_EQ(Arcway(Host()).GetLanes().front().level, edited.level);

        panel->HandleCommand(SVArcwayPanel::kRemoveLane, 1);
        Deliver();
        EXPECT_TRUE(Converged());
        EXPECT_NE(LaneNames(actor), moved);
        EXPECT_EQ(actor.Boards().GetDroppedCount(), 0);
        // The panel is detached while the board still exists, before the session ends.
        Arcway(actor).SetPanel({});
        EndSession();
    }
}

// Lane records that do not fit the Arcway are dropped on every copy: a lane list longer than
// its bytes, a lane index past the lanes, a panel command the panel does not have.
TEST_F(SVBoardLaneTest, LaneRecordsThatDoNotFitAreDropped)
{
    StartBoards(1);
    const std::shared_ptr<SVArcwayPanel> panel =
        SVArcwayPanel::Create(std::static_pointer_cast<SVArcwayDisplayBoard>(Arcway(Host()).shared_from_this()));
    ASSERT_TRUE(panel->UpdateLanes({OutlineLane(Host(), "Acts")}));
    Deliver();
    const std::string before = Dump(Guest(0));
    // Builds a command whose arguments begin with the Arcway's id, followed by whatever the caller
    // writes. It goes straight to the host's controller and not through the panel, which is how
    // arguments the panel would not produce get sent.
    const auto send = [&](const std::string& name, const std::function<void(SVOStream&)>& write) {
        SVMemObject block(128);
        {
            SVOStream out(block);
            out.WriteString(Arcway(Host()).GetID().ToString());
            write(out);
        }
        const std::string arguments(reinterpret_cast<const char*>(block.GetData()),
                                    static_cast<std::size_t>(block.GetSize()));
        Host().Controller().HandlePacket(SVCollabPacket(
            SVCollabPacketTypes::kCommand,
            SVCollabCommandFrame::Encode({0x7fffffff, 0, false}, Host().Id(), 0, name, arguments), 2));
        Deliver();
    };
    const int dropped = Guest(0).Boards().GetDroppedCount();
    // Claims the largest int as the number of lanes, with no lane data after it.
    send("OutlineEditorUpdateLanes", [](SVOStream& out) { out.WriteInt(std::numeric_limits<int>::max()); });
    send("OutlineEditorUpdateLane", [&](SVOStream& out) {
        // The lane itself is well formed; only index 40 does not fit, as a single outline lane was
        // set up above.
        out.WriteObject(SVArcwayPanel::UpdateInfo(SVArcwayPanel::UpdateInfoType::kEditInPlace, 40,
                                                  OutlineLane(Host(), "Far"), false));
    });
    send("OutlineEditorPanelCommand", [](SVOStream& out) {
        out.WriteInt(12345);
        out.WriteInt(0);
        out.WriteInt(0);
    });
    // One drop for each of the three commands. The dump is compared as well, because a command
    // could be counted as dropped after changing part of the board.
    EXPECT_EQ(Guest(0).Boards().GetDroppedCount(), dropped + 3);
    EXPECT_EQ(Dump(Guest(0)), before);
}
