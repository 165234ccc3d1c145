/*
 * Builds the fixed table of report formats and gives all of them one font. The constructor fills
 * the table from constants, and SetFontName is the one route by which the font changes later, also
 * when Read brings in a stored name.
 */
#include "model/reports/prefs/SVReportElementPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>

namespace {

struct DefaultElement {
    int id;
    std::int32_t size;
    std::int32_t style;
    int alignment; // -1: the default paragraph's
};

// Each row is id, size, style and alignment. Row 1 sets alignment 1 itself, while row 7 has no
// style and, with -1, keeps the paragraph's own alignment. The ids must agree with the constants
// in the class, which GetElement searches by.
constexpr DefaultElement kDefaults[] = {
    {1, 18, SVFontSpec::kBold | SVFontSpec::kUnderline | SVFontSpec::kAllCaps, 1},
    {2, 14, SVFontSpec::kBold | SVFontSpec::kItalic | SVFontSpec::kAllCaps, -1},
    {3, 12, SVFontSpec::kBold | SVFontSpec::kUnderline, -1},
    {4, 12, SVFontSpec::kBold, -1},
    {5, 12, SVFontSpec::kBold | SVFontSpec::kAllCaps, -1},
    {6, 12, SVFontSpec::kAllCaps, -1},
    {7, 12, 0, -1},
    {8, 10, SVFontSpec::kBold | SVFontSpec::kAllCaps, 0},
    {9, 10, SVFontSpec::kBold | SVFontSpec::kAllCaps, 2},
};

// The report paragraph: 1 inch to 7.5 inches, measured once.
const SVParagraphSpec& ReportParagraph() {
    static const SVParagraphSpec spec = [] {
        SVParagraphSpec paragraph;
        paragraph.SetLeftIndent(SVMeasurement::GetRoundedPoints(1.0));
        paragraph.SetRightIndent(SVMeasurement::GetRoundedPoints(7.5));
        return paragraph;
    }();
    return spec;
}

} // namespace

// The table is filled in the body because it is declared before the font name; in the initialiser
// list it would be built before the name exists.
SVReportElementPrefs::SVReportElementPrefs() : mFontName(SVFontSpec::kScriptFontName) {
    mElements.reserve(std::size(kDefaults));
    for (const DefaultElement& entry : kDefaults) {
        SVParagraphDesc paragraph(ReportParagraph());
        if (entry.alignment >= 0)
            paragraph.SetAlignment(entry.alignment);
        const SVFontSpec font(mFontName, entry.size, entry.style, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0,
                              0, "");
        mElements.emplace_back(entry.id, paragraph, font);
    }
}

// Keeps the name and the table in step: each element's font is copied, renamed and put back. An
// unchanged name returns early, as the elements already carry it.
void SVReportElementPrefs::SetFontName(const std::string& name) {
    if (name == mFontName)
        return;
    mFontName = name;
    for (SVReportElement& element : mElements) {
        SVFontSpec font = element.GetFontSpec();
        font.SetName(name);
        element.SetFontSpec(font);
    }
}

SVReportElement SVReportElementPrefs::GetElement(int id) const {
    for (const SVReportElement& element : mElements) {
        if (element.GetKind() == id)
            return element;
    }
    return SVReportElement();
}

// Read into a local first, so that SetFontName sees a difference from the current name and updates
// the elements too.
void SVReportElementPrefs::Read(SVIStream& stream) {
    std::string name;
    stream.ReadString(name);
    SetFontName(name);
}

void SVReportElementPrefs::Write(SVOStream& stream) const { stream.WriteString(mFontName); }
