/*
 * Keeps one map of board kinds for the whole program; it is built on the first call of Entries, so
 * kinds can be entered during static initialisation in whatever order that runs.
 */
#include "model/script/SVScriptBoardKinds.h"

#include <utility>

std::map<std::uint8_t, SVScriptBoardKind>& SVScriptBoardKinds::Entries()
{
    static std::map<std::uint8_t, SVScriptBoardKind> entries;
    return entries;
}

bool SVScriptBoardKinds::Register(std::uint8_t kind, SVScriptBoardKind entry)
{
    if (!entry.make)
        return false;
    Entries()[kind] = std::move(entry);
    return true;
}

void SVScriptBoardKinds::Unregister(std::uint8_t kind)
{
    Entries().erase(kind);
}

// The pointer stays valid while other kinds come and go, until this kind is erased.
const SVScriptBoardKind* SVScriptBoardKinds::Find(std::uint8_t kind)
{
    const auto found = Entries().find(kind);
    return found == Entries().end() ? nullptr : &found->second;
}

const std::map<std::uint8_t, SVScriptBoardKind>& SVScriptBoardKinds::GetAll()
{
    return Entries();
}
