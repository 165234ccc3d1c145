#pragma once

#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"

#include <cstdint>

// The format of one kind of report text (title, heading, body, page header…): a kind, a
// paragraph format with a validity flag per field, a character format and a hanging indent in
// points. A plain value, copied freely and never stored: of the report formats only the common
// font name is kept in the preferences.
class SVReportElement {
public:
    // Kind 0 is no kind: the given formats are ignored and the defaults stay (the application's
    // default font at 12 points, no style, black on white; no paragraph field defined). Any other
    // kind takes both formats whole, the background forced to white.
    explicit SVReportElement(std::int32_t kind = 0, const SVParagraphDesc& paragraph = SVParagraphDesc(),
                             const SVFontSpec& font = DefaultFont(), std::int32_t hangingIndent = 0);
    virtual ~SVReportElement() = default;
    SVReportElement(const SVReportElement&) = default;
    SVReportElement& operator=(const SVReportElement&) = default;

    // The application's default font name, 12 points, no style bits, black on white.
    static SVFontSpec DefaultFont();

    std::int32_t GetKind() const { return mKind; }
    bool IsDefined() const { return mKind != 0; }

    SVParagraphDesc GetParagraphDesc() const { return mParagraph; }
    // Takes every field the description defines (alignment, indents, new page, space before,
    // leading, spacing, style sheet); the other fields keep their values.
    void ApplyParagraphDesc(const SVParagraphDesc& desc);

    SVFontSpec GetFontSpec() const { return mFont; }
    // Unlike the constructor, keeps the given background colour.
    void SetFontSpec(const SVFontSpec& font);

    // Points by which the first line hangs left of the others (0: none).
    std::int32_t GetHangingIndent() const { return mHangingIndent; }
    void SetHangingIndent(std::int32_t points) { mHangingIndent = points; }

    bool operator==(const SVReportElement& other) const;
    bool operator!=(const SVReportElement& other) const { return !(*this == other); }

private:
    std::int32_t mKind;
    SVParagraphDesc mParagraph;
    SVFontSpec mFont;
    std::int32_t mHangingIndent = 0;
};
