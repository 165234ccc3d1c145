/*
 * Translates paragraph settings in both directions through the two alignment functions. The
 * directions are not inverses: ToQTextBlockFormat writes the leading as a line distance, while
 * ToSVParagraphSpec reads only a proportional line height and turns it into one of a few spacing
 * values.
 */
#include "platform/convert/SCParagraphConversion.h"

#include "core/text/formats/SVParagraphSpec.h"

namespace sv::platform {

Qt::Alignment ToQtAlignment(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// The mask drops vertical flags, so a combined value such as right and top still gives 2.
int ToSVAlignment(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return 3;
    if (horizontal & Qt::AlignHCenter)
        return 1;
    if (horizontal & Qt::AlignRight)
        return 2;
    return 0;
}

QTextBlockFormat ParagraphFormatForSpec(const SVParagraphSpec& spec) {
    QTextBlockFormat format;
    format.setAlignment(ToQtAlignment(spec.GetAlignment()));
    return format;
}

// The deductions add up: a left indent of 300 becomes 160 with the inset flag and 110 when the
// paragraph is also right aligned. Nothing stops the result at zero, so a small indent gives a
// negative margin.
QTextBlockFormat ToQTextBlockFormat(const SVParagraphSpec& spec, bool inset) {
    int indent = spec.GetLeftIndent();
    if (inset)
        indent -= 140;
    if (spec.GetAlignment() == 2)
        indent -= 50;
    QTextBlockFormat format;
    format.setAlignment(ToQtAlignment(spec.GetAlignment()));
    format.setLeftMargin(indent);
    // Qt counts the text indent from the left margin, so 0 lines the first line up with the rest.
    format.setTextIndent(0); // the first line starts at the same indent
    format.setLineHeight(spec.GetLeading(), QTextBlockFormat::LineDistanceHeight);
    format.setTopMargin(spec.GetSpaceBefore());
    format.setRightMargin(0);
    return format;
}

std::unique_ptr<SVParagraphSpec> ToSVParagraphSpec(const QTextBlockFormat& format, bool rightIndent) {
    auto spec = std::make_unique<SVParagraphSpec>();
    spec->SetAlignment(ToSVAlignment(format.alignment()));
    spec->SetFirstIndent(static_cast<int>(format.textIndent()));
    spec->SetLeftIndent(static_cast<int>(format.leftMargin()));
    if (rightIndent && format.rightMargin() != 0)
        spec->SetRightIndent(static_cast<int>(format.rightMargin()));
    // Qt gives a proportional height in percent, so 150 is a multiple of 1.5. Other height types
    // count as single spacing, since their value is a distance and not a ratio.
    const double multiple = format.lineHeightType() == QTextBlockFormat::ProportionalHeight
                                ? format.lineHeight() / 100.0
                                : 1.0;
    // Each band includes its upper limit: 1.2 and 1.5 both give 0x18000, and 1.6 gives 0x20000. A
    // multiple up to 1 or above 3 leaves 0.
    int spacing = 0;
    if (multiple > 1 && multiple <= 1.5)
        spacing = 0x18000;
    else if (multiple > 1.5 && multiple <= 2)
        spacing = 0x20000;
    else if (multiple > 2 && multiple <= 3)
        spacing = 0x30000;
    spec->SetSpacing(spacing);
    spec->SetSpaceBefore(static_cast<int>(format.topMargin()));
    return spec;
}

} // namespace sv::platform
