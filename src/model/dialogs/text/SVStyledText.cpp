/*
 * Keeps a text and its attribute runs in step. Both grow only through Append, which makes the runs
 * sorted, gapless and merged where equal; the binary search in RunAt and the comparison of two
 * texts rely on that.
 */
#include "model/dialogs/text/SVStyledText.h"

#include <algorithm>

namespace sv::text {

namespace {

// The run holding the offset (the runs are sorted by start and cover the text).
template <typename Runs>
auto RunAt(Runs& runs, int offset) {
    // Finds the first run that starts after the offset; the one before it holds the offset. With
    // runs starting at 0 and 5, offset 5 gives the second.
    auto after = std::upper_bound(runs.begin(), runs.end(), offset,
                                  [](int value, const SVStyledText::Run& run) { return value < run.start; });
    return after == runs.begin() ? runs.end() : after - 1;
}

} // namespace

SVStyledText::SVStyledText(std::u16string text, const SVTextAttributes& attributes) {
    Append(text, attributes);
}

SVTextAttributes SVStyledText::AttributesAt(int offset) const {
    // An offset outside the text has no run to dereference, so it is answered before the search.
    if (offset < 0 || offset >= static_cast<int>(mText.size()))
        return {};
    return RunAt(mRuns, offset)->attributes;
}

void SVStyledText::Append(std::u16string_view text, const SVTextAttributes& attributes) {
    if (text.empty())
        return;
    const int start = static_cast<int>(mText.size());
    mText.append(text);
    const int length = static_cast<int>(text.size());
    if (!mRuns.empty() && mRuns.back().attributes == attributes)
        mRuns.back().length += length;
    else
        mRuns.push_back({start, length, attributes});
}

// The source must be another object, since Append would invalidate the view and the run iterator
// taken from it.
void SVStyledText::AppendPart(const SVStyledText& source, int start, int end) {
    start = std::max(start, 0);
    end = std::min(end, static_cast<int>(source.mText.size()));
    if (start >= end)
        return;
    const std::u16string_view text(source.mText);
    for (auto run = RunAt(source.mRuns, start); run != source.mRuns.end() && run->start < end; ++run) {
        // The first and last runs may reach beyond the part, so each is trimmed to it.
        const int from = std::max(run->start, start);
        const int to = std::min(run->start + run->length, end);
        Append(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), run->attributes);
    }
}

} // namespace sv::text
