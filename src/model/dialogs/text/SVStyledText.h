#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sv::text {

// What a stretch of styled text carries: the caller's base attributes (its font and colour), the
// bold system font at a point size, a web address to open. A stretch may carry none of them.
struct SVTextAttributes {
    bool base = false;
    std::optional<double> boldPointSize;
    std::string link;

    bool operator==(const SVTextAttributes&) const = default;
};

// A UTF-16 text with its attributes in runs that cover it from start to end, neighbours always
// different (an empty text has no run).
class SVStyledText {
public:
    struct Run {
        int start = 0; // UTF-16 offset
        int length = 0;
        SVTextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    SVStyledText() = default;
    // The text carrying one set of attributes throughout.
    SVStyledText(std::u16string text, const SVTextAttributes& attributes);

    const std::u16string& GetText() const { return mText; }
    const std::vector<Run>& GetRuns() const { return mRuns; }
    // The attributes at the UTF-16 offset; none past the end.
    SVTextAttributes AttributesAt(int offset) const;

    // Appends text with its attributes.
    void Append(std::u16string_view text, const SVTextAttributes& attributes);
    // Appends the part [start, end) of another styled text, its attributes kept.
    void AppendPart(const SVStyledText& source, int start, int end);

    bool operator==(const SVStyledText&) const = default;

private:
    std::u16string mText;
    std::vector<Run> mRuns;
};

} // namespace sv::text
