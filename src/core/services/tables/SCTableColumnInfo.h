#pragma once

#include <string>
#include <vector>

// One entry of a table's stored column list: a column's name, width and user type (empty for a
// plain column; "TraitColumnType", "CharacterColumnType", "CharacterArcColumnType" otherwise).
struct SCTableColumnInfo {
    SCTableColumnInfo() = default;
    SCTableColumnInfo(std::string name, int width, std::string userType)
        : mName(std::move(name)), mWidth(width), mUserType(std::move(userType)) {}

    // Exact comparison of all three fields; column lists compare entry by entry in order.
    bool operator==(const SCTableColumnInfo& other) const = default;

    std::string mName;
    int mWidth = 0;
    std::string mUserType;
};

using SCTableColumnList = std::vector<SCTableColumnInfo>;
