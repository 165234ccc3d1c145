#include "model/script/lengths/SVScriptLengths.h"

#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The paper height of the print area less the text's top and bottom margins.
int LinePrintableHeight(const SVSPText& text)
{
    return SVPrintAreaInfo().GetPaperRect().height - text.GetTopMargin() - text.GetBottomMargin();
}

bool IsWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A number read from the front of the text as "%f" reads it; 0 when none can be read. Only
// plain decimals reach here, and std::strtod of the classic locale's digits reads them alike.
double LeadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin || !std::isfinite(value) ? 0.0 : value;
}

} // namespace

namespace SVScriptUtils {

int SumLineHeights(const SVGenericRange<int>& range, const SVSPText& text)
{
    if (range.end < range.start)
        return 0;
    int sum = 0;
    // One walk over the laid-out lines where the text allows it; else line by line through the
    // text's line ranges, which the walk's steps follow.
    if (text.SumWalkedLineHeights(range.start, range.end, sum))
        return sum;
    const int size = text.GetTextSize();
    int at = range.start;
    for (;;) {
        sum += text.GetLineHeight(SVPositionSpec(at));
        if (at >= size)
            break;
        // The next line starts past this line's end and its line-ending mark, if it has one; a
        // position that does not move ends the walk.
        const SVGenericRange<int> line = text.GetRange(SVLineRangeSpec(SVRangeSpec(at)));
        int next = line.end;
        if (next < size) {
            const char16_t mark = text.GetCharacterAt(next);
            if (mark == u'\r' || mark == u'\n')
                ++next;
        }
        if (next <= at || next >= range.end)
            break;
        at = next;
    }
    return sum;
}

float CalcLineHeightPages(const SVGenericRange<int>& range, const SVSPText& text)
{
    const int printable = LinePrintableHeight(text);
    if (printable < 8)
        return 0.0f;
    return static_cast<float>(SumLineHeights(range, text)) / static_cast<float>(printable);
}

std::string GetLengthText(const SVGenericRange<int>& range, const SVSPText& text)
{
    return FormatEighths(SumLineHeights(range, text), LinePrintableHeight(text));
}

std::string FormatEighths(int height, int printable)
{
    const int eighth = printable / 8;
    if (height <= 0 || eighth < 1)
        return "0";
    const int count = height / eighth + (height % eighth != 0 ? 1 : 0);
    const int whole = count / 8;
    const int eighths = count % 8;
    // Plain decimals, as "%d" writes them in the classic locale.
    if (whole == 0)
        return std::to_string(eighths) + "/8";
    if (eighths == 0)
        return std::to_string(whole);
    return std::to_string(whole) + ' ' + std::to_string(eighths) + "/8";
}

double ParseEighths(const std::string& text)
{
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    const bool hasSpace = space != std::string::npos && space > 0;
    const bool hasSlash = slash != std::string::npos && slash > 0;
    if (!hasSpace && !hasSlash)
        return LeadingNumber(text);
    const double whole = hasSpace ? LeadingNumber(text.substr(0, space)) : 0.0;
    double fraction = 0.0;
    if (hasSlash) {
        const char digit = text[slash - 1];
        const double f = digit >= '0' && digit <= '9' ? digit - '0' : 0.0;
        fraction = f > 0 ? f * 0.125 : f;
    }
    return whole + fraction;
}

float CalcPageLengthOfRange(const SVGenericRange<int>& range, const SVTextInterface& textInterface)
{
    const auto* text = dynamic_cast<const SVMultiPageText*>(&textInterface);
    if (!text)
        return 0.0f;
    const int top = text->GetTopMargin();
    const int bottom = text->GetBottomMargin();
    const auto* script = dynamic_cast<const SVSPText*>(text);
    const SVMultiPageText& root = script && script->GetLinkedUnder() ? *script->GetLinkedUnder() : *text;
    const int printable = root.GetPageRect().height - top - bottom;
    if (printable < 1)
        return 0.0f;
    const int endPage = text->GetPageIndexAt(SVPositionSpec(range.end), 0);
    const int startPage = text->GetPageIndexAt(SVPositionSpec(range.start), 0);
    const SVGenericRect<int> endLine = text->GetLineRect(SVPositionSpec(range.end));
    const SVGenericRect<int> startLine = text->GetLineRect(SVPositionSpec(range.start));
    const long long distance = static_cast<long long>(endLine.y) + endLine.height - startLine.y -
                               static_cast<long long>(endPage - startPage) * (top + bottom + text->GetPageGap());
    return static_cast<float>(distance) / static_cast<float>(printable);
}

int CountWords(const SVTextInterface& textInterface)
{
    const auto* text = dynamic_cast<const SVSPText*>(&textInterface);
    if (!text)
        return 0;
    SVWaitCursor wait;
    return CountWordsInText(text->GetText(SVDocumentRangeSpec(), 0, 0, 0, 0));
}

int CountWordsInText(const std::string& utf8)
{
    const std::size_t size = utf8.size();
    int count = 0;
    std::size_t at = 0;
    while (at < size) {
        const bool word = IsWordByte(static_cast<unsigned char>(utf8[at]));
        std::size_t end = at + 1;
        bool onlyDashes = utf8[at] == '-';
        while (end < size && IsWordByte(static_cast<unsigned char>(utf8[end])) == word) {
            onlyDashes = onlyDashes && utf8[end] == '-';
            ++end;
        }
        // A word run always matches; a run of other bytes matches only when it is all dashes
        // between two word runs (a word boundary on both sides).
        if (word || (onlyDashes && at > 0 && end < size))
            ++count;
        at = end;
    }
    return count;
}

} // namespace SVScriptUtils
