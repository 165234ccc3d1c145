/*
 * Edits and flattens character formats kept as a list of ranges beside a string. SetFormat cuts
 * the existing ranges around the new one and sorts the list by start, while ReplaceText changes
 * the string and then shifts or resizes the ranges by the difference in length. Segments only
 * reads that state and turns ranges that may overlap or leave gaps into consecutive pieces.
 */
#include "platform/convert/SCFormattedText.h"

#include <algorithm>
#include <set>

// With ten characters under one range {0, 10}, setting {3, 4} leaves {0, 3} and {7, 3} in the old
// format with the new {3, 4} between them. A length of zero after clamping adds no range.
void SCFormattedText::SetFormat(int start, int length, const QTextCharFormat& format) {
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    // The start has to be clamped first: it bounds the length, and a start past the text would
    // make the upper limit negative, which std::clamp does not allow.
    length = std::clamp(length, 0, static_cast<int>(text.size()) - start);
    const int end = start + length;
    QList<QTextLayout::FormatRange> kept;
    for (const QTextLayout::FormatRange& range : formats) {
        const int rangeEnd = range.start + range.length;
        if (rangeEnd <= start || range.start >= end) {
            kept.push_back(range);
            continue;
        }
        // Both tests can hold for the same range, which then leaves a piece on either side.
        if (range.start < start)
            kept.push_back({range.start, start - range.start, range.format});
        if (rangeEnd > end)
            kept.push_back({end, rangeEnd - end, range.format});
    }
    if (length > 0)
        kept.push_back({start, length, format});
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    formats = std::move(kept);
}

// A range {2, 5} over ten characters gives the cuts 0, 2, 7 and 10, so three segments. An empty
// text has the single cut 0 and gives none.
QList<QTextLayout::FormatRange> SCFormattedText::Segments() const {
    const int size = static_cast<int>(text.size());
    std::set<int> cuts{0, size};
    for (const QTextLayout::FormatRange& range : formats) {
        cuts.insert(std::clamp(range.start, 0, size));
        cuts.insert(std::clamp(range.start + range.length, 0, size));
    }
    QList<QTextLayout::FormatRange> segments;
    for (auto it = cuts.begin(); it != cuts.end() && std::next(it) != cuts.end(); ++it) {
        const int from = *it, to = *std::next(it);
        QTextCharFormat merged;
        // Every range end inside the text is a cut, so a range covers a segment whole or not at
        // all. The list order decides which range wins a merge.
        for (const QTextLayout::FormatRange& range : formats)
            if (range.start <= from && range.start + range.length >= to)
                merged.merge(range.format);
        segments.push_back({from, to - from, merged});
    }
    return segments;
}

void SCFormattedText::ReplaceText(int start, int length, const QString& replacement) {
    text.replace(start, length, replacement);
    // Replacing two characters at 3 by five gives a delta of 3: a range starting at 5 moves to 8,
    // and {0, 10} around the spot grows to {0, 13}. A range ending at or before the start stays as
    // it is.
    const int delta = static_cast<int>(replacement.size()) - length;
    for (QTextLayout::FormatRange& range : formats) {
        if (range.start >= start + length && length > 0)
            range.start += delta;
        else if (range.start + range.length > start)
            range.length = std::max(0, range.length + delta);
    }
}
