/*
 * Turns light markdown into styled text in passes, each working on the result of the one before. A
 * pass searches the plain characters, and Rebuild copies the stretches between matches with their
 * attributes and splices in the replacements. Match offsets hold only for the text that was
 * searched, so each pass has to search again.
 */
#include "model/dialogs/text/SVMarkdownText.h"

#include "model/dialogs/text/SVTextMatches.h"
#include "model/dialogs/text/SVWebAddress.h"

#include <optional>

namespace sv::text {

namespace {

constexpr std::u16string_view kTripleQuoted = uR"re("""(.*?)""")re";
// The double asterisk is tried first, so groups[0] to groups[2] belong to a bold span and
// groups[3] to groups[5] to a single-asterisk one. The second alternative is matched only to be
// kept as it stands.
constexpr std::u16string_view kBold = uR"re((\*\*)(.*?)(\*\*)|(\*)(.*?)(\*))re";
constexpr std::u16string_view kAddress = uR"re((https?://[^\s".]+(?:\.[^\s".]+)*|www\.[^\s".]+(?:\.[^\s".]+)*))re";
constexpr std::u16string_view kMarkdownLink = uR"re(\[([^\[]+)\]\((http[^\)]+)\))re";

std::u16string_view Part(std::u16string_view text, SVTextMatch::Span span) {
    return text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.Length()));
}

// Each match either replaced by what the function answers or, when it answers nothing, kept.
// Matches do not overlap and come in order, so one pass from the start does what replacing them
// from the last to the first does.
template <typename Replace>
SVStyledText Rebuild(const SVStyledText& text, const std::vector<SVTextMatch>& matches, Replace replace) {
    SVStyledText result;
    // Everything before this offset is already in the result. For "a **b** c" the match is 2 to 7:
    // "a " is copied, "b" put in, and copying resumes at 7.
    int copied = 0;
    for (const SVTextMatch& match : matches) {
        std::optional<SVStyledText> replacement = replace(match);
        // The offset stays where it is, so the kept match is copied along with the text before the
        // next replacement or the end.
        if (!replacement)
            continue;
        result.AppendPart(text, copied, match.whole.start);
        result.AppendPart(*replacement, 0, static_cast<int>(replacement->GetText().size()));
        copied = match.whole.end;
    }
    result.AppendPart(text, copied, static_cast<int>(text.GetText().size()));
    return result;
}

} // namespace

SVStyledText AddDetectedLinks(const SVStyledText& text) {
    const std::u16string_view characters(text.GetText());
    return Rebuild(text, FindMatches(kAddress, characters, true), [&](const SVTextMatch& match) -> std::optional<SVStyledText> {
        const std::optional<std::string> address = ParseWebAddress(Part(characters, match.whole));
        if (!address)
            return std::nullopt;
        SVStyledText linked;
        linked.AppendPart(text, match.whole.start, match.whole.end);
        SVStyledText result;
        // Going run by run keeps the base and bold attributes where they change inside the
        // address; only the link is overwritten.
        for (const SVStyledText::Run& run : linked.GetRuns()) {
            SVTextAttributes attributes = run.attributes;
            attributes.link = *address;
            result.Append(std::u16string_view(linked.GetText()).substr(static_cast<std::size_t>(run.start),
                                                                       static_cast<std::size_t>(run.length)),
                          attributes);
        }
        return result;
    });
}

SVStyledText ReplaceMarkdownLinks(const SVStyledText& text) {
    const std::u16string_view characters(text.GetText());
    return Rebuild(text, FindMatches(kMarkdownLink, characters), [&](const SVTextMatch& match) -> std::optional<SVStyledText> {
        // Groups count from 0 here: the label is the pattern's group 1, the address its group 2.
        const SVTextMatch::Span label = match.groups[0];
        const SVTextMatch::Span target = match.groups[1];
        const std::u16string_view address = Part(characters, target);
        // The pattern asks for "http" only: "httpx:" and the like are no web address.
        const std::optional<std::string> parsed = ParseWebAddress(address);
        if (!parsed)
            return std::nullopt;
        SVTextAttributes attributes;
        attributes.link = *parsed;
        return SVStyledText(std::u16string(Part(characters, label)), attributes);
    });
}

SVStyledText RenderMarkdown(std::u16string_view text, const SVMarkdownSizes& sizes) {
    std::u16string unquoted;
    std::size_t kept = 0;
    for (const SVTextMatch& match : FindMatches(kTripleQuoted, text)) {
        unquoted.append(text.substr(kept, static_cast<std::size_t>(match.whole.start) - kept));
        kept = static_cast<std::size_t>(match.whole.end);
    }
    unquoted.append(text.substr(kept));

    SVTextAttributes base;
    base.base = true;
    const SVStyledText linked = AddDetectedLinks(SVStyledText(std::move(unquoted), base));

    const std::u16string_view characters(linked.GetText());
    const SVStyledText bold = Rebuild(linked, FindMatches(kBold, characters), [&](const SVTextMatch& match) -> std::optional<SVStyledText> {
        if (!match.groups[0].Matched())
            return std::nullopt;
        const SVTextMatch::Span content = match.groups[1];
        // The closing asterisks follow the content, so this offset lies inside the text even when
        // the content is empty.
        const SVTextAttributes there = linked.AttributesAt(content.start);
        SVTextAttributes attributes;
        attributes.boldPointSize = there.boldPointSize ? *there.boldPointSize : there.base ? sizes.base : sizes.system;
        return SVStyledText(std::u16string(Part(characters, content)), attributes);
    });
    return ReplaceMarkdownLinks(bold);
}

} // namespace sv::text
