#pragma once

#include <string>

// Takes the renames typed into a cast-list table: the navigator's cast-list pane renames the
// character in the scene it shows and refreshes the lists. The table's own row is not changed.
class SVCastListRenamer {
public:
    virtual ~SVCastListRenamer() = default;
    virtual void RenameCharacter(const std::string& oldName, const std::string& newName) = 0;
};
