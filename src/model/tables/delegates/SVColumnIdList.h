#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The lists of column ids the delegates keep for their custom columns: looked up and taken out
// at their first match.
namespace sv::tables {

inline bool ListHas(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

inline void ListErase(std::vector<std::string>& list, const std::string& id)
{
    const auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end())
        list.erase(found);
}

} // namespace sv::tables
