#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

// Which character style and which paragraph style a range of text uses; the first member of
// every paragraph format and the answer of a text's style query.
class SVStyleSheetID : public SVStreamObject {
public:
    SVStyleSheetID() = default;
    explicit SVStyleSheetID(std::int32_t id) : mStyleID(id), mParagraphStyleID(id) {}
    SVStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent)
        : mConsistent(consistent), mStyleID(styleID), mParagraphStyleID(paragraphStyleID) {}

    // "StyleID", "ParagraphStyleID", "Consistent".
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // True when the whole range it was taken from uses this one style.
    bool IsConsistent() const { return mConsistent; }
    std::int32_t GetStyleID() const { return mStyleID; }
    std::int32_t GetParagraphStyleID() const { return mParagraphStyleID; }
    bool IsNull() const { return mStyleID == 0 && mParagraphStyleID == 0; }

    // Same paragraph style: the sign of a paragraph style ID does not count; the character style
    // and the consistent flag take no part.
    bool SameParagraphStyle(const SVStyleSheetID& other) const;
    friend bool operator==(const SVStyleSheetID& a, const SVStyleSheetID& b) { return a.SameParagraphStyle(b); }

private:
    bool mConsistent = true;
    std::int32_t mStyleID = 0;
    std::int32_t mParagraphStyleID = 0;
};
