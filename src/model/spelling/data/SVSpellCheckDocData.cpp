/*
 * Keeps the ignored ranges and words of one text, streams them, and manages the engine tag that
 * goes with them. The ranges are plain offsets, so TextChanged has to hear of an edit before they
 * are used again. Start order is the shared rule: Read and SetIgnoredRanges sort, AddIgnoredRange
 * searches by it, and TextChanged preserves it.
 */
#include "model/spelling/data/SVSpellCheckDocData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVSpellCheckEngine.h"

#include <algorithm>
#include <vector>

SVSpellCheckDocData::SVSpellCheckDocData() { mIgnoredRanges.SetFlag(true); }

// mDocumentTag is left out and starts at 0, so two objects never close the same tag.
SVSpellCheckDocData::SVSpellCheckDocData(const SVSpellCheckDocData& other)
    : SVStreamObject(other), mIgnoredRanges(other.mIgnoredRanges), mIgnoredWords(other.mIgnoredWords) {}

SVSpellCheckDocData& SVSpellCheckDocData::operator=(const SVSpellCheckDocData& other) {
    if (this != &other) {
        SVStreamObject::operator=(other);
        mIgnoredRanges = other.mIgnoredRanges;
        mIgnoredWords = other.mIgnoredWords;
    }
    return *this;
}

SVSpellCheckDocData::~SVSpellCheckDocData() {
    // Tests the member instead of calling GetDocumentTag, which would request a tag just to close
    // it.
    if (mDocumentTag != 0)
        GetSpellCheckEngine()->CloseDocument(mDocumentTag);
}

long SVSpellCheckDocData::GetDocumentTag() const {
    // 0 stands for "no tag yet", so an engine that answers 0 is asked again on the next call.
    if (mDocumentTag == 0)
        mDocumentTag = GetSpellCheckEngine()->GetDocumentTag();
    return mDocumentTag;
}

void SVSpellCheckDocData::Read(SVIStream& stream) {
    // Everything is read into locals first; an exception from the stream leaves both members
    // unchanged.
    Ranges ranges;
    ranges.SetFlag(mIgnoredRanges.GetFlag());
    stream.ReadObject(ranges);
    std::vector<std::string> words;
    stream.ReadStringVector(words);
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start < b.start; });
    mIgnoredRanges = std::move(ranges);
    mIgnoredWords = std::set<std::string>(words.begin(), words.end());
}

void SVSpellCheckDocData::Write(SVOStream& stream) const {
    stream.WriteObject(mIgnoredRanges);
    stream.WriteStringVector(std::vector<std::string>(mIgnoredWords.begin(), mIgnoredWords.end()));
}

void SVSpellCheckDocData::SetIgnoredRanges(std::vector<SVGenericRange<int>> ranges) {
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start < b.start; });
    // Assigning through the vector base replaces the elements and leaves the list's flag alone.
    static_cast<std::vector<SVGenericRange<int>>&>(mIgnoredRanges) = std::move(ranges);
}

bool SVSpellCheckDocData::AddIgnoredRange(const SVGenericRange<int>& range) {
    // upper_bound lands behind all ranges with the same start, so a duplicate can only lie before
    // it.
    auto at = std::upper_bound(mIgnoredRanges.begin(), mIgnoredRanges.end(), range,
                               [](const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start < b.start; });
    for (auto it = mIgnoredRanges.begin(); it != at; ++it)
        if (it->start == range.start && it->end == range.end)
            return false;
    mIgnoredRanges.insert(at, range);
    return true;
}

void SVSpellCheckDocData::TextChanged(int offset, int delta) {
    std::vector<SVGenericRange<int>>& ranges = mIgnoredRanges;
    if (delta > 0) {
        std::erase_if(ranges, [offset](const SVGenericRange<int>& range) {
            // Both ends count as touched: inserting at 5 or 9 drops the range 5 to 9, while
            // inserting at 4 shifts it.
            return range.start <= offset && offset <= range.end;
        });
        for (SVGenericRange<int>& range : ranges) {
            if (range.start > offset) {
                range.start += delta;
                range.end += delta;
            }
        }
    } else if (delta < 0) {
        // Offset 10 with delta -3 deletes 7 to 10: a range 5 to 7 stays, 6 to 8 goes, and 10 to 12
        // becomes 7 to 9.
        const int from = offset + delta;
        std::erase_if(ranges, [from, offset](const SVGenericRange<int>& range) {
            return range.start < offset && range.end > from;
        });
        for (SVGenericRange<int>& range : ranges) {
            if (range.start >= offset) {
                range.start += delta;
                range.end += delta;
            }
        }
    }
    // What is left lay wholly before or wholly after the edit: the start order holds.
}

void SVSpellCheckDocData::Clear() {
    mIgnoredRanges.clear();
    mIgnoredWords.clear();
}
