#pragma once

#include <array>
#include <string>
#include <utility>

// A string of a string list: the list's set name and the entry's index, counted from 0.
class SVStringID {
public:
    SVStringID() = default;
    SVStringID(std::string setName, int index) : mSetName(std::move(setName)), mIndex(index) {}

    const std::string& GetSetName() const { return mSetName; }
    int GetIndex() const { return mIndex; }

    bool operator==(const SVStringID& other) const = default;

private:
    std::string mSetName;
    int mIndex = 0;
};

// The string sets of the program and the tables of their ids: entry n of a table is the id
// (set name, n).
namespace sv::strings {

inline constexpr char kScrivoraSet[] = "Scrivora";
inline constexpr char kAdditionalSet[] = "Additional Strings";
inline constexpr char kCoreSet[] = "Core";

extern const std::array<SVStringID, 568> kScrivora;
extern const std::array<SVStringID, 447> kAdditional;
extern const std::array<SVStringID, 116> kCore;

// Entries of the "Core" set that the core itself shows.
inline constexpr int kCoreInputProgressTitle = 39;
inline constexpr int kCoreOutputProgressTitle = 40;
inline constexpr int kCoreUnauthorizedMedia = 115;

} // namespace sv::strings
