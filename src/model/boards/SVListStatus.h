#pragma once

#include <cstdint>

// The answers of the list manager and its lists.
enum class SVListStatus : std::int32_t {
    AlreadyThere = 1,   // add: the list holds an item with this id; nothing changed
    NotInList = 2,      // find in a list: not found
    NotCreated = 3,     // create: no list item was made
    NotFound = 4,       // find through the manager (or an unknown list): not found
    NullItem = 5,       // add: the item is null, or of a type no store takes
    NotReplaced = 6,    // replace: the item to replace is not in the list
    NotRemoved = 7,     // remove: the item is not in the list
    Created = 8,        // create: a list item was made
    Found = 9,          // find: found
    Added = 10,         // add: added
    Removed = 12,       // remove: removed
};
