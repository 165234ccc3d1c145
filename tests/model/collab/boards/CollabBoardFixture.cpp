/*
 * Prepares collaborative sessions in which the writers' scripts carry a Plotwall and an Arcway.
 * The constructor saves what the board-kind registry held and registers the real kinds; the
 * destructor ends the session and puts the registry back. In between, helpers reach a writer's
 * boards, add a beat and list the commands a writer sent.
 */
#include "model/collab/boards/CollabBoardFixture.h"

#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/documents/SVSPDocument.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <stdexcept>

CollabBoardFixture::CollabBoardFixture()
{
    GalleyTestFonts::Load();
    // Both entries are copied before the registrations below, after which a lookup would find the
    // new kinds instead.
    if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(1))
        mPlotwallBefore = *entry;
    if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(0))
        mArcwayBefore = *entry;
    SVBeatDisplayBoard::RegisterBoardKind();
    SVArcwayDisplayBoard::RegisterBoardKind();
}

CollabBoardFixture::~CollabBoardFixture()
{
    // The writers and their scripts go before their board kinds do.
    EndSession();
    // An empty optional means the kind had no entry before, so it is removed rather than restored.
    if (mPlotwallBefore)
        SVScriptBoardKinds::Register(1, std::move(*mPlotwallBefore));
    else
        SVScriptBoardKinds::Unregister(1);
    if (mArcwayBefore)
        SVScriptBoardKinds::Register(0, std::move(*mArcwayBefore));
    else
        SVScriptBoardKinds::Unregister(0);
}

void CollabBoardFixture::StartBoards(int guests, LoopbackBus::Order order, unsigned seed)
{
    StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "A room."}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."}}, guests,
                 order, seed);
}

SVBeatDisplayBoard& CollabBoardFixture::Plotwall(const ScriptWriter& writer)
{
    auto* script = dynamic_cast<SVScript*>(writer.Text().GetScript());
    auto* board = script ? dynamic_cast<SVBeatDisplayBoard*>(script->GetBoard(1, 0).get()) : nullptr;
    // A missing script, a missing board and a board of another type all arrive here as null. The
    // reference returned does not own the board.
    if (!board)
        throw std::runtime_error("the writer's script has no Plotwall");
    return *board;
}

SVArcwayDisplayBoard& CollabBoardFixture::Arcway(const ScriptWriter& writer)
{
    auto* script = dynamic_cast<SVScript*>(writer.Text().GetScript());
    auto* board = script ? dynamic_cast<SVArcwayDisplayBoard*>(script->GetBoard(0, 0).get()) : nullptr;
    if (!board)
        throw std::runtime_error("the writer's script has no Arcway");
    return *board;
}

SVUUID CollabBoardFixture::HostBeat(const SVGenericRect<int>& rect)
{
    const SVUUID id = Plotwall(Host()).CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
    EXPECT_FALSE(id.is_nil());
    Deliver();
    return id;
}

std::vector<std::string> CollabBoardFixture::SentNames(ScriptWriter& writer)
{
    std::vector<std::string> names;
    // Payloads that do not decode as a command frame are skipped.
    for (const SVCollabPacket& packet : writer.Commands())
        if (const std::optional<SVCollabCommandFrame> frame = SVCollabCommandFrame::Decode(packet.GetPayload()))
            names.push_back(frame->name + (packet.GetDestination() == 3 ? " to sequencer" : " to all"));
    // The next call starts after these packets, so a test can also call this just to discard
    // earlier ones.
    writer.writer->MarkSent();
    return names;
}
