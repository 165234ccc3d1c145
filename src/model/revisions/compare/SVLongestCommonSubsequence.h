#pragma once

#include "model/revisions/compare/SVSequenceElement.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sv::compare {

// One row of the threshold table: its positive entries only, by rising column; a entry (k, g)
// says that a common subsequence of the row's length can end with A_k at B position g, and that
// none of that length within A_1..A_(k-1) ends that early. Values fall from left to right.
struct SVThresholdEntry {
    std::size_t column;
    std::size_t value;
};
using SVThresholdRow = std::vector<SVThresholdEntry>;

// The threshold rows of A (n elements) against B (m elements), rows 1..L (row 0, all zero, left
// out). Each text is numbered once, in B's order of first occurrence; A's texts are looked up
// once; each level scans A from the column after the first entry of the level below, and the
// occurrence cursors only move down within a level.
template <class Element>
std::vector<SVThresholdRow> BuildThresholdRows(const SVSequence<Element>& a, const SVSequence<Element>& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // Numbers 1..K by first occurrence in B; occurrence lists [0, q1 < q2 < ...]; list 0 = [0, 0]
    // stands for every text of A that B lacks.
    std::unordered_map<std::string_view, std::size_t> numbers;
    numbers.reserve(m);
    std::vector<std::vector<std::size_t>> occurrences(1, std::vector<std::size_t>{0, 0});
    for (std::size_t q = 1; q <= m; ++q) {
        const auto [it, added] = numbers.try_emplace(b[q - 1].GetText(), occurrences.size());
        if (added)
            occurrences.push_back(std::vector<std::size_t>{0});
        occurrences[it->second].push_back(q);
    }
    std::vector<std::size_t> numberOfA(n + 1, 0);
    for (std::size_t k = 1; k <= n; ++k) {
        const auto it = numbers.find(a[k - 1].GetText());
        numberOfA[k] = it == numbers.end() ? 0 : it->second;
    }

    std::vector<SVThresholdRow> rows;
    std::vector<std::size_t> cursor(occurrences.size());
    std::size_t i = 0;
    while (i + 1 <= n) {
        cursor[0] = 1;
        for (std::size_t t = 1; t < occurrences.size(); ++t)
            cursor[t] = occurrences[t].size() - 1;
        const SVThresholdRow* below = rows.empty() ? nullptr : &rows.back();
        std::size_t next = 0; // the next entry of the row below not yet passed
        std::size_t c = 0;
        if (below && !below->empty() && below->front().column == i) {
            c = below->front().value;
            next = 1;
        }
        std::size_t d = m + 1;
        SVThresholdRow row;
        for (std::size_t k = i + 1; k <= n; ++k) {
            const std::size_t t = numberOfA[k];
            const std::vector<std::size_t>& s = occurrences[t];
            std::size_t l = cursor[t];
            while (s[l - 1] > c)
                --l;
            cursor[t] = l;
            const std::size_t g = s[l];
            if (g < d && g > c) {
                row.push_back({k, g});
                d = g;
            }
            if (below && next < below->size() && (*below)[next].column == k) {
                c = (*below)[next].value;
                ++next;
            }
        }
        if (row.empty())
            break;
        i = row.front().column;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Fills c (at the front) with a longest common subsequence of a and b, copies of a's elements in
// a's order. Among several, the one taken ends with the rightmost column of the top row and takes
// each earlier element at the rightmost column of the row below left of the one taken before.
// Always true; c stays empty when no element of a equals one of b.
template <class Element>
bool LongestCommonSubsequence(const SVSequence<Element>& a, const SVSequence<Element>& b, SVSequence<Element>& c)
{
    const std::vector<SVThresholdRow> rows = BuildThresholdRows(a, b);
    std::size_t limit = a.size();
    for (std::size_t level = rows.size(); level > 0; --level) {
        const SVThresholdRow& row = rows[level - 1];
        std::size_t index = row.size();
        while (index > 0 && row[index - 1].column > limit)
            --index;
        if (index == 0)
            break;
        const std::size_t column = row[index - 1].column;
        c.push_front(a[column - 1]);
        limit = column - 1;
    }
    return true;
}

} // namespace sv::compare
