#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/SVListKind.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class SVDisplayBoard;
class SVScript;

// One kind of board a script holds: the kind of list the board shows, how a board of the kind
// is made for a script over a list, how a board registered with a script takes it up (its list
// exists and its subscriber id is set by then), and how it lets go of the script before it is
// released.
struct SVScriptBoardKind {
    using Maker = std::function<std::shared_ptr<SVDisplayBoard>(SVScript& script, const SVUUID& subscriberID)>;
    using Attacher = std::function<void(SVDisplayBoard& board, SVScript& script)>;
    using Detacher = std::function<void(SVDisplayBoard& board)>;

    SVListKind listKind = SVListKind::Unknown;
    Maker make;
    Attacher attach; // may be empty
    Detacher detach; // may be empty
};

// The registry of board kinds (0 Arcway, 1 Plotwall, ...): each board module enters its kind at
// start-up, and every script made afterwards gets one board of each entered kind, in kind order.
// Main thread only.
class SVScriptBoardKinds {
public:
    // Enters or replaces the kind; a kind without maker is refused (false).
    static bool Register(std::uint8_t kind, SVScriptBoardKind entry);
    static void Unregister(std::uint8_t kind);
    // Null when the kind was not entered.
    static const SVScriptBoardKind* Find(std::uint8_t kind);
    static const std::map<std::uint8_t, SVScriptBoardKind>& GetAll();

private:
    static std::map<std::uint8_t, SVScriptBoardKind>& Entries();
};
