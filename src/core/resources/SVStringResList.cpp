/*
 * Turns a text file into a set name and a list of entries. The constructor reads line by line and
 * hands each line to AddLine, which sorts it by its first two characters and resolves escapes in
 * entries only.
 */
#include "core/resources/SVStringResList.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVFileStreamIMP.h"
#include "core/streams/text/SVITextStream.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

SVStringResList::SVStringResList(const SVFile& file) {
    SVFileStream stream(file, SVFileStream::kRead);
    if (stream.GetOpenError() != 0)
        throw SVFileException(stream.GetOpenError());
    SVFileStreamIMP storage(&stream);
    SVITextStream text(&storage);
    for (bool first = true; text.GetPosition() < text.GetSize(); first = false) {
        std::string line = text.ReadLine();
        // Editors may put a byte-order mark before the first line; it is no part of the text.
        if (first && std::string_view(line).substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.erase(0, kByteOrderMark.size());
        AddLine(line);
    }
}

// The tests see the raw line, before escapes are resolved. A line holding just \q therefore
// becomes an empty entry and still takes an index.
void SVStringResList::AddLine(std::string_view line) {
    if (line.empty() || line.substr(0, 2) == "//")
        return;
    if (line.substr(0, 2) == "##")
        mSetName = std::string(line.substr(2));
    else
        mEntries.push_back(sv::UnescapeResourceString(line));
}

namespace sv {

std::string UnescapeResourceString(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != '\\') {
            out += entry[i];
            continue;
        }
        // Steps onto the character after the backslash, so the pair is consumed together: in \\n
        // the second backslash is used up and the n stays a plain letter.
        if (++i == entry.size())
            break;
        switch (entry[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: break;
        }
    }
    return out;
}

} // namespace sv
