/*
 * Fills the board command table with makers by command id and hooks the board undo steps into the
 * Plotwall. A maker is given the board and the id and returns a new command. InstallBoardCommands
 * must run after the Plotwall kind is registered, because it wraps that entry's attacher; without
 * the entry the commands are still installed, but the undo steps are not.
 */
#include "model/boards/commands/SVBoardCommands.h"

#include "model/boards/SVBoardCommandTable.h"
#include "model/boards/commands/SVAlignToGridCommand.h"
#include "model/boards/commands/SVArrangeItemsCommand.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/boards/commands/SVConnectorColorCommand.h"
#include "model/boards/commands/SVDisplayBoardZoomCommand.h"
#include "model/boards/commands/SVInsertBeatCommand.h"
#include "model/boards/commands/SVListItemToScriptCommand.h"
#include "model/boards/commands/SVPlotwallCommandHandler.h"
#include "model/boards/commands/SVBoardZoomTable.h"
#include "model/find/SVFindReplaceCommand.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"

#include <memory>

namespace sv::boards {

namespace {

constexpr std::uint8_t kPlotwallKind = 1;

// For commands that need no id. The arguments are captured by value because the maker outlives
// this call.
template <class Command, class... Args>
SVBoardCommandTable::Maker MakerOf(Args... args)
{
    return [args...](SVDisplayBoard& board, int) -> std::unique_ptr<SVCommandImp> {
        return std::make_unique<Command>(&board, args...);
    };
}

// For commands that must know which id they were made for: 2858 and 2859 share a class and differ
// in their start point.
template <class Command>
SVBoardCommandTable::Maker MakerWithID()
{
    return [](SVDisplayBoard& board, int id) -> std::unique_ptr<SVCommandImp> { return std::make_unique<Command>(&board, id); };
}

void FillCommandTable()
{
    using Table = SVBoardCommandTable;
    Table::Register(16, MakerOf<SVSelectAllBeatsCommand>());
    Table::Register(2800, MakerOf<SVInsertBeatCommand>());
    Table::Register(5013, MakerOf<SVInsertImageBeatCommand>());
    for (const int id : {50100, 50110, 50111, 50112, 50113}) {
        // Needs its own lambda: the constructor takes a further argument after the id, which
        // neither helper can pass.
        Table::Register(id, [](SVDisplayBoard& board, int made) -> std::unique_ptr<SVCommandImp> {
            return std::make_unique<SVInsertConnectorCommand>(&board, made, nullptr);
        });
    }
    for (const int id : {50141, 50142})
        Table::Register(id, MakerOf<SVConnectorColorCommand>(SVColor::InvalidColor()), false);
    for (int id = sv::boardzoom::kFirstZoomCommand; id <= sv::boardzoom::kLastZoomCommand; ++id)
        Table::Register(id, MakerWithID<SVDisplayBoardZoomCommand>());
    Table::Register(2855, MakerOf<SVSnapToGridCommand>());
    Table::Register(2856, MakerOf<SVAlignToGridCommand>(), false);
    Table::Register(2857, MakerOf<SVAlignToGridCommand>());
    Table::Register(2858, MakerWithID<SVCascadeItemsCommand>());
    Table::Register(2859, MakerWithID<SVCascadeItemsCommand>());
    Table::Register(2860, MakerWithID<SVAlignAsColumnCommand>());
    Table::Register(2861, MakerWithID<SVAlignAsColumnCommand>(), false);
    Table::Register(2862, MakerWithID<SVAlignAsRowCommand>());
    Table::Register(2863, MakerWithID<SVAlignAsRowCommand>(), false);
    Table::Register(1702, [](SVDisplayBoard& board, int) -> std::unique_ptr<SVCommandImp> {
        // shared_from_this needs a board already owned by a shared_ptr; for any other it throws
        // std::bad_weak_ptr.
        return std::make_unique<SVListItemToScriptCommand>(board.shared_from_this());
    });
    for (const int id : {SVFindReplaceCommand::kFindCommand, SVFindReplaceCommand::kGotoCommand}) {
        // The board goes unused here, as this command is built from its id alone.
        Table::Register(id, [](SVDisplayBoard&, int made) -> std::unique_ptr<SVCommandImp> {
            return std::make_unique<SVFindReplaceCommand>(made);
        });
    }
}

} // namespace

void InstallBoardCommands()
{
    FillCommandTable();
    SVBoardCommandHandler::Install(SVListKind::Plotwall, std::make_unique<SVPlotwallCommandHandler>());
    const SVScriptBoardKind* plotwall = SVScriptBoardKinds::Find(kPlotwallKind);
    if (!plotwall)
        return;
    // The entry found is const, so a copy is changed and then registered under the same kind.
    SVScriptBoardKind entry = *plotwall;
    // Taken out before entry.attach is overwritten; the new attacher keeps it and still runs it.
    const SVScriptBoardKind::Attacher attach = entry.attach;
    entry.attach = [attach](SVDisplayBoard& board, SVScript& script) {
        // The former attacher may be empty. It runs first, so undo makers it sets on the script
        // are found by AttachBoardUndo and kept.
        if (attach)
            attach(board, script);
        AttachBoardUndo(script);
    };
    SVScriptBoardKinds::Register(kPlotwallKind, std::move(entry));
}

} // namespace sv::boards
