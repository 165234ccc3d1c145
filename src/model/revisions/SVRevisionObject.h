#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One revision set: a label (the name), the mark drawn in the margin beside revised lines, the
// colour and text styles of revised text, the colour of its printed revision pages and whether
// it is a full draft (a new baseline) rather than revised pages. Its ID is stamped on revised
// text as the character format's custom style, which the text engine keeps in 16 bits: a
// manager's IDs are unique and lie in 1..kMaxID.
//
// The measured size and bounds of the mark are a cache for the margin drawing: changing the mark
// or the text's scale makes them stale.
//
// Stream form: name, colour ("Red", "Green", "Blue"), ID, style, mark. The page colour and the
// full-draft flag travel in the document format only. Stored data is untrusted: an ID outside
// 1..kMaxID, a negative length or a value cut short raises "Corrupted file" and the set keeps
// what it held.
class SVRevisionObject : public SVNameObject {
public:
    static constexpr int kMaxID = 65535;

    using PageColor = std::pair<std::string, SVColor>;

    SVRevisionObject();
    SVRevisionObject(const SVRevisionObject&) = default;
    SVRevisionObject& operator=(const SVRevisionObject&) = default;
    ~SVRevisionObject() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The set a manager makes when it needs an active set and has none: "Red", mark "*", page
    // colour White, colour (60395, 25186, 31611), ID 1, no styles, not a full draft.
    static SVRevisionObject MakeDefault();

    const std::string& GetMark() const { return mMark; }
    void SetMark(std::string mark);
    const SVColor& GetPageColor() const { return mPageColor; }
    // Takes only a colour equal (alpha too) to one of the page colours; any other leaves the
    // page colour as it is.
    void SetPageColor(const SVColor& color);
    // The no-colour value: revised text keeps its normal colour.
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }
    std::int32_t GetID() const { return mID; }
    void SetID(std::int32_t id) { mID = id; }
    // Text-engine style bits turned on for revised text.
    std::int32_t GetStyle() const { return mStyle; }
    void SetStyle(std::int32_t style) { mStyle = style; }
    bool IsFullRevision() const { return mFullRevision; }
    void SetFullRevision(bool full) { mFullRevision = full; }

    const SVGenericDimension<int>& GetMarkSize() const { return mMarkSize; }
    void SetMarkSize(const SVGenericDimension<int>& size);
    const SVGenericRect<int>& GetMarkBounds() const { return mMarkBounds; }
    void SetMarkBounds(const SVGenericRect<int>& bounds);
    bool AreMarkMetricsStale() const { return mMarkSizeStale || mMarkBoundsStale; }
    void InvalidateMarkMetrics();

    // The ten page colours of revision pages, by name, White first.
    static const std::vector<PageColor>& GetPageColors();
    static bool IsPageColor(const SVColor& color);
    // The first equal entry; 0 when none is equal.
    static int GetPageColorIndex(const SVColor& color);
    // Entry 0's colour for an index outside the table.
    static SVColor GetPageColorAt(int index);

    // Trims tabs, carriage returns and blanks from both ends of the label; an empty result is
    // refused with an alert ("Please enter a label.") and false.
    static bool ValidateLabel(std::string& label);

    // Whether an ID can stand on revised text.
    static bool IsValidID(std::int64_t id) { return id >= 1 && id <= kMaxID; }

private:
    std::string mMark = "*";
    SVColor mPageColor;
    SVColor mColor = SVColor::NoColor();
    std::int32_t mID = 0;
    std::int32_t mStyle = 0;
    bool mFullRevision = false;
    SVGenericDimension<int> mMarkSize;
    SVGenericRect<int> mMarkBounds;
    bool mMarkSizeStale = true;
    bool mMarkBoundsStale = true;
};
