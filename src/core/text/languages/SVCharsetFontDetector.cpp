/*
 * Answers font questions about a text from the groups of SVCharsetDetector. GetFirstRunFont
 * decodes one code point and looks it up directly, whereas GetFontRuns runs the full detection and
 * keeps the runs that name a font. Both take the prepared groups when the mask is -3 and otherwise
 * choose the groups anew.
 */
#include "core/text/languages/SVCharsetFontDetector.h"

#include "core/text/languages/SVCharsetDetector.h"

#include <unicode/utf8.h>

#include <memory>
#include <utility>

namespace {

// The unsigned mask ~2 becomes -3 here, which is how it compares equal to kAllButArial.
std::int32_t Mask(std::uint32_t classMask) { return static_cast<std::int32_t>(classMask); }

} // namespace

SVFontDesc SVCharsetFontDetector::GetFirstRunFont(const std::string& text, std::uint32_t classMask) const {
    SVFontDesc desc;
    if (text.empty())
        return desc;
    // The first run takes the group of the first character when that character decides a run;
    // anything else leaves it without a font.
    UChar32 codePoint = 0;
    std::int32_t offset = 0;
    U8_NEXT(text.data(), offset, static_cast<std::int32_t>(text.size()), codePoint);
    // U8_NEXT gives a negative value for ill-formed UTF-8; U+FFFD lies in no group, so desc then
    // stays without a font.
    if (codePoint < 0)
        codePoint = 0xFFFD;
    const auto decide = [&](const SVCharsetGroupMap& groups) {
        const SVCharsetGroup* group = SVCharsetDetector::GroupOf(static_cast<char32_t>(codePoint), groups);
        if (group && SVCharsetDetector::Counts(static_cast<char32_t>(codePoint), group))
            desc.SetName(group->font);
    };
    if (Mask(classMask) == SVCharsetDetector::kAllButArial)
        decide(SVCharsetDetector::PreparedGroups());
    else
        decide(SVCharsetDetector::GroupsOf(Mask(classMask)));
    return desc;
}

SVAttributedString SVCharsetFontDetector::GetFontRuns(const std::string& text, std::uint32_t classMask) const {
    // The detector is a named object because the loop below walks runs that belong to its result.
    const SVCharsetDetector detector = Mask(classMask) == SVCharsetDetector::kAllButArial
                                           ? SVCharsetDetector(text, SVCharsetDetector::PreparedGroups())
                                           : SVCharsetDetector(text, Mask(classMask));
    std::vector<SVAttributeRun> runs;
    for (const SVAttributeRun& run : detector.GetAttributedString().GetRuns()) {
        if (run.desc.IsFontValid())
            runs.push_back(run);
    }
    return SVAttributedString(text, std::move(runs));
}

void SVCharsetFontDetector::Install() {
    if (!SVScriptFontDetector::GetInstance())
        SVScriptFontDetector::GetInstance(std::make_unique<SVCharsetFontDetector>());
}
