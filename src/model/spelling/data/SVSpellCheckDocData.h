#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/ranges/SVSmartRanges.h"

#include <set>
#include <string>

// The spelling data of one text: the occurrences the writer chose to ignore (ranges of the text,
// kept sorted by start, the list's own flag set) and the words ignored throughout the document
// (UTF-8, byte order, no duplicates), with the document tag handed to the spelling engine. The
// text owns it, keeps the ranges in step with its edits (TextChanged) and the document file
// stores it; the checker reads and extends it.
//
// The tag is this data's own: the engine hands it out on first use and forgets it (with the
// words ignored under it) when the data goes, so that no two documents share ignored words. A
// copy asks for a tag of its own. The tag is a handle of the running program: it is neither
// stored nor compared.
class SVSpellCheckDocData : public SVStreamObject {
public:
    using Ranges = SVSmartRanges<SVGenericRange<int>>;

    SVSpellCheckDocData();
    SVSpellCheckDocData(const SVSpellCheckDocData& other);
    SVSpellCheckDocData& operator=(const SVSpellCheckDocData& other);
    ~SVSpellCheckDocData() override;

    Ranges& GetIgnoredRanges() { return mIgnoredRanges; }
    const Ranges& GetIgnoredRanges() const { return mIgnoredRanges; }
    // Replaces the ignored ranges, keeping them in start order (equal starts keep their order).
    void SetIgnoredRanges(std::vector<SVGenericRange<int>> ranges);
    // Adds a range at its place in start order; a range equal in start and end to one already
    // held is not added twice. Answers whether it was added.
    bool AddIgnoredRange(const SVGenericRange<int>& range);

    // Moves the ranges with an edit of the text: an insertion of delta characters at the offset
    // (delta > 0), or the deletion of [offset + delta, offset) (delta < 0). An occurrence that the
    // edit changes, by an insertion inside it or at either end or by a deletion that takes some
    // of its characters, is no longer ignored: its range goes. The ranges after the edit move
    // with their text.
    void TextChanged(int offset, int delta);

    std::set<std::string>& GetIgnoredWords() { return mIgnoredWords; }
    const std::set<std::string>& GetIgnoredWords() const { return mIgnoredWords; }

    // The engine's tag for this data, asked for on first use; 0 while no engine keeps documents.
    long GetDocumentTag() const;

    // The ranges as a length-prefixed block (their flag, count, each range), then the words.
    // Reading replaces both; damaged data raises "Corrupted file" and leaves the data as it was.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    bool IsEmpty() const { return mIgnoredRanges.empty() && mIgnoredWords.empty(); }
    void Clear();

    friend bool operator==(const SVSpellCheckDocData& a, const SVSpellCheckDocData& b) {
        return static_cast<const std::vector<SVGenericRange<int>>&>(a.mIgnoredRanges) ==
                   static_cast<const std::vector<SVGenericRange<int>>&>(b.mIgnoredRanges) &&
               a.mIgnoredWords == b.mIgnoredWords;
    }

private:
    Ranges mIgnoredRanges;
    std::set<std::string> mIgnoredWords;
    mutable long mDocumentTag = 0;
};
