#pragma once

#include <string>

// One tracked-change markup of a script: the kind word of the change ("TextAdded" or
// "TextDeleted") and the ID string of the writer who made it. The script keeps them by markup
// UUID; stored text runs name theirs in "AdditionMarkupID" and "DeletionMarkupID".
struct SVTrackChangeMarkup {
    std::string type;
    std::string writerID;

    bool operator==(const SVTrackChangeMarkup& other) const = default;
};
