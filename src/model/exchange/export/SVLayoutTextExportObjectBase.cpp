/*
 * Turns paginated text into padded plain-text lines, one display line per step. LayoutStep finds
 * the line at the position, moves the position past it, then writes in a fixed order: page header,
 * blank lines, indent with a left scene number, text, right scene number. The current paragraph
 * with its format, the continuation x and the last page are kept between steps, so the steps are
 * meant to run forward through the text.
 */
#include "model/exchange/export/SVLayoutTextExportObjectBase.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/keys/SVLineEndRangeSpecs.h"
#include "model/galleytext/pages/SVHeaderDisplayObject.h"
#include "model/pagination/headers/SVBandFields.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kDoubleSpacing = 0x20000;
constexpr int kTripleSpacing = 0x30000;

// The range's text with case styles applied, placeholders removed and hidden text kept, its
// typographic quotes straightened.
std::string ReadStraightened(const SVGalleyText& text, const SVRangeSpec& range) {
    std::u16string units = text.GetText16(range, 1, 1, 0, 0);
    sv::StraightenQuotes(units);
    return sv::ToUTF8(units);
}

} // namespace

// The page rectangle is read once: its left edge is the zero of the indents, and the header copy
// is laid out in it.
SVLayoutTextExportObjectBase::SVLayoutTextExportObjectBase(SVDocument* document, SVTextInterface* text,
                                                           std::unique_ptr<SVOTextStream> stream, std::string name,
                                                           int mode, const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kTextKind, block), mPageHeaders(mode != 0),
      mSceneNumbers(mode != 0), mPageArea(GetText() ? GetText()->GetPageRect() : SVGenericRect<int>()) {}

SVLayoutTextExportObjectBase::~SVLayoutTextExportObjectBase() = default;

int SVLayoutTextExportObjectBase::GetTotal() { return GetText() ? GetText()->GetTextSize() : 0; }

bool SVLayoutTextExportObjectBase::DoStep(int& position) { return LayoutStep(position); }

int SVLayoutTextExportObjectBase::PointsToColumns(double points) {
    // 36 points give 5 columns; 100 points give 13.9, cut to 13.
    return static_cast<int>(std::trunc(points / 72.0 * 10.0));
}

int SVLayoutTextExportObjectBase::CountColumns(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // as one column.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// An override sees headers, line text and scene numbers; padding, line ends and form feeds go
// straight to the stream.
void SVLayoutTextExportObjectBase::WriteText(std::string_view text) { GetOutputStream().WriteString(std::string(text)); }

void SVLayoutTextExportObjectBase::WriteSpaces(int count) {
    // Callers pass plain differences that may be negative; the cast below would turn those into
    // huge lengths.
    if (count > 0)
        GetOutputStream().WriteString(std::string(static_cast<std::size_t>(count), ' '));
}

void SVLayoutTextExportObjectBase::WriteLineEnd() { GetOutputStream().WriteLine(std::string(), true); }

std::string SVLayoutTextExportObjectBase::SceneNumberAt(int position) const {
    const SVSPText* script = GetScriptText();
    SVSPParagraphDataMgr* data = script ? script->GetScriptParagraphDataMgr() : nullptr;
    return data ? SVParDataInfo::GetParagraphDataString(*data, 0, position) : std::string();
}

void SVLayoutTextExportObjectBase::WritePageHeader(int page) {
    SVMultiPageText& text = *GetText();
    const SVHeaderMgr& headers = text.GetHeaderMgr();
    // A first page without a header gets no blank lines either.
    if (page == 0 && !headers.GetHeaderFirstPage())
        return;
    if (!mHeader) {
        mHeader = headers.NewHeaderText(mPageArea);
        mHeaderFields = std::make_unique<SVBandFields>(*mHeader);
    }
    if (page != 0)
        GetOutputStream().WriteChar('\f');
    // The fields (page number, date and the others) as the page shows them.
    mHeaderFields->Fill(*mHeader, [&text, page](int kind) {
        const std::unique_ptr<SVHeaderDisplayObject> field = text.CreateHeaderDisplay(kind);
        return field ? field->GetText(page) : std::string();
    });
    std::string header = ReadStraightened(*mHeader, sv::textinterface::range::DOCUMENT);
    // Line ends at the header's tail go, so that the two written below leave exactly one blank
    // line.
    while (!header.empty() && (header.back() == '\r' || header.back() == '\n'))
        header.pop_back();
    header = sv::ToCRLF(header);
    // A header of 8 code points gets 62 spaces; one of 70 or more starts at the left edge.
    WriteSpaces(kHeaderColumn - CountColumns(header));
    WriteText(header);
    WriteLineEnd();
    WriteLineEnd();
}

void SVLayoutTextExportObjectBase::EnterParagraph(int position) {
    // The end counts as inside because the range leaves out the paragraph mark, which stands
    // there. The test on the start rejects the initial -1 range.
    if (position >= mParagraph.start && position <= mParagraph.end && mParagraph.start >= 0)
        return;
    mParagraph = SVParagraphRangeSpec::ParagraphAt(GetText(), position, 1);
    mFormat = GetText()->GetParagraphDesc(SVRangeSpec(position));
    mContinuationX.reset();
}

int SVLayoutTextExportObjectBase::LineStartX(int position, bool firstLine) {
    const bool leftStart = mFormat.GetAlignment() == 0 || mFormat.GetAlignment() == 3;
    // The first line is measured on its own, as it may be indented differently. The next one
    // stores its x for the rest of the paragraph; with other alignments each line is measured.
    if (!firstLine && leftStart && mContinuationX)
        return *mContinuationX;
    const int x = GetText()->GetCharacterRect(0, 0, SVPositionSpec(position)).x;
    if (!firstLine && leftStart)
        mContinuationX = x;
    return x;
}

bool SVLayoutTextExportObjectBase::LayoutStep(int& position) {
    SVMultiPageText* text = GetText();
    if (!text)
        return false;
    const int total = text->GetTextSize();
    if (position >= total)
        return false;
    const int p = position;
    const SVRangeSpec caret(p);
    const SVGenericRange<int> line = text->GetRange(SVLineRangeSpec(caret));
    const SVGenericRange<int> trimmed = text->GetRange(sv::textinterface::range::TRIM_END<SVLineRangeSpec>(caret));
    // Moved before the early returns, so that a step advances by at least one character even on an
    // empty line range.
    position = std::max(p + 1, line.end);
    // The position lies in the trimmed tail of the line, where nothing is left to write.
    if (trimmed.end < p)
        return position < total;

    // Has to run before the paragraph start, the format or LineStartX is used below.
    EnterParagraph(p);
    const bool firstLine = line.start == mParagraph.start;
    const int page = text->GetPageIndexAt(SVPositionSpec(p), 0);
    // Checked before the return for empty text, so a page that opens on such a line still gets its
    // header.
    if (mPageHeaders && page != mLastPage) {
        mLastPage = page;
        WritePageHeader(page);
    }

    const std::string lineText = trimmed.end > p ? ReadStraightened(*text, SVRangeSpec(p, trimmed.end)) : std::string();
    if (lineText.empty())
        return position < total;

    const SVParagraphDesc& format = mFormat;
    if (firstLine) {
        // A space before of 12 points gives 1 blank line, 24 points give 3.
        for (int i = PointsToColumns(format.GetSpaceBefore()); i > 0; --i)
            WriteLineEnd();
    }
    // Unlike the space before, these blank lines precede continuation lines too.
    if (format.GetSpacing() == kDoubleSpacing) {
        WriteLineEnd();
    } else if (format.GetSpacing() == kTripleSpacing) {
        WriteLineEnd();
        WriteLineEnd();
    }

    const int indent = PointsToColumns(LineStartX(p, firstLine) - mPageArea.x);
    int remaining = indent;
    SVSPText* script = GetScriptText();
    const bool numbered = script && mSceneNumbers && firstLine;
    if (numbered && script->GetSceneNumberMgr().GetShowNumbersOnLeft()) {
        const std::string number = SceneNumberAt(p);
        if (!number.empty()) {
            int room = indent - CountColumns(number);
            // With indent 15 and number "12" the room is 13: 8 spaces, the number, then 5 spaces,
            // and the text still starts at column 15. With indent 4 the number starts at column 0
            // and 2 spaces follow.
            if (room > kLeftNumberGap) {
                WriteSpaces(room - kLeftNumberGap);
                room = kLeftNumberGap;
            }
            WriteText(number);
            remaining = room;
        }
    }
    WriteSpaces(remaining);
    WriteText(lineText);
    if (numbered && script->GetSceneNumberMgr().GetShowNumbersOnRight()) {
        const std::string number = SceneNumberAt(p);
        if (!number.empty()) {
            const int column = PointsToColumns(script->GetSceneNumberMgr().GetRightOffset());
            // A closing carriage return takes up no column. The text is not empty here, so back()
            // is valid.
            const int current = indent + CountColumns(lineText) - (lineText.back() == '\r' ? 1 : 0);
            // The number ends at the right offset: for column 75, indent 15, 40 characters of text
            // and "12", 18 spaces are written.
            WriteSpaces(column - (CountColumns(number) + current));
            WriteText(number);
        }
    }
    WriteLineEnd();
    return position < total;
}
