#pragma once

// The reads a save makes of a script text, each by the road it took before its one-pass form:
// for tests that compare the two roads over whole scripts and the hand-written fixtures.

#include "core/geometry/SVGenericRange.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVParagraphFormats.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>

namespace save_roads {

// Every value and flag of a paragraph format, the sheet's three parts and the identifier
// included.
inline std::string DescFields(const SVParagraphDesc& desc)
{
    const SVStyleSheetID sheet = desc.GetStyleSheetID();
    std::string fields;
    for (const long long value :
         {0LL + sheet.GetStyleID(), 0LL + sheet.GetParagraphStyleID(), 0LL + sheet.IsConsistent(),
          0LL + desc.IsStyleSheetIDValid(), 0LL + desc.GetFirstIndent(), 0LL + desc.IsFirstIndentValid(),
          0LL + desc.GetLeftIndent(), 0LL + desc.IsLeftIndentValid(), 0LL + desc.GetRightIndent(),
          0LL + desc.IsRightIndentValid(), 0LL + desc.GetSpaceBefore(), 0LL + desc.IsSpaceBeforeValid(),
          0LL + desc.GetSpacing(), 0LL + desc.IsSpacingValid(), 0LL + desc.GetLeading(), 0LL + desc.IsLeadingValid(),
          0LL + desc.GetNewPage(), 0LL + desc.IsPageBreakValid(), 0LL + desc.GetAlignment(),
          0LL + desc.IsAlignmentValid(), 0LL + desc.GetOutlineLevel(), 0LL + desc.IsOutlineLevelValid(),
          0LL + desc.GetCanHide(), 0LL + desc.IsCanHideValid(), 0LL + desc.IsIdentifierValid()})
        fields += std::to_string(value) + ",";
    return fields + desc.GetIdentifier().ToString();
}

inline std::string SheetFields(const SVStyleSheetID& sheet)
{
    return std::to_string(sheet.GetStyleID()) + "," + std::to_string(sheet.GetParagraphStyleID()) + "," +
           std::to_string(sheet.IsConsistent());
}

// ReadParagraphFormats(start, end) against the three reads it stands for.
inline void ExpectFormatsOfTheThreeReads(const SVGalleyText& text, int start, int end)
{
    const SVParagraphFormats formats = text.ReadParagraphFormats(start, end);
    EXPECT_EQ(DescFields(formats.desc), DescFields(text.GetParagraphDesc(SVRangeSpec(start, end))))
        << "[" << start << ", " << end << ")";
    EXPECT_EQ(SheetFields(formats.sheet), SheetFields(text.GetStyleSheetID(SVRangeSpec(start)))) << start;
    EXPECT_EQ(formats.spaceBeforeLines, text.GetSpacingInLines(SVPositionSpec(start))) << start;
}

// The lines' heights summed line by line through the text's line ranges, as a scene's length
// summed them before the one-pass walk.
inline int LineByLineHeights(const SVGenericRange<int>& range, const SVSPText& text)
{
    if (range.end < range.start)
        return 0;
    const int size = text.GetTextSize();
    int sum = 0;
    int at = range.start;
    for (;;) {
        sum += text.GetLineHeight(SVPositionSpec(at));
        if (at >= size)
            break;
        const SVGenericRange<int> line = text.GetRange(SVLineRangeSpec(SVRangeSpec(at)));
        int next = line.end;
        if (next < size) {
            const char16_t mark = text.GetCharacterAt(next);
            if (mark == u'\r' || mark == u'\n')
                ++next;
        }
        if (next <= at || next >= range.end)
            break;
        at = next;
    }
    return sum;
}

} // namespace save_roads
