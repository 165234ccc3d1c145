/*
 * Holds two process-wide registries, one of command rows by list kind and id and one of command
 * handlers by list kind. Each map is a static inside its accessor, made on first use, so entries
 * can be registered at launch whatever the order in which modules are initialised.
 */
#include "model/boards/SVBoardCommandTable.h"

#include "core/services/commands/SVCommand.h"

bool SVBoardCommandTable::Register(int id, Maker make, bool executes, SVListKind kind)
{
    if (!make)
        return false;
    // Replacing assigns into the existing map node, so a row pointer handed out by Find stays
    // valid and then shows the new row.
    Rows()[{kind, id}] = Row{std::move(make), executes};
    return true;
}

void SVBoardCommandTable::Unregister(int id, SVListKind kind) { Rows().erase({kind, id}); }

const SVBoardCommandTable::Row* SVBoardCommandTable::Find(int id, SVListKind kind)
{
    const auto& rows = Rows();
    if (const auto own = rows.find({kind, id}); own != rows.end())
        return &own->second;
    // A row of the kind hides the shared one completely, its executes flag included.
    const auto shared = rows.find({SVListKind::Unknown, id});
    return shared == rows.end() ? nullptr : &shared->second;
}

std::map<std::pair<SVListKind, int>, SVBoardCommandTable::Row>& SVBoardCommandTable::Rows()
{
    static std::map<std::pair<SVListKind, int>, Row> rows;
    return rows;
}

void SVBoardCommandHandler::Install(SVListKind kind, std::unique_ptr<SVBoardCommandHandler> handler)
{
    // Installing over a handler destroys the old one, so a pointer from Find must not be kept
    // across an Install for that kind.
    if (handler)
        Handlers()[kind] = std::move(handler);
    else
        Handlers().erase(kind);
}

SVBoardCommandHandler* SVBoardCommandHandler::Find(SVListKind kind)
{
    const auto found = Handlers().find(kind);
    return found == Handlers().end() ? nullptr : found->second.get();
}

std::map<SVListKind, std::unique_ptr<SVBoardCommandHandler>>& SVBoardCommandHandler::Handlers()
{
    static std::map<SVListKind, std::unique_ptr<SVBoardCommandHandler>> handlers;
    return handlers;
}
