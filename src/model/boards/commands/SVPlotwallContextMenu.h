#pragma once

#include <memory>
#include <vector>

class SVBeatDisplayBoard;
class SVContextMenuItem;
class SVListItem;

// The entries of the Plotwall's context menu for the list item under the mouse (null on empty
// board): new beats, "Align Selected", Send to Script and the outline goal, cut, copy and paste,
// the item colours, what the beats show and the links' group, with their ticks and enabled flags
// from the selection, the clicked item and the clipboard. Made anew for each opening.
class SVPlotwallContextMenu {
public:
    using Items = std::vector<std::shared_ptr<SVContextMenuItem>>;

    explicit SVPlotwallContextMenu(SVBeatDisplayBoard& board) : mBoard(board) {}

    Items Build(const std::shared_ptr<SVListItem>& clicked);

private:
    void AppendDisplayMenu(Items& out, const std::shared_ptr<SVListItem>& clicked, std::size_t selectedCount);
    void AppendLinkGroup(Items& out, const std::shared_ptr<SVListItem>& clicked);

    SVBeatDisplayBoard& mBoard;
};
