/*
 * Stores the entries of the lists with a version number for each list, and serves their names in
 * UTF-16 from caches tied to those numbers. Modifiable access raises the version before the list
 * is handed out; the next read through Cached sees the difference and converts that one list
 * again. An edit made through a reference kept past such a read goes unnoticed until the version
 * moves again. Const getters fill the caches without a lock, so threads sharing an object must
 * take turns.
 */
#include "model/cuewise/base/SVCuewiseLists.h"

#include "core/strings/SVEncodings.h"
#include "model/cuewise/base/SVCuewiseCase.h"

#include <limits>
#include <stdexcept>

// The UTF-16 forms of one list, made for one version of it.
struct SVCuewiseLists::Cache {
    // Versions start at 0 and count up, so the maximum marks a cache that has not been filled yet.
    std::uint64_t version = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::u16string> names;
    std::vector<std::u16string> upper;
};

namespace {

// Characters has no slot in mNames, so the others shift down by one: kExtensions (1) uses slot 0
// and kTransitions (5) slot 4.
std::size_t NameSlot(SVCuewiseListIndex index) {
    if (index == SVCuewiseListIndex::kCharacters || !sv::cuewise::IsList(index))
        throw std::out_of_range("not a list of named objects");
    return static_cast<std::size_t>(static_cast<int>(index) - 1);
}

const std::vector<std::u16string>& NoNames() {
    static const std::vector<std::u16string> none;
    return none;
}

} // namespace

// The constructor and destructor are defined here because destroying the unique_ptr to the caches
// needs the complete Cache type.
SVCuewiseLists::SVCuewiseLists() = default;
SVCuewiseLists::~SVCuewiseLists() = default;

// The caches are left out, so the copy builds its own at its first read.
SVCuewiseLists::SVCuewiseLists(const SVCuewiseLists& other)
    : mCharacters(other.mCharacters),
      mNames(other.mNames),
      mVersions(other.mVersions),
      mSceneIntroSeparator(other.mSceneIntroSeparator),
      mTimeOfDaySeparator(other.mTimeOfDaySeparator) {}

// The versions continue from this object's own numbers. If both objects stood at 3, taking over
// the other's 3 would make the old cache look current.
SVCuewiseLists& SVCuewiseLists::operator=(const SVCuewiseLists& other) {
    if (this == &other)
        return *this;
    mCharacters = other.mCharacters;
    mNames = other.mNames;
    // Every list counts as changed: the caches of this object are about its old entries.
    for (std::uint64_t& version : mVersions)
        ++version;
    mSceneIntroSeparator = other.mSceneIntroSeparator;
    mTimeOfDaySeparator = other.mTimeOfDaySeparator;
    return *this;
}

std::vector<SVCharacter>& SVCuewiseLists::Characters() {
    ++mVersions[0];
    return mCharacters;
}

const std::vector<SVNameObject>& SVCuewiseLists::GetNames(SVCuewiseListIndex index) const {
    return mNames[NameSlot(index)];
}

std::vector<SVNameObject>& SVCuewiseLists::Names(SVCuewiseListIndex index) {
    const std::size_t slot = NameSlot(index);
    ++mVersions[slot + 1];
    return mNames[slot];
}

SVCuewiseLists::CharacterAdapter SVCuewiseLists::CharactersAdapter() {
    // The adapter receives addresses inside this object, so it must not be used after the object
    // is gone. Making one already counts as a change.
    return CharacterAdapter(&Characters(), &mVersions[0]);
}

SVCuewiseLists::NameAdapter SVCuewiseLists::NamesAdapter(SVCuewiseListIndex index) {
    // Names has to come first: it throws for Characters and for indexes that name no list, while
    // VersionOf checks nothing.
    std::vector<SVNameObject>& names = Names(index);
    return NameAdapter(&names, VersionOf(index));
}

std::unique_ptr<SVBaseListAdapter<SVNameObject>> SVCuewiseLists::MakeAdapter(SVCuewiseListIndex index) {
    if (!sv::cuewise::IsList(index))
        return nullptr;
    if (index == SVCuewiseListIndex::kCharacters)
        return std::make_unique<CharacterAdapter>(CharactersAdapter());
    return std::make_unique<NameAdapter>(NamesAdapter(index));
}

int SVCuewiseLists::GetCount(SVCuewiseListIndex index) const {
    if (!sv::cuewise::IsList(index))
        return 0;
    if (index == SVCuewiseListIndex::kCharacters)
        return static_cast<int>(mCharacters.size());
    return static_cast<int>(mNames[NameSlot(index)].size());
}

std::string SVCuewiseLists::GetName(SVCuewiseListIndex index, int entry) const {
    // GetCount is 0 for an index that names no list, so such an index returns here and NameSlot
    // below cannot throw.
    if (entry < 0 || entry >= GetCount(index))
        return {};
    const auto at = static_cast<std::size_t>(entry);
    if (index == SVCuewiseListIndex::kCharacters)
        return mCharacters[at].GetName();
    return mNames[NameSlot(index)][at].GetName();
}

std::uint64_t SVCuewiseLists::GetVersion(SVCuewiseListIndex index) const {
    return sv::cuewise::IsList(index) ? mVersions[static_cast<std::size_t>(index)] : 0;
}

std::uint64_t* SVCuewiseLists::VersionOf(SVCuewiseListIndex index) {
    return &mVersions[static_cast<std::size_t>(index)];
}

// Callers check the index first, as it is used here unchecked. A read after a change refills the
// same vectors, so do not hold on to names from them across an edit.
const SVCuewiseLists::Cache& SVCuewiseLists::Cached(SVCuewiseListIndex index) const {
    if (!mCaches)
        mCaches = std::make_unique<std::array<Cache, 6>>();
    Cache& cache = (*mCaches)[static_cast<std::size_t>(index)];
    const std::uint64_t version = mVersions[static_cast<std::size_t>(index)];
    if (cache.version == version)
        return cache;
    const int count = GetCount(index);
    cache.names.clear();
    cache.upper.clear();
    cache.names.reserve(static_cast<std::size_t>(count));
    cache.upper.reserve(static_cast<std::size_t>(count));
    for (int entry = 0; entry < count; ++entry) {
        cache.names.push_back(sv::ToUTF16(GetName(index, entry)));
        cache.upper.push_back(sv::cuewise::UpperKeepingLength(cache.names.back()));
    }
    // Set last, so that if a conversion throws, the old number stays and the next read starts
    // again.
    cache.version = version;
    return cache;
}

const std::vector<std::u16string>& SVCuewiseLists::GetNames16(SVCuewiseListIndex index) const {
    return sv::cuewise::IsList(index) ? Cached(index).names : NoNames();
}

const std::vector<std::u16string>& SVCuewiseLists::GetUpperNames16(SVCuewiseListIndex index) const {
    return sv::cuewise::IsList(index) ? Cached(index).upper : NoNames();
}
