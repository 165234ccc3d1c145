/*
 * Walks a text by resolving a paragraph spec around a caret at the end of the current paragraph,
 * which is where the next one starts. The range, the text pointer and the end flag sit in one
 * state object that Begin and End create and Advance changes. Distance steps a private copy of
 * that state, while GetParagraphRangeAt drives an ordinary iterator from the start of the text.
 * The text must outlive the iterators, which hold only a pointer to it.
 */
#include "core/text/ranges/SVParagraphIterator.h"

#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

namespace {

// The whole paragraph (mode 0) around a caret at the offset.
SVGenericRange<int> ParagraphAround(const SVTextInterface& text, const SVRangeSpec& caret) {
    return text.GetRange(SVParagraphRangeSpec(0, caret));
}

// Once both are past the end their ranges are ignored, because they differ: End holds the
// paragraph at offset 0, a walked iterator the last paragraph.
bool SameStop(const SVParagraphIteratorImp& x, const SVParagraphIteratorImp& y) {
    if (x.atEnd || y.atEnd)
        return x.atEnd && y.atEnd;
    return x.range.start == y.range.start && x.range.end == y.range.end;
}

} // namespace

std::shared_ptr<SVParagraphIteratorImp> SVParagraphIterator::MakeState(SVTextInterface* text, int offset) {
    auto state = std::make_shared<SVParagraphIteratorImp>();
    state->text = text;
    if (text)
        state->range = ParagraphAround(*text, SVRangeSpec(offset));
    return state;
}

// The position needs to live only for this call, since the state keeps the resolved range and not
// the spec.
SVParagraphIterator SVParagraphIterator::Begin(SVTextInterface* text, const SVPositionSpec& position) {
    auto state = std::make_shared<SVParagraphIteratorImp>();
    state->text = text;
    if (text)
        state->range = ParagraphAround(*text, SVRangeSpec(&position));
    return SVParagraphIterator(std::move(state));
}

SVParagraphIterator SVParagraphIterator::End(SVTextInterface* text) {
    std::shared_ptr<SVParagraphIteratorImp> state = MakeState(text, 0);
    state->atEnd = true;
    return SVParagraphIterator(std::move(state));
}

void SVParagraphIterator::Advance(SVParagraphIteratorImp& state) {
    if (!state.text) {
        state.atEnd = true;
        return;
    }
    const int end = state.range.end;
    // The old end is tested before the range is replaced. In a text of 9 units with paragraphs 0
    // to 4 and 4 to 9, the first step lands on 4 to 9 and the second sets atEnd. The flag is not
    // cleared again, so further steps stay past the end.
    if (end == state.text->GetRange(sv::textinterface::range::DOCUMENT).end)
        state.atEnd = true;
    // At the end of the text this is the last paragraph again.
    state.range = ParagraphAround(*state.text, SVRangeSpec(end));
}

SVParagraphIterator& SVParagraphIterator::operator++() {
    Advance(*mState);
    return *this;
}

SVParagraphIterator SVParagraphIterator::operator++(int) {
    // The state itself is copied here; copying the iterator would share the pointer, and the
    // returned value would move along with this one.
    SVParagraphIterator before(std::make_shared<SVParagraphIteratorImp>(*mState));
    Advance(*mState);
    return before;
}

bool operator==(const SVParagraphIterator& a, const SVParagraphIterator& b) { return SameStop(*a.mState, *b.mState); }

int SVParagraphIterator::Distance(const SVParagraphIterator& first, const SVParagraphIterator& last) {
    SVParagraphIteratorImp state = *first.mState;
    for (int steps = 0;; ++steps) {
        // Compared before the end test, so two iterators past the end have distance 0.
        if (SameStop(state, *last.mState))
            return steps;
        if (state.atEnd)
            return -1;
        const int before = state.range.end;
        Advance(state);
        // A text whose paragraphs do not move forward would be walked for ever.
        if (!state.atEnd && state.range.end <= before)
            return -1;
    }
}

SVGenericRange<int> SVParagraphIterator::GetParagraphRangeAt(SVTextInterface* text, int index) {
    const SVGenericRange<int> unresolved(kUnresolvedRangeStart, 0, false);
    if (!text || index < 0)
        return unresolved;
    // Counting the steps from the first paragraph gives each paragraph the index that the
    // distance from a fresh iterator at the start would give it.
    SVParagraphIterator it = Begin(text, SVPositionSpec(sv::textinterface::range::DOCUMENT_START));
    for (int current = 0; !it.IsAtEnd(); ++current) {
        if (current == index)
            return it.GetRange();
        const int before = it.GetRange().end;
        ++it;
        // Without progress the loop would count the same paragraph under several indexes, so the
        // search gives up as unresolved.
        if (!it.IsAtEnd() && it.GetRange().end <= before)
            break;
    }
    return unresolved;
}
