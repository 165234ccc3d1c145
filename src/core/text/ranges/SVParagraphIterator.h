#pragma once

#include "core/geometry/SVGenericRange.h"

#include <memory>

class SVPositionSpec;
class SVTextInterface;

// Where a paragraph iterator stands: the current paragraph with its end mark, the text (not
// owned) and whether the walk has gone past the last paragraph.
struct SVParagraphIteratorImp {
    SVGenericRange<int> range;
    SVTextInterface* text = nullptr;
    bool atEnd = false;
};

// Steps through a text paragraph by paragraph. Copies of an iterator share its state, so they
// advance together; the postfix increment hands back an iterator with a state of its own.
class SVParagraphIterator {
public:
    // At the paragraph holding the position.
    static SVParagraphIterator Begin(SVTextInterface* text, const SVPositionSpec& position);
    // Past the last paragraph (holding the paragraph at offset 0).
    static SVParagraphIterator End(SVTextInterface* text);

    // The current paragraph, with its end mark.
    const SVGenericRange<int>& GetRange() const { return mState->range; }
    bool IsAtEnd() const { return mState->atEnd; }

    // Moves to the next paragraph; from the last paragraph, past the end.
    SVParagraphIterator& operator++();
    SVParagraphIterator operator++(int);

    // Both past the end, whatever their texts; or neither, at paragraphs with the same start and end.
    friend bool operator==(const SVParagraphIterator& a, const SVParagraphIterator& b);

    // The number of steps that take a copy of first to last; -1 when stepping never gets there.
    static int Distance(const SVParagraphIterator& first, const SVParagraphIterator& last);

    // The paragraph with that index (from 0 at the start of the text), or the unresolved range
    // {0x7fffffff, 0} when the text has no such paragraph.
    static SVGenericRange<int> GetParagraphRangeAt(SVTextInterface* text, int index);

private:
    explicit SVParagraphIterator(std::shared_ptr<SVParagraphIteratorImp> state) : mState(std::move(state)) {}
    static std::shared_ptr<SVParagraphIteratorImp> MakeState(SVTextInterface* text, int offset);
    static void Advance(SVParagraphIteratorImp& state);

    std::shared_ptr<SVParagraphIteratorImp> mState;
};
