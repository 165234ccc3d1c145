#pragma once

#include "model/dialogs/text/SVStyledText.h"

#include <string_view>

// The light markdown of the writing assistant's messages: triple-quoted spans dropped, bare web
// addresses linked, bold spans between double asterisks, and "[label](address)" links. Every link
// opens over http or https only; a markdown link to any other address stays plain text.
namespace sv::text {

struct SVMarkdownSizes {
    double base = 13;   // the point size of the caller's base font
    double system = 13; // the system font's size, for a bold span over text without a font
};

// The text rendered, in this order: every `"""…"""` span on one line removed; the base
// attributes throughout; bare addresses linked (AddDetectedLinks); every `**…**` replaced by its
// content in the bold system font at the point size of the font where the content starts (a
// `*…*` span stays as it is); markdown links replaced (ReplaceMarkdownLinks).
SVStyledText RenderMarkdown(std::u16string_view text, const SVMarkdownSizes& sizes);

// The same text with a link over every bare address ("http://", "https://" or "www.", any case,
// up to a space, a quote or a dot that ends it); other attributes kept. "www." opens over https.
SVStyledText AddDetectedLinks(const SVStyledText& text);

// The same text with every "[label](http…)" whose address is a web address replaced by the
// label carrying only that link; the others stay unchanged.
SVStyledText ReplaceMarkdownLinks(const SVStyledText& text);

} // namespace sv::text
