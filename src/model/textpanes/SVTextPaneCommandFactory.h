#pragma once

#include "core/services/commands/SVCommand.h"

#include <functional>
#include <map>

class SVTextPane;

// Makes the command objects of a text pane for command ids: a table of makers by id, which the
// panes' own factories extend. The edit commands (12 cut, 13 copy, 14 paste, 15 clear, 16 select
// all) act on the pane's text; 1000 to 1002 switch the colour theme. Folders above the panes add
// the rows of their own commands to the table every text pane shares (AddSharedMaker); a row of
// the factory's own comes first. An id without a maker gives an empty holder.
class SVTextPaneCommandFactory {
public:
    using Maker = std::function<SVCommand(int commandID, SVTextPane& pane)>;

    SVTextPaneCommandFactory();
    SVTextPaneCommandFactory(const SVTextPaneCommandFactory&) = delete;
    SVTextPaneCommandFactory& operator=(const SVTextPaneCommandFactory&) = delete;
    virtual ~SVTextPaneCommandFactory();

    virtual SVCommand Create(int commandID, SVTextPane& pane);

    // Whether the factory or the shared table has a maker of the id.
    bool HasMaker(int commandID) const;

    // Installs (or replaces) the shared maker of the ids first to last, for every factory.
    static void AddSharedMaker(int first, int last, Maker maker);

protected:
    // Installs (or replaces) the maker of the ids first to last.
    void SetMaker(int first, int last, Maker maker);

private:
    std::map<int, Maker> mMakers;
};
