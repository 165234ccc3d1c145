#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/reports/SVReportElement.h"

#include <string>
#include <vector>

// The nine formats a report writes in (1 title, 2 section headings, 3 sub-headings, 4 and 6 the
// cast report's first heading line and rows, 5 names and labels, 7 body text, 8 page header,
// 9 page footer), all in one font. Only the font name is stored; the table itself is always
// the default one with the stored font applied.
class SVReportElementPrefs : public SVStreamObject {
public:
    static constexpr int kTitle = 1;
    static constexpr int kHeading = 2;
    static constexpr int kSubHeading = 3;
    static constexpr int kCastHeading = 4;
    static constexpr int kName = 5;
    static constexpr int kCastRow = 6;
    static constexpr int kBody = 7;
    static constexpr int kPageHeader = 8;
    static constexpr int kPageFooter = 9;

    // The nine default elements in "Courier Scrivora".
    SVReportElementPrefs();

    const std::string& GetFontName() const { return mFontName; }
    // Gives every element the font name (nothing else of their formats changes).
    void SetFontName(const std::string& name);
    // A copy of the element of the id; an element of kind 0 with the defaults when none has it.
    SVReportElement GetElement(int id) const;
    const std::vector<SVReportElement>& GetElements() const { return mElements; }

    // The font name as a string; an empty or absent stored name applies the empty name.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    std::vector<SVReportElement> mElements;
    std::string mFontName;
};
