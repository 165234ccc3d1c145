#pragma once

#include <string>
#include <vector>

// A word of a laid-out PDF page: its UTF-8 text and its box in points from the top-left corner
// of the crop box, with the size of its font.
struct SVPDFTextWord {
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double fontSize = 0;
};

// An area of a page in the same coordinates, its corners in order.
struct SVPDFTextArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // A word belongs to the area when the centre of its box does.
    bool Holds(const SVPDFTextWord& word) const;
};

// The words of one page and the measures that lay them out as text. The simple layout keeps the
// page's shape with spaces: words whose centres lie within half the median word height of a
// line's first word share its line; a word starts at the column round((left − the page's least
// left) / pitch), the pitch being the median advance per character of the page's words, with at
// least one space after the word before (one after a word less than 1.6 advances before it, the larger of the pitch and the two words' own, none
// after a word it touches: one word in two fonts); between two lines stand round(gap / line height) − 1
// blank lines, the line height being the median font size. The reading order joins the words of
// a line with single spaces. Two columns side by side on rows next to each other (a dual
// dialogue) are read row by row, the left column's line before the right one's, each at its own
// columns. Every line ends with the line end given.
class SVPDFPageLayout {
public:
    explicit SVPDFPageLayout(std::vector<SVPDFTextWord> words);

    // The words line by line from the top, each line from the left.
    const std::vector<SVPDFTextWord>& Words() const { return mWords; }
    double Pitch() const { return mPitch; }
    double LineHeight() const { return mLineHeight; }

    // The text of the page's words, or of those the area holds.
    std::string Text(bool simple, const std::string& lineEnd, const SVPDFTextArea* area = nullptr) const;
    // The indexes of the words the area holds, in page order.
    std::vector<int> WordsIn(const SVPDFTextArea& area) const;

    // Whether a word's characters climb or fall along it (slanted text), from its character boxes.
    static bool IsDiagonal(const std::vector<double>& charCentresY, double height);

private:
    struct LineSpan {
        int first;
        int end;
        double y;
    };
    void OrderInLines();
    // The index of the first word of a row's second column (after a gap of four pitches), or -1.
    int ColumnSplit(const LineSpan& line) const;
    void SplitSideBySideColumns();

    std::vector<SVPDFTextWord> mWords;
    std::vector<LineSpan> mLines;
    double mLeast = 0;
    double mPitch = 7.2;
    double mLineHeight = 12;
    double mHalfHeight = 6;
};
