#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVRTText.h"

#include <string>
#include <utility>
#include <vector>

// The generated book of the rich-text benchmarks: chapters of a heading and six body paragraphs
// of several lengths in turn, in DejaVu Serif 12 with bold 16-point centred headings spaced
// before. In page view on Letter paper with the default margins 309 chapters (2,163 paragraphs,
// 432,000 characters) fill 120 pages; 308 and 310 do too, so a layout change of a line or two
// keeps the count.
inline constexpr int kBenchBookChapters120Pages = 309;

inline void FillBenchBookText(SVRTText& text, int chapters = kBenchBookChapters120Pages)
{
    static const char* const kBody[] = {
        "The harbour had been quiet since the storm, and the fishing boats sat high on the shingle with "
        "their nets folded over the gunwales like sleeping birds. Nobody in the village remembered a "
        "winter so long, nor a spring that came so late and so grudgingly.",
        "She walked the length of the sea wall every morning, counting the lamp posts and the gulls, and "
        "every morning the count came out a little different.",
        "\"You will catch your death out there,\" said the postmaster, who said it every day, and every "
        "day she smiled at him and said that death would have to run a good deal faster than it used "
        "to. He laughed, and handed her the letters, and watched her go.",
        "By the end of March the letters had stopped. By the middle of April she had stopped walking the "
        "wall, and the postmaster, who had never once been inside the house on the hill, found himself "
        "climbing the lane with a basket of eggs and no idea at all of what he meant to say.",
    };

    std::string chars;
    std::vector<std::pair<int, int>> headings;
    int length = 0; // UTF-16 units: the generated text is ASCII
    for (int chapter = 0; chapter < chapters; ++chapter) {
        const std::string heading = "Chapter " + std::to_string(chapter + 1) + "\r";
        headings.emplace_back(length, length + static_cast<int>(heading.size()));
        chars += heading;
        length += static_cast<int>(heading.size());
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            const std::string body = std::string(kBody[(chapter + paragraph) % 4]) + "\r";
            chars += body;
            length += static_cast<int>(body.size());
        }
    }
    text.BeginUpdate();
    text.SetText(chars, SVRangeSpec(0, 0), false, false);
    SVFontDesc body = SVFontDesc::OnlyName("DejaVu Serif");
    body.SetSize(12);
    text.SetFontDesc(body, SVRangeSpec(0, text.GetTextSize()), false);
    SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    bold.SetSize(16);
    SVParagraphDesc spaced = SVParagraphDesc::OnlySpaceBefore(18);
    spaced.SetAlignment(1);
    for (const auto& [start, end] : headings) {
        text.SetFontDesc(bold, SVRangeSpec(start, end), false);
        text.SetParagraphDesc(spaced, SVRangeSpec(start, end));
    }
    text.EndUpdate(0);
}
