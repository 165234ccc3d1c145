/*
 * Looks up the report texts and fills printf-style formats, so that a format from a string table
 * reaches snprintf only after it has been checked. Parse splits a format into literals and
 * conversions, FormatFits compares these with the arguments, and FillFormat prints one conversion
 * at a time into a fixed buffer. FormatText ties them together: it tries the table's text first
 * and falls back to the built-in one.
 */
#include "model/reports/SVReportTexts.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/reports/SVReportFactory.h"

#include <cstdio>
#include <optional>

namespace sv::reports {

namespace {

constexpr std::size_t kFormatBufferSize = 1000;

struct Conversion {
    std::string spec; // "%-5d"
    char kind = 0;    // 's' or 'd'; 0 for "%%"
};

// The pieces of the format: literal text and conversions alternating; nullopt for a conversion
// a report format may not hold.
std::optional<std::vector<std::pair<std::string, Conversion>>> Parse(const std::string& format) {
    std::vector<std::pair<std::string, Conversion>> pieces;
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        // Flags, width and precision are skipped in printf's order. A star or a length modifier,
        // as in "%ld", stops the scan and is refused below, since it would make snprintf read an
        // argument of another type or one too many.
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos)
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                ++j;
        }
        if (j >= format.size())
            return std::nullopt;
        const char c = format[j];
        if (c == '%' && j == i + 1) {
            literal += '%';
        } else if (c == 's' || c == 'd' || c == 'i') {
            pieces.emplace_back(std::move(literal), Conversion{format.substr(i, j + 1 - i), c == 's' ? 's' : 'd'});
            literal.clear();
        } else {
            return std::nullopt;
        }
        i = j;
    }
    // The text after the last conversion closes the list even when empty, so n conversions give n
    // + 1 pieces: "Page %d of %d" gives "Page ", " of " and an empty one.
    pieces.emplace_back(std::move(literal), Conversion{});
    return pieces;
}

// At most 999 bytes, cut at the start of a UTF-8 character.
void Cut(std::string& text) {
    if (text.size() < kFormatBufferSize)
        return;
    // text[end] is the first byte dropped; if it continues a character, the cut moves back to
    // where that character starts. A two-byte character at 998 and 999 goes whole and leaves 998
    // bytes.
    std::size_t end = kFormatBufferSize - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

} // namespace

std::string TextOf(const SVStringID& id) {
    const auto& factory = SVReportFactory::GetInstance();
    return factory ? factory->GetString(id) : sv::GetString(id);
}

std::string Text(int index) { return TextOf(SVStringID(sv::strings::kScrivoraSet, index)); }

std::string AdditionalText(int index) { return TextOf(SVStringID(sv::strings::kAdditionalSet, index)); }

bool FormatFits(const std::string& format, const std::vector<FormatArgument>& arguments) {
    const auto pieces = Parse(format);
    if (!pieces || pieces->size() != arguments.size() + 1)
        return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool text = std::holds_alternative<std::string>(arguments[i]);
        if ((*pieces)[i].second.kind != (text ? 's' : 'd'))
            return false;
    }
    return true;
}

std::string FillFormat(const std::string& format, const std::vector<FormatArgument>& arguments) {
    if (!FormatFits(format, arguments))
        return std::string();
    const auto pieces = Parse(format);
    std::string out;
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        out += (*pieces)[i].first;
        if (i == arguments.size())
            break;
        const std::string& spec = (*pieces)[i].second.spec;
        char buffer[kFormatBufferSize];
        int written = 0;
        // The spec was checked above to be one conversion of the argument's kind.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        if (const auto* text = std::get_if<std::string>(&arguments[i]))
            written = std::snprintf(buffer, sizeof buffer, spec.c_str(), text->c_str());
        else
            written = std::snprintf(buffer, sizeof buffer, spec.c_str(), std::get<int>(arguments[i]));
#pragma GCC diagnostic pop
        // snprintf returns the length it wanted, not the length it stored: for a 1500-byte text it
        // returns 1500 while the buffer holds 999, so the count is capped. A negative result, an
        // error, adds nothing.
        if (written > 0)
            out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
        if (out.size() >= kFormatBufferSize)
            break;
    }
    Cut(out);
    return out;
}

std::string FormatText(const SVStringID& id, const char* builtIn, const std::vector<FormatArgument>& arguments) {
    const std::string table = TextOf(id);
    if (FormatFits(table, arguments))
        return FillFormat(table, arguments);
    // The built-in format goes through the same check inside FillFormat, so one that does not fit
    // gives an empty text. It must not be null.
    return FillFormat(builtIn, arguments);
}

} // namespace sv::reports
