#pragma once

// The three ways the six Cuewise lists of a script text are numbered. Each has its own type so
// that one is never passed where another is meant.

// The numbers of the manager's list operations and the settings dialog: 1 to 6, 7 for all six.
enum class SVCuewiseListNumber : int {
    kCharacters = 1,
    kExtensions = 2,
    kSceneIntros = 3,
    kLocations = 4,
    kTimesOfDay = 5,
    kTransitions = 6,
    kAll = 7,
};

// The indexes of the sessions and the element text parsers: 0 to 5. Two values name no list and
// stay apart because callers compare with each: kNone (-1) is the sessions' and the manager's
// "no list", kNoList (6) is what the parser of an element without parts answers.
enum class SVCuewiseListIndex : int {
    kNone = -1,
    kCharacters = 0,
    kExtensions = 1,
    kSceneIntros = 2,
    kLocations = 3,
    kTimesOfDay = 4,
    kTransitions = 5,
    kNoList = 6,
};

// The items of the settings dialog's list pop-up: 0 to 5, in list order.
enum class SVCuewisePopUpItem : int {
    kCharacters = 0,
    kExtensions = 1,
    kSceneIntros = 2,
    kLocations = 3,
    kTimesOfDay = 4,
    kTransitions = 5,
};

namespace sv::cuewise {

inline constexpr int kListCount = 6;

// True for the six lists (not for kAll, nor kNone and kNoList).
constexpr bool IsList(SVCuewiseListNumber number) {
    return static_cast<int>(number) >= 1 && static_cast<int>(number) <= kListCount;
}
constexpr bool IsList(SVCuewiseListIndex index) {
    return static_cast<int>(index) >= 0 && static_cast<int>(index) < kListCount;
}

// Conversions between the numberings. A number or item that names no list gives kNone as an
// index; an index that names no list, and a pop-up item outside 0 to 5, give the Characters list
// as a number, as the settings dialog treats them.
constexpr SVCuewiseListIndex ToIndex(SVCuewiseListNumber number) {
    return IsList(number) ? static_cast<SVCuewiseListIndex>(static_cast<int>(number) - 1) : SVCuewiseListIndex::kNone;
}
constexpr SVCuewiseListNumber ToNumber(SVCuewiseListIndex index) {
    return IsList(index) ? static_cast<SVCuewiseListNumber>(static_cast<int>(index) + 1)
                         : SVCuewiseListNumber::kCharacters;
}
constexpr SVCuewiseListNumber ToNumber(SVCuewisePopUpItem item) {
    const int value = static_cast<int>(item);
    return value >= 0 && value < kListCount ? static_cast<SVCuewiseListNumber>(value + 1)
                                            : SVCuewiseListNumber::kCharacters;
}
constexpr SVCuewisePopUpItem ToPopUpItem(SVCuewiseListNumber number) {
    return IsList(number) ? static_cast<SVCuewisePopUpItem>(static_cast<int>(number) - 1)
                          : SVCuewisePopUpItem::kCharacters;
}

} // namespace sv::cuewise
