#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/colors/SVColor.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <string>

class SVFontDesc;
class SVGalleyText;

// One style run of a walk (SVStyleWalker): a stretch of one character format, its range clipped
// to the walked range, with a copy of the format as it was when the walk reached it.
class SVStyleRun {
public:
    SVStyleRun(SVGalleyText& text, const SVGenericRange<int>& range, const style_info& format, std::string fontName);

    // {start, end clipped to the walked range, flag}.
    const SVGenericRange<int>& GetRange() const { return mRange; }
    int GetStart() const { return mRange.start; }
    int GetLength() const { return mRange.end - mRange.start; }
    // The engine record of the run's embedded object; null for plain text.
    memory_ref GetEmbedRecord() const;
    // The run's UTF-16 units as the text holds them (an embedded object's placeholder units too):
    // for a run without an object, the characters SVGalleyText::ImpGetText16 reads for its range
    // with no case change, hidden text kept and nothing expanded.
    std::u16string GetUnits() const;

    const std::string& GetFontName() const { return mFontName; }
    // Whole points (12 for a format without a size).
    int GetPointSize() const;
    // Bit k for style slot k set: 0x1 bold, 0x2 italic, 0x4 underline, 0x100 word underline,
    // 0x200 dotted underline, 0x800 strikethrough, among others.
    std::int64_t GetStyleBits() const;
    SVColor GetColor() const;
    SVColor GetBackgroundColor() const;
    // The revision set of the run (0: unrevised).
    std::uint16_t GetUserField() const;
    std::int16_t GetAdornmentStyle() const;
    // The tag number (0: untagged).
    std::uint16_t GetTagValue() const;
    // Changes the tag number over the run's range, and nothing else of its format.
    void SetTagValue(std::uint16_t tag);
    // The number of the writer who inserted the run as a tracked change (0: none).
    std::int16_t GetChangeKind() const;
    // The number of the writer who deleted the run as a tracked change (0: none).
    std::int16_t GetRevisionNumber() const;
    std::int64_t GetTrackedAdditionTime() const { return mFormat.tracked_addition_timestamp; }
    std::int64_t GetTrackedDeletionTime() const { return mFormat.tracked_deletion_timestamp; }

    const style_info& GetFormat() const { return mFormat; }
    // The run's format as a font description, as SVGalleyText::GetFontDesc gives it for the run's
    // range: every field common, the font's name.
    SVFontDesc GetFontDesc() const;

private:
    SVGalleyText* mText;
    SVGenericRange<int> mRange;
    style_info mFormat;
    std::string mFontName;
};

// Whether two tracked runs can be taken as one change: their formats agree in everything but
// their tracked-change times, and each pair of times lies less than 60 seconds apart.
bool CanMergeTrackedRuns(const style_info& a, const style_info& b);
