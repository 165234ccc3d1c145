#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class SVTagManager;
class SVTextInterface;

// The tags of copied script text as they travel on the clipboard (structure version "pTaD"): the
// categories involved (section 0, one nested category record each), then per tag pair its number
// and definition identifier (section 1) followed by that definition's record (section 2).
//
// Reading takes the whole stream first and changes the manager only once it has been read in
// full, so a malformed stream ("Corrupted file") leaves the manager as it was. Then categories
// are added (a category the manager already has keeps its name and style), definitions are
// added, and a definition refused because its text is taken in its category stands for that
// other definition in this stream's pairs. PostRead then gives each pasted tagged run a new
// instance of its own.
class SVTagsDataStream : public SVStructuredStream {
public:
    using TagPair = std::pair<std::uint16_t, SVUUID>;

    explicit SVTagsDataStream(SVTagManager* manager);
    ~SVTagsDataStream() override;

    void AddCategory(const SVUUID& id);
    void AddTagInstance(std::uint16_t number, const SVUUID& definition);

    void Read(SVIStream& stream) override;
    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    // Re-tags the pasted range of the receiving text, which must be the manager's script text
    // (nothing happens otherwise).
    void PostRead(const SVGenericRange<int>& range, SVTextInterface* text);

    const std::set<SVUUID>& GetCategories() const { return mCategories; }
    const std::vector<TagPair>& GetTagPairs() const { return mTagPairs; }

private:
    void AppendPair(const TagPair& pair);
    void ApplyReadRecords();

    SVTagManager* mManager;
    std::set<SVUUID> mCategories;
    std::vector<TagPair> mTagPairs;
    // What a read met, in stored order, waiting for the whole stream to have been read.
    std::vector<SVTagCategory> mReadCategories;
    std::vector<TagPair> mReadPairs;
    std::vector<SVTagDefinition> mReadDefinitions;
};
