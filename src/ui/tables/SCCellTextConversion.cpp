/*
 * Carries cell text between the editor's formatted text and the model's attributed string. On the
 * way to the model the text is converted, Devanagari runs found by the charset detector are laid
 * over it, and the font sizes are dropped last. The way back is a plain conversion.
 */
#include "ui/tables/SCCellTextConversion.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/languages/SVCharsetDetector.h"
#include "platform/convert/SCAttributedConversion.h"

#include <vector>

namespace {

constexpr char kCellDevanagariFont[] = "Sans Devanagari Scrivora";

// The run of the text that holds the offset; null when none does.
const SVAttributeRun* CellRunAt(const SVAttributedString& text, int offset)
{
    // Ranges are half-open: a run of 0 to 3 holds offset 2, and offset 3 belongs to the next.
    for (const SVAttributeRun& run : text.GetRuns()) {
        if (run.range.start <= offset && offset < run.range.end)
            return &run;
    }
    return nullptr;
}

} // namespace

SVAttributedString sv::ui::tables::ToEditedCellText(const SCFormattedText& edited)
{
    SVAttributedString text = sv::platform::ToSVAttributedString(edited);
    const SVCharsetDetector detector(text.GetText(), SVCharsetDetector::kAllGroups);
    for (const SVAttributeRun& detected : detector.GetAttributedString().GetRuns()) {
        if (!detected.desc.IsFontValid() || detected.desc.GetName() != kCellDevanagariFont)
            continue;
        // The letters keep the styles they were typed with, in the companion font.
        SVAttributeRun spliced = detected;
        if (const SVAttributeRun* under = CellRunAt(text, detected.range.start)) {
            spliced.desc = under->desc;
            spliced.desc.SetName(kCellDevanagariFont);
        }
        text.ApplyRun(spliced);
    }
    // This comes after the splices, so that a size brought in by a detected run is dropped too.
    std::vector<SVAttributeRun> runs = text.GetRuns();
    for (SVAttributeRun& run : runs)
        run.desc.SetSizeValid(false);
    text.SetRuns(runs);
    return text;
}

SCFormattedText sv::ui::tables::ToEditorText(const SVAttributedString& text)
{
    return sv::platform::ToFormattedText(text, false);
}
