#pragma once

#include "core/streams/objects/SVNameObject.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVDerivedListAdapter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The six Cuewise lists of one script text and its two separators (the scene-intro separator
// and the time-of-day separator, which split a scene heading into its parts: "INT. HOUSE - DAY").
// A new object has the default separators; stored data replaces them, an empty one included.
//
// Each list has a version that counts its changes: every modifiable access (a list, an adapter,
// an entry) counts as one. Take modifiable access for each change and keep no reference to it
// across a read. The parsers read the lists through the cached UTF-16 forms below, made again
// only when the version has moved, so that a keystroke does not convert a thousand locations.
class SVCuewiseLists {
public:
    static constexpr std::string_view kDefaultSceneIntroSeparator = ". ";
    static constexpr std::string_view kDefaultTimeOfDaySeparator = " - ";

    using CharacterAdapter = SVDerivedListAdapter<SVNameObject, SVCharacter>;
    using NameAdapter = SVDerivedListAdapter<SVNameObject, SVNameObject>;

    SVCuewiseLists();
    SVCuewiseLists(const SVCuewiseLists& other);
    SVCuewiseLists& operator=(const SVCuewiseLists& other);
    ~SVCuewiseLists();

    const std::vector<SVCharacter>& GetCharacters() const { return mCharacters; }
    std::vector<SVCharacter>& Characters();
    // One of the five lists of named objects (Extensions to Transitions); the Characters index
    // and indexes that name no list raise std::out_of_range.
    const std::vector<SVNameObject>& GetNames(SVCuewiseListIndex index) const;
    std::vector<SVNameObject>& Names(SVCuewiseListIndex index);

    CharacterAdapter CharactersAdapter();
    NameAdapter NamesAdapter(SVCuewiseListIndex index);
    // The adapter of any of the six lists; null for an index that names no list.
    std::unique_ptr<SVBaseListAdapter<SVNameObject>> MakeAdapter(SVCuewiseListIndex index);

    // The number of entries of a list (0 for an index that names no list).
    int GetCount(SVCuewiseListIndex index) const;
    // The name of an entry as stored; empty past the end.
    std::string GetName(SVCuewiseListIndex index, int entry) const;
    std::uint64_t GetVersion(SVCuewiseListIndex index) const;

    // The entries' names in UTF-16, as stored and upper-cased code point by code point with the
    // length kept (sv::cuewise::UpperCaseKeepingLength). Empty for an index that names no list.
    const std::vector<std::u16string>& GetNames16(SVCuewiseListIndex index) const;
    const std::vector<std::u16string>& GetUpperNames16(SVCuewiseListIndex index) const;

    const std::string& GetSceneIntroSeparator() const { return mSceneIntroSeparator; }
    void SetSceneIntroSeparator(std::string separator) { mSceneIntroSeparator = std::move(separator); }
    const std::string& GetTimeOfDaySeparator() const { return mTimeOfDaySeparator; }
    void SetTimeOfDaySeparator(std::string separator) { mTimeOfDaySeparator = std::move(separator); }

private:
    struct Cache;
    const Cache& Cached(SVCuewiseListIndex index) const;
    std::uint64_t* VersionOf(SVCuewiseListIndex index);

    std::vector<SVCharacter> mCharacters;
    // Extensions, SceneIntros, Locations, TimesOfDay and Transitions, by list index - 1.
    std::array<std::vector<SVNameObject>, 5> mNames;
    std::array<std::uint64_t, 6> mVersions{};
    std::string mSceneIntroSeparator{kDefaultSceneIntroSeparator};
    std::string mTimeOfDaySeparator{kDefaultTimeOfDaySeparator};
    mutable std::unique_ptr<std::array<Cache, 6>> mCaches;
};
