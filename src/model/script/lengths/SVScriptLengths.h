#pragma once

#include "core/geometry/SVGenericRange.h"

#include <string>

class SVSPText;
class SVTextInterface;

// How long a piece of the script text is: summed line heights in points, in pages and as a text
// in eighths of a page, the laid-out length of a range in pages, and the words of the whole
// text. They only read the text. The printable height of line-height measures is the paper of
// the print area less the text's top and bottom margins; a printable height under 8 points
// measures as "0" and 0 pages, never as a division by zero.
namespace SVScriptUtils {

// The heights, in points, of the lines from the line at the range's start through the line that
// holds its end (an empty range measures its one line); 0 when the end is before the start.
int SumLineHeights(const SVGenericRange<int>& range, const SVSPText& text);
// SumLineHeights over the printable height, in single precision.
float CalcLineHeightPages(const SVGenericRange<int>& range, const SVSPText& text);
// The range's SumLineHeights in eighths of the printable height (FormatEighths).
std::string GetLengthText(const SVGenericRange<int>& range, const SVSPText& text);
// "0" for height 0; else the height in eighths of printable / 8 (integer), rounded up, as
// "n/8", "w" or "w n/8". "0" when an eighth is under one point.
std::string FormatEighths(int height, int printable);
// The inverse of FormatEighths: "1 3/8" 1.375, "5/8" 0.625, "2" 2; only the one digit before
// "/" is read, so "13/8" is 0.375. Unreadable parts count 0.
double ParseEighths(const std::string& text);
// The range's length in pages as laid out, the margins and page gap between pages left out; 0
// for an interface that is no paginated text or a printable page height under one point.
float CalcPageLengthOfRange(const SVGenericRange<int>& range, const SVTextInterface& text);
// The words of the whole script text (0 for any other interface): CountWordsInText of its
// UTF-8 text.
int CountWords(const SVTextInterface& text);
// The number of matches of the regular expression \b([\w-]+?)\b (ECMAScript, classic locale) in
// the bytes: every run of word bytes ([A-Za-z0-9_]) is one, and so is every run made only of
// '-' with word bytes on both sides; every other byte, UTF-8 sequences included, ends a word.
// One linear pass.
int CountWordsInText(const std::string& utf8);

} // namespace SVScriptUtils
