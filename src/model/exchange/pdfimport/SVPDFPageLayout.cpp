/*
 * Turns the loose words of a page into ordered lines, and those into plain text. The constructor
 * takes the page's medians, sorts the words into lines and splits rows that hold two columns;
 * after that the page is only read. Lines are half-open index ranges into the sorted word list, so
 * that list must not be reordered once they exist. Text walks the ranges and turns distances in
 * points into spaces and blank lines by means of the medians.
 */
#include "model/exchange/pdfimport/SVPDFPageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// Takes its own copy because the selection reorders it. With an even count the upper of the two
// middle values is returned, not their mean: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values, double fallback) {
    if (values.empty())
        return fallback;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Characters, not bytes, of a UTF-8 text: its columns.
int CharacterCount(const std::string& text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes long,
    // counts as one.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Gaps below this share of the pitch join two words.
constexpr double kTouching = 0.3;
// Gaps below this many pitches are one space.
constexpr double kNear = 1.6;
// A gap of this many pitches starts a second column on a row; the second columns of rows next to
// each other start at most kColumnDrift pitches apart.
constexpr double kColumnGap = 4;
constexpr double kColumnDrift = 16;

// A word's width per character.
double Advance(const SVPDFTextWord& word) {
    const int characters = CharacterCount(word.text);
    // A word without text gives 0 instead of a division by zero; Text takes the larger of this and
    // the pitch, so the 0 does no harm there.
    return characters > 0 ? (word.right - word.left) / characters : 0;
}

double CentreY(const SVPDFTextWord& word) { return (word.top + word.bottom) / 2; }

} // namespace

// The edges count as inside, so a centre exactly on the border of two adjoining areas belongs to
// both.
bool SVPDFTextArea::Holds(const SVPDFTextWord& word) const {
    const double x = (word.left + word.right) / 2;
    const double y = CentreY(word);
    return x >= left && x <= right && y >= top && y <= bottom;
}

SVPDFPageLayout::SVPDFPageLayout(std::vector<SVPDFTextWord> words) : mWords(std::move(words)) {
    if (mWords.empty())
        return;
    std::vector<double> advances;
    std::vector<double> heights;
    std::vector<double> sizes;
    advances.reserve(mWords.size());
    heights.reserve(mWords.size());
    // Starts from a real word, not from 0, or the left margin would become part of every indent.
    mLeast = mWords.front().left;
    for (const SVPDFTextWord& word : mWords) {
        mLeast = std::min(mLeast, word.left);
        const int characters = CharacterCount(word.text);
        // Words without text or width are kept on the page but left out of the median, which they
        // would pull towards 0.
        if (characters > 0 && word.right > word.left)
            advances.push_back((word.right - word.left) / characters);
        if (word.bottom > word.top)
            heights.push_back(word.bottom - word.top);
        if (word.fontSize > 0)
            sizes.push_back(word.fontSize);
    }
    const double height = Median(heights, 12);
    // The lower bounds here and on the line height matter because Text divides by both. A page
    // without font sizes takes its line height from the median box height.
    mPitch = std::max(0.5, Median(std::move(advances), 7.2));
    mLineHeight = std::max(1.0, Median(std::move(sizes), height));
    mHalfHeight = height / 2;
    // Comes last: grouping needs mHalfHeight, and the column split needs mPitch and mLineHeight.
    OrderInLines();
}

std::vector<int> SVPDFPageLayout::WordsIn(const SVPDFTextArea& area) const {
    std::vector<int> held;
    for (std::size_t i = 0; i < mWords.size(); ++i)
        if (area.Holds(mWords[i]))
            held.push_back(static_cast<int>(i));
    return held;
}

// Groups greedily from the top, measuring each word against the line's first word and not its
// neighbour, so a line cannot creep down the page. With a half height of 6, centres at 100, 105
// and 109 give two lines, the third word starting its own.
void SVPDFPageLayout::OrderInLines() {
    std::vector<SVPDFTextWord> words = std::move(mWords);
    std::stable_sort(words.begin(), words.end(),
                     [](const SVPDFTextWord& a, const SVPDFTextWord& b) { return CentreY(a) < CentreY(b); });
    mWords.clear();
    mWords.reserve(words.size());
    std::size_t first = 0;
    while (first < words.size()) {
        const double lineY = CentreY(words[first]);
        std::size_t end = first;
        while (end < words.size() && CentreY(words[end]) - lineY <= mHalfHeight)
            ++end;
        std::stable_sort(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const SVPDFTextWord& a, const SVPDFTextWord& b) { return a.left < b.left; });
        // Recorded before the words are moved in, while the size of mWords is still the index of
        // the line's first word.
        mLines.push_back({static_cast<int>(mWords.size()), static_cast<int>(mWords.size() + end - first), lineY});
        std::move(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(end),
                  std::back_inserter(mWords));
        first = end;
    }
    SplitSideBySideColumns();
}

// Searches from the right, so the rightmost wide gap decides. At a pitch of 7.2 a gap must reach
// 28.8 points. The index returned is greater than line.first, so neither half of a split is empty.
int SVPDFPageLayout::ColumnSplit(const LineSpan& line) const {
    for (int index = line.end - 1; index > line.first; --index) {
        const SVPDFTextWord& word = mWords[static_cast<std::size_t>(index)];
        if (word.left - mWords[static_cast<std::size_t>(index - 1)].right < mPitch * kColumnGap)
            continue;
        // A revision mark in the margin is no column.
        if (index + 1 == line.end && word.text == "*")
            return -1;
        return index;
    }
    return -1;
}

// A row is split only together with a neighbour, so a single row with a wide gap stays one line.
void SVPDFPageLayout::SplitSideBySideColumns() {
    std::vector<int> splits;
    splits.reserve(mLines.size());
    for (const LineSpan& line : mLines)
        splits.push_back(ColumnSplit(line));
    // Rows next to each other whose second columns start about together.
    const auto pairs = [&](std::size_t a, std::size_t b) {
        // With a line height of 12 the rows may lie 18 points apart, and at a pitch of 7.2 their
        // second columns may start up to 115.2 points apart.
        if (splits[a] < 0 || splits[b] < 0 || mLines[b].y - mLines[a].y > 1.5 * mLineHeight)
            return false;
        const double x = mWords[static_cast<std::size_t>(splits[a])].left;
        const double y = mWords[static_cast<std::size_t>(splits[b])].left;
        return std::abs(x - y) <= mPitch * kColumnDrift;
    };
    std::vector<LineSpan> lines;
    lines.reserve(mLines.size());
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        // Matching either neighbour is enough, so the first and last rows of a run are split as
        // well.
        const bool split = (i > 0 && pairs(i - 1, i)) || (i + 1 < mLines.size() && pairs(i, i + 1));
        if (!split) {
            lines.push_back(mLines[i]);
            continue;
        }
        // Both halves keep the row's y, so Text finds no distance between them and puts no blank
        // line there.
        lines.push_back({mLines[i].first, splits[i], mLines[i].y});
        lines.push_back({splits[i], mLines[i].end, mLines[i].y});
    }
    mLines = std::move(lines);
}

// Each line is written on its own, with column counting the characters put out so far. A line
// without a held word leaves previousY alone, so the next gap is measured from the last line
// really written.
std::string SVPDFPageLayout::Text(bool simple, const std::string& lineEnd, const SVPDFTextArea* area) const {
    std::string text;
    double previousY = 0;
    bool anyLine = false;
    for (const LineSpan& line : mLines) {
        int column = 0;
        bool firstWord = true;
        double previousRight = 0;
        double previousAdvance = 0;
        for (int index = line.first; index < line.end; ++index) {
            const SVPDFTextWord& word = mWords[static_cast<std::size_t>(index)];
            if (area && !area->Holds(word))
                continue;
            if (firstWord && anyLine && simple) {
                const long blanks = std::lround((line.y - previousY) / mLineHeight) - 1;
                for (long i = 0; i < blanks; ++i)
                    text += lineEnd;
            }
            // A word that starts where the one before ends is the same word in another font.
            const bool touching = !firstWord && word.left - previousRight < mPitch * kTouching;
            if (simple) {
                // Counted from the least left of the whole page even when an area is given, so
                // text cut from an area keeps its indent. With a least left of 72 and a pitch of
                // 7.2, a word at 108 wants column 5.
                const int wanted = static_cast<int>(std::lround((word.left - mLeast) / mPitch));
                // Words a space or so apart are one space apart, whatever their fonts' advances.
                const double advance = std::max({mPitch, previousAdvance, Advance(word)});
                const bool near = !firstWord && word.left - previousRight < advance * kNear;
                // A farther word is padded up to its column: at column 12 and wanting 20 it gets 8
                // spaces. If the text has already run past the column, one space still separates
                // the words, while a line's first word gets none.
                const int spaces = touching ? 0 : near ? 1 : std::max(firstWord ? 0 : 1, wanted - column);
                text.append(static_cast<std::size_t>(spaces), ' ');
                column += spaces;
            } else if (!firstWord && !touching) {
                text += ' ';
                ++column;
            }
            text += word.text;
            previousRight = word.right;
            previousAdvance = Advance(word);
            column += CharacterCount(word.text);
            firstWord = false;
        }
        if (firstWord)
            continue;
        text += lineEnd;
        previousY = line.y;
        anyLine = true;
    }
    return text;
}

// Compares only the first and last characters, so a single one cannot be judged. At a height of 12
// they must differ by more than 3 points; the limit does not fall below 1 point.
bool SVPDFPageLayout::IsDiagonal(const std::vector<double>& charCentresY, double height) {
    if (charCentresY.size() < 2)
        return false;
    return std::abs(charCentresY.back() - charCentresY.front()) > std::max(1.0, height / 4);
}
