/*
 * Checks the longest common subsequence search, both for the length it finds and for which of
 * several equally long answers it takes. The search is compared with three slower computations
 * written here: a try of every subset for the length, a table filled straight from the definition,
 * and a dense row-by-row form. Results are compared as 1-based positions in the first sequence,
 * because equal letters at different places cannot be told apart by text. Fixed cases pin down the
 * ties, and random short strings from small alphabets then look for disagreements.
 */
#include "model/revisions/compare/SVLongestCommonSubsequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using sv::compare::SVSequence;
using sv::compare::SVSequenceElement;

// An element made of a text; its range start is its 1-based position in its sequence.
class TextElement : public SVSequenceElement {
public:
    TextElement() = default;
    TextElement(const std::string& text, int position)
    {
        SetText(text);
        SetRange({position, position + 1});
    }
};

SVSequence<TextElement> Sequence(const std::string& letters)
{
    SVSequence<TextElement> out;
    // The position is worked out before the element is added, so the first letter gets 0 + 1 = 1.
    for (char letter : letters)
        out.emplace_back(std::string(1, letter), static_cast<int>(out.size()) + 1);
    return out;
}

// The positions in A of the elements the search took.
std::vector<int> Taken(const std::string& a, const std::string& b)
{
    // The start of each returned element is read as a position in A, so the search must hand back
    // A's elements and not their equals from B.
    SVSequence<TextElement> common;
    EXPECT_TRUE(sv::compare::LongestCommonSubsequence(Sequence(a), Sequence(b), common));
    std::vector<int> positions;
    for (const TextElement& element : common)
        positions.push_back(element.GetStart());
    return positions;
}

bool IsSubsequence(const std::string& small, const std::string& big)
{
    // Taking the earliest match for each letter is enough, since it leaves the most text for the
    // rest. For "ab" in "qaqbq", `at` becomes 1 at the "a" and 2 at the "b", which is the full
    // length. An empty `small` is a subsequence of anything.
    std::size_t at = 0;
    for (char letter : big)
        if (at < small.size() && small[at] == letter)
            ++at;
    return at == small.size();
}

// The length of a longest common subsequence by trying every subset of A.
std::size_t BruteForceLength(const std::string& a, const std::string& b)
{
    std::size_t best = 0;
    // Bit k of the mask stands for letter k of A, so A must be shorter than 32 letters. The work
    // doubles with each letter: the 9 letters used at most below give 512 subsets.
    for (std::uint32_t mask = 0; mask < (1u << a.size()); ++mask) {
        std::string picked;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (mask & (1u << k))
                picked += a[k];
        if (picked.size() > best && IsSubsequence(picked, b))
            best = picked.size();
    }
    return best;
}

// The choice among the longest common subsequences, from its definition: T(j, k) is the first B
// position at which a common subsequence of length j ending with A_k can end; column k marks row
// j when T(j, k) is below every T(j, k') of an earlier column. The last element is the rightmost
// mark of the top row, each earlier one the rightmost mark of the row below left of it.
std::vector<int> ByDefinition(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t none = std::numeric_limits<std::size_t>::max();
    // Row and column 0 stay unused so that the indices match the 1-based T(j, k). `none` is the
    // largest value, so an end that does not exist can never count as lying before a position.
    std::vector<std::vector<std::size_t>> ends(n + 1, std::vector<std::size_t>(n + 1, none));
    for (std::size_t j = 1; j <= n; ++j)
        for (std::size_t k = 1; k <= n; ++k)
            for (std::size_t p = 1; p <= m && ends[j][k] == none; ++p) {
                if (b[p - 1] != a[k - 1])
                    continue;
                // A subsequence of one letter can end at any match. A longer one needs an earlier
                // column whose subsequence, one letter shorter, ends before p in B.
                bool reachable = j == 1;
                for (std::size_t earlier = 1; earlier < k && !reachable; ++earlier)
                    reachable = ends[j - 1][earlier] < p;
                if (reachable)
                    ends[j][k] = p;
            }
    std::vector<std::vector<bool>> marked(n + 1, std::vector<bool>(n + 1, false));
    std::size_t top = 0;
    for (std::size_t j = 1; j <= n; ++j) {
        // The strict comparison leaves out columns that merely equal an earlier end. For "aab" and
        // "ab" the first two columns both end at 1 in row 1, so column 2 is not marked and the
        // answer is 1, 3 and not 2, 3.
        std::size_t best = none;
        for (std::size_t k = 1; k <= n; ++k)
            if (ends[j][k] < best) {
                marked[j][k] = true;
                best = ends[j][k];
                top = j;
            }
    }
    // For "xy" and "yx", T(1, 1) is 2 and T(1, 2) is 1, so both columns are marked, and row 2 has
    // none. The walk starts in row 1 at the right and takes column 2. A mark in a row above the
    // first implies one further left in the row below it, so the inner loop finds a column.
    std::vector<int> positions;
    std::size_t limit = n;
    for (std::size_t j = top; j >= 1; --j) {
        std::size_t k = limit;
        while (k >= 1 && !marked[j][k])
            --k;
        positions.insert(positions.begin(), static_cast<int>(k));
        limit = k - 1;
    }
    return positions;
}

// The search in its dense form: every row holds all n + 1 columns.
std::vector<int> DenseForm(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<char> texts;
    for (char letter : b)
        if (std::find(texts.begin(), texts.end(), letter) == texts.end())
            texts.push_back(letter);
    // Letters of B are numbered from 1; 0 stands for a letter that B does not contain.
    auto number = [&](char letter) {
        const auto it = std::find(texts.begin(), texts.end(), letter);
        return it == texts.end() ? std::size_t{0} : static_cast<std::size_t>(it - texts.begin()) + 1;
    };
    // Each list holds the ascending positions of one letter in B behind a leading 0, which stops
    // the cursor's descent. List 0 is two zeros, so a letter missing from B yields position 0 and
    // never passes the test for a new entry.
    std::vector<std::vector<int>> lists(texts.size() + 1, std::vector<int>{0});
    lists[0].push_back(0);
    std::vector<int> count(texts.size() + 1, 0);
    for (std::size_t q = 1; q <= m; ++q) {
        ++count[number(b[q - 1])];
        lists[number(b[q - 1])].push_back(static_cast<int>(q));
    }
    std::vector<std::vector<int>> rows(1, std::vector<int>(n + 1, 0));
    std::size_t i = 0;
    std::size_t j = 1;
    for (;;) {
        std::vector<int> cursor(texts.size() + 1);
        cursor[0] = 1;
        for (std::size_t t = 1; t <= texts.size(); ++t)
            cursor[t] = count[t];
        std::vector<int> row(n + 1, 0);
        bool found = false;
        std::size_t first = 0;
        if (i + 1 <= n) {
            // `c` is the end in B that the next letter must lie beyond, and `d` the last end
            // stored in this row. Starting `d` at m + 1 lets the first match through.
            int c = rows[j - 1][i];
            int d = static_cast<int>(m) + 1;
            for (std::size_t k = i + 1; k <= n; ++k) {
                const std::size_t t = number(a[k - 1]);
                const std::vector<int>& s = lists[t];
                int l = cursor[t];
                // Entries in a row fall from left to right, so `c` never rises during the pass and
                // the cursor has no need to move back up. It stops where s[l] is the first
                // position beyond `c`, if there is one.
                while (s[l - 1] > c) {
                    --l;
                    cursor[t] = l;
                }
                const int g = s[l];
                if (g < d && g > c) {
                    row[k] = g;
                    d = g;
                    if (!found) {
                        found = true;
                        first = k;
                    }
                }
                // `c` is updated after column k has been used, so that a letter cannot follow
                // itself: column k may build on earlier columns alone.
                if (rows[j - 1][k] > 0)
                    c = rows[j - 1][k];
            }
        }
        if (!found)
            break;
        rows.push_back(row);
        ++j;
        // The next row starts right of this row's first entry, because a longer subsequence needs
        // at least one column before it.
        i = first;
    }
    std::vector<int> positions;
    std::size_t level = j - 1;
    // One sweep from right to left takes the rightmost entry of each row and then drops a row. Row
    // 0 is all zeros, so nothing more is taken once it is reached.
    for (std::size_t column = n + 1; column-- > 0;)
        if (rows[level][column] > 0) {
            positions.insert(positions.begin(), static_cast<int>(column));
            --level;
        }
    return positions;
}

struct LcsCase {
    std::string a;
    std::string b;
    std::vector<int> taken;
};

TEST(SVLongestCommonSubsequence, TakesTheLongestAndTheAgreedOneAmongEqualLengths)
{
    // "abab" and "baba" share both "aba" and "bab" at length 3; the expected positions 2, 3, 4 fix
    // the choice on "bab".
    const std::vector<LcsCase> cases = {
        {"abcd", "abcd", {1, 2, 3, 4}},
        {"", "abc", {}},
        {"abc", "", {}},
        {"xy", "yx", {2}},
        {"xx", "x", {1}},
        {"abc", "xyz", {}},
        {"axbxc", "abc", {1, 3, 5}},
        {"aab", "ab", {1, 3}},
        {"abab", "baba", {2, 3, 4}},
        {"qaqbq", "ab", {2, 4}},
    };
    for (const LcsCase& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Taken(c.a, c.b), c.taken);
        EXPECT_EQ(Taken(c.a, c.b).size(), BruteForceLength(c.a, c.b));
        EXPECT_EQ(Taken(c.a, c.b), ByDefinition(c.a, c.b));
    }
}

TEST(SVLongestCommonSubsequence, AgreesWithBruteForceAndTheDenseFormOnSmallSequences)
{
    std::mt19937 random(20261229);
    for (int round = 0; round < 600; ++round) {
        std::uniform_int_distribution<int> length(0, 9);
        // The letter range includes both ends, so a string draws from 2 to 5 different letters. So
        // few letters give many repeats, and with them many ties.
        std::uniform_int_distribution<int> letters(1, round % 4 + 1);
        auto make = [&] {
            std::string text;
            const int size = length(random);
            const int alphabet = letters(random);
            std::uniform_int_distribution<int> letter(0, alphabet);
            for (int k = 0; k < size; ++k)
                text += static_cast<char>('a' + letter(random));
            return text;
        };
        const std::string a = make();
        const std::string b = make();
        SCOPED_TRACE(a + " / " + b);
        const std::vector<int> taken = Taken(a, b);
        EXPECT_EQ(taken.size(), BruteForceLength(a, b));
        std::string picked;
        for (int position : taken)
            picked += a[static_cast<std::size_t>(position) - 1];
        EXPECT_TRUE(IsSubsequence(picked, b));
        EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
        // Equal length alone would accept any of the tied answers; these two comparisons demand
        // the very same positions.
        EXPECT_EQ(taken, DenseForm(a, b));
        EXPECT_EQ(taken, ByDefinition(a, b));
    }
}

TEST(SVSequenceElement, EqualityIsTheTextByteForByteAndOrderIsBytewise)
{
    EXPECT_EQ(TextElement("Hello", 1), TextElement("Hello", 9));
    EXPECT_NE(TextElement("Hello", 1), TextElement("hello", 1));
    EXPECT_NE(TextElement("Hello ", 1), TextElement("Hello", 1));
    EXPECT_EQ(TextElement("", 1), TextElement("", 2));
    // A text sorts before a longer one that it begins, and "B" before "a" because capitals have
    // the lower byte values.
    EXPECT_LT(TextElement("Hell", 1), TextElement("Hello", 1));
    EXPECT_LT(TextElement("B", 1), TextElement("a", 1));
    const TextElement unresolved;
    // An element that was never given a range starts at the largest 32-bit integer and ends at 0,
    // so its start lies after its end.
    EXPECT_EQ(unresolved.GetStart(), 0x7fffffff);
    EXPECT_EQ(unresolved.GetEnd(), 0);
    EXPECT_FALSE(unresolved.IsLastOfDocument());
}

} // namespace
