/*
 * Holds one paragraph's text with straightened quotes and gives the answers for an element without
 * parts. Both constructors end in the one that takes a string, so the quotes are already straight
 * when a derived constructor goes on to change mText.
 */
#include "model/cuewise/SVTextElement.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVTextElement::SVTextElement(const SVSPText& text) : SVTextElement(CaretParagraphText(text)) {}

SVTextElement::SVTextElement(std::u16string text) : mText(std::move(text)) { sv::StraightenQuotes(mText); }

SVTextElement::~SVTextElement() = default;

std::u16string SVTextElement::CaretParagraphText(const SVSPText& text) {
    return text.GetText16(SVParagraphRangeSpec(1, SVSelectionRangeSpec()), 0, 0, 0, 0);
}

bool SVTextElement::IsAtCompletionPoint(int) const { return false; }

SVCuewiseListIndex SVTextElement::GetPartAt(int) const { return SVCuewiseListIndex::kNoList; }

int SVTextElement::GetPartEnd(int, bool) const { return GetLength(); }

SVCuewiseListIndex SVTextElement::GetListPartAt(int) const { return SVCuewiseListIndex::kNoList; }

int SVTextElement::BackOverSpaces(int end) const {
    // Clamping first keeps the index end - 1 inside the text. For "INT. " an end of 5 gives 4.
    end = std::clamp(end, 0, GetLength());
    while (end > 0 && mText[static_cast<std::size_t>(end - 1)] == u' ')
        --end;
    return end;
}

std::string SVTextElement::SpanText(const SVGenericRange<int>& span) const {
    const int start = std::clamp(span.start, 0, GetLength());
    // The end is clamped against the clamped start, so a reversed span such as 8 to 3 gives an
    // empty string, not a negative length.
    const int end = std::clamp(span.end, start, GetLength());
    return sv::ToUTF8(mText.data() + start, end - start);
}
