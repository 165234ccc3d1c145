/*
 * Implements the one-run fallback, whose end comes from runs.GetLength() because text.size()
 * counts UTF-8 bytes, not UTF-16 units.
 */
#include "core/text/languages/SVScriptFontDetector.h"

SVAttributedString SVScriptFontDetector::GetFontRuns(const std::string& text, std::uint32_t classMask) const {
    SVAttributedString runs(text);
    const SVFontDesc font = GetFirstRunFont(text, classMask);
    if (font.IsFontValid() && !text.empty())
        runs.AddRun(SVAttributeRun{SVGenericRange<int>(0, runs.GetLength()), font});
    return runs;
}
