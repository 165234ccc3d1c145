#pragma once

#include "model/boards/SVListKind.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class SVCommandImp;
class SVContextMenuItem;
class SVDisplayBoard;
class SVListItem;
template <class T>
struct SVGenericPoint;

// The command objects boards validate and perform by command id: for each id a maker of the
// command on a board, and whether the board performs it or only validates it (a context-menu
// entry of such an id reaches the board through its HandleCommand instead). A row is kept for a
// kind of board list, or for every board under SVListKind::Unknown; a board asks its own kind's
// row first. The board modules fill the table at launch; a row never has an empty maker. Main
// thread only.
class SVBoardCommandTable {
public:
    using Maker = std::function<std::unique_ptr<SVCommandImp>(SVDisplayBoard& board, int id)>;
    struct Row {
        Maker make;
        bool executes = true;
    };

    // Enters or replaces the row; an empty maker is refused (false).
    static bool Register(int id, Maker make, bool executes = true, SVListKind kind = SVListKind::Unknown);
    static void Unregister(int id, SVListKind kind = SVListKind::Unknown);
    // The row of the kind, else the row for every board; null for neither.
    static const Row* Find(int id, SVListKind kind);

private:
    static std::map<std::pair<SVListKind, int>, Row>& Rows();
};

// What a kind of board does with the commands of its own: the point form and the context-menu
// entries, its context menu and how it is shown. A board module installs one per list kind at
// launch; a board of a kind without one answers as the base board.
class SVBoardCommandHandler {
public:
    using MenuItems = std::vector<std::shared_ptr<SVContextMenuItem>>;

    SVBoardCommandHandler() = default;
    SVBoardCommandHandler(const SVBoardCommandHandler&) = delete;
    SVBoardCommandHandler& operator=(const SVBoardCommandHandler&) = delete;
    virtual ~SVBoardCommandHandler() = default;

    virtual bool HandleCommand(SVDisplayBoard& board, unsigned int id, const SVGenericPoint<int>& point) = 0;
    virtual bool HandleCommand(SVDisplayBoard& board, const SVContextMenuItem& item,
                               const std::shared_ptr<SVListItem>& target) = 0;
    virtual MenuItems GetContextMenuItems(SVDisplayBoard& board, const std::shared_ptr<SVListItem>& target) = 0;
    virtual void ShowContextMenu(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                                 const std::shared_ptr<SVListItem>& target) = 0;

    // Null removes the kind's handler.
    static void Install(SVListKind kind, std::unique_ptr<SVBoardCommandHandler> handler);
    static SVBoardCommandHandler* Find(SVListKind kind);

private:
    static std::map<SVListKind, std::unique_ptr<SVBoardCommandHandler>>& Handlers();
};
