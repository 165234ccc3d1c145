/*
 * Checks that board edits and pastes made by one writer end up the same on every copy. A table of
 * named edits is run once by the host and once by a guest, each in a new session, and the packet
 * sent, the board before delivery and the boards after it are compared. The paste test gives two
 * writers different views and checks whose view decides the position. Both rely on Deliver to
 * carry packets between the writers, so what is checked before it shows only local effects.
 */
#include "model/collab/boards/CollabBoardFixture.h"

#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVBoardTransfer.h"
#include "model/boards/commands/SVBoardCommandTokens.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"

#include "support/boards/RecordingBoardDelegate.h"
#include "support/fakes/SVFakeClipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace a = sv::attributes;

class SVBoardReplayTest : public CollabBoardFixture {};

// One board edit as a writer makes it through the board's own operations.
struct BoardEdit {
    // Serves as the trace label and also as the command name expected in the packet, so it must
    // match the name the board sends.
    const char* name;
    // The beat is the one the test placed beforehand; edits that do not need it leave the
    // parameter unnamed.
    std::function<void(ScriptWriter& writer, const SVUUID& beat)> run;
};

SVItem& ItemOf(const ScriptWriter& writer, const SVUUID& id)
{
    // Throwing keeps a missing item from being dereferenced. The reference outlives this local
    // pointer, so it is good only as long as the board holds the item.
    const std::shared_ptr<SVItem> item = CollabBoardFixture::Plotwall(writer).FindItem(id);
    if (!item)
        throw std::runtime_error("no such item");
    return *item;
}

const std::vector<BoardEdit>& Edits()
{
    // Built once and shared by both passes. An entry must change what the dump shows, because the
    // test rejects an edit that leaves the board as it was.
    static const std::vector<BoardEdit> edits = {
        {"AddItem",
         [](ScriptWriter& w, const SVUUID&) {
             // A new id is generated on each run, so the host's pass and the guest's pass do not
             // add the same item.
             CollabBoardFixture::Plotwall(w).CreateItemInRect({500, 300, 240, 100}, SVItemType::Beat, SVUUID::Generate());
         }},
        {"MoveItemRect",
         [](ScriptWriter& w, const SVUUID& beat) {
             CollabBoardFixture::Plotwall(w).MoveItemRect(ItemOf(w, beat), 57, 33, {0, 0}, false);
         }},
        {"SetItemRect",
         [](ScriptWriter& w, const SVUUID& beat) {
             CollabBoardFixture::Plotwall(w).SetItemRect(ItemOf(w, beat), {320, 40, 200, 140}, false);
         }},
        {"RemoveItem", [](ScriptWriter& w, const SVUUID& beat) { CollabBoardFixture::Plotwall(w).RemoveItem(beat); }},
        {"ToggleSnapToGrid", [](ScriptWriter& w, const SVUUID&) { CollabBoardFixture::Plotwall(w).SetSnapToGrid(false); }},
        {"SetListItemColor",
         [](ScriptWriter& w, const SVUUID& beat) {
             CollabBoardFixture::Plotwall(w).SetItemColor(beat, SVColor(65535, 0, 4096), false);
         }},
        {"SetListItemString",
         [](ScriptWriter& w, const SVUUID& beat) {
             SVBeatDisplayBoard& board = CollabBoardFixture::Plotwall(w);
             // Setting an attribute is not a board operation of its own, so the edit is announced
             // through a token that carries the same text. The value is set only if the token is
             // acquired; setting it regardless would change a guest's board before the host's
             // relay.
             sv::boards::ListItemStringToken token(&board, "SetListItemString", true, beat, a::Title.GetName(),
                                                   std::string("The turn"));
             if (token.TryAcquire())
                 board.FindListItem(beat)->FindAttribute(a::Title)->SetValue("The turn");
         }},
        {"SetListItemDisplay",
         [](ScriptWriter& w, const SVUUID& beat) {
             SVBeatDisplayBoard& board = CollabBoardFixture::Plotwall(w);
             sv::boards::ListItemDisplayToken token(&board, "SetListItemDisplay", true, beat,
                                                    std::vector<std::string>{a::Title.GetName()});
             if (token.TryAcquire()) {
                 // The token carries attribute names as text, while the item takes the attribute
                 // keys. The board is then told of the change, as the item was altered directly.
                 ItemOf(w, beat).ReplaceAttributes({&a::Title});
                 board.DidUpdateItem(*board.FindListItem(beat), nullptr, false);
             }
         }},
    };
    return edits;
}

} // namespace

// Each board edit, made by the host or by a guest, ends as the same board on every copy: the
// sender's bytes replayed on the other boards give what the sender's board shows. A guest's edit
// does not run where it was made; it runs when the host's relay of it comes back.
TEST_F(SVBoardReplayTest, EveryEditGivesTheSameBoardsOnEveryCopy)
{
    for (const bool byGuest : {false, true}) {
        for (const BoardEdit& edit : Edits()) {
            SCOPED_TRACE(std::string(edit.name) + (byGuest ? " by a guest" : " by the host"));
            // Each edit gets its own session and beat, which makes sixteen sessions for eight
            // edits and two kinds of writer. No edit sees the result of another, such as a removed
            // beat.
            StartBoards(2);
            const SVUUID beat = HostBeat({40, 40, 240, 100});
            ASSERT_TRUE(Converged());
            ScriptWriter& actor = byGuest ? Guest(0) : Host();
            const std::string before = Dump(actor);
            // Discards the packets from placing the beat. Otherwise the host's list would hold
            // that command too, and the check for exactly one would fail.
            SentNames(actor);
            edit.run(actor, beat);
            const std::vector<std::string> sent = SentNames(actor);
            // One edit must give one command. The message guards against an empty list, since it
            // is also built when nothing was sent.
            ASSERT_EQ(sent.size(), 1u) << (sent.empty() ? "" : sent.front());
            EXPECT_EQ(sent.front(), std::string(edit.name) + (byGuest ? " to sequencer" : " to all"));
            if (byGuest) {
                EXPECT_EQ(Dump(actor), before) << "a guest's edit ran before the host ordered it";
            }
            Deliver();
            EXPECT_TRUE(Converged());
            // Copies on which nothing happened would agree as well, so the actor's board must also
            // differ from its earlier dump.
            EXPECT_NE(Dump(actor), before);
            EXPECT_EQ(actor.Boards().GetDroppedCount(), 0);
            EndSession();
        }
    }
}

// Board items pasted by the host or by a guest land on every copy where the writer who pasted
// saw them land, in the middle of its own view, whatever every other copy's view shows; they
// carry the ids the paste gave them.
TEST_F(SVBoardReplayTest, PastedItemsLandWhereThePasterSawThem)
{
    // Copy and Paste go through this fake clipboard, which lives until the test ends and so serves
    // both passes.
    SVScopedFakeClipboard clipboard;
    SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
    for (const bool byGuest : {false, true}) {
        SCOPED_TRACE(byGuest ? "by a guest" : "by the host");
        StartBoards(1);
        const SVUUID beat = HostBeat({40, 40, 240, 100});
        ScriptWriter& actor = byGuest ? Guest(0) : Host();
        ScriptWriter& other = byGuest ? Host() : Guest(0);
        auto actorView = std::make_shared<RecordingBoardDelegate>();
        // The two views are far apart so that the result shows which one was used. The middle of
        // this one is (1100, 600); the other view's middle, (250, 200), would put a 240 by 100
        // item at (130, 150).
        actorView->visibleArea = SVGenericRect<int>{600, 300, 1000, 600};
        Plotwall(actor).AddDelegate(actorView);
        auto otherView = std::make_shared<RecordingBoardDelegate>();
        otherView->visibleArea = SVGenericRect<int>{0, 0, 500, 400};
        Plotwall(other).AddDelegate(otherView);

        Plotwall(actor).SelectItem(beat);
        Deliver();
        // Copy takes the selection, so the beat must still be selected once the packets have gone
        // round.
        ASSERT_TRUE(ItemOf(actor, beat).IsSelected());
        Plotwall(actor).Copy();
        Plotwall(actor).Paste({0, 0});
        Deliver();
        EXPECT_TRUE(Converged());
        // Looks at the other writer's board, where the paste arrived by packet. With the original
        // beat taken out, just the pasted item should remain.
        std::list<SVUUID> ids = Plotwall(other).GetItemIDs();
        ids.remove(beat);
        ASSERT_EQ(ids.size(), 1u);
        const SVGenericRect<int> pasted = ItemOf(other, ids.front()).GetRect();
        // The middle of the paster's view: (600 + 500 - 120, 300 + 300 - 50).
        EXPECT_EQ(pasted.x, 980);
        EXPECT_EQ(pasted.y, 550);
        EXPECT_EQ(actor.Boards().GetDroppedCount() + other.Boards().GetDroppedCount(), 0);
        EndSession();
    }
    // The transfer is installed globally, so it is taken out again after the last session.
    SVBoardTransfer::Install(nullptr);
}
