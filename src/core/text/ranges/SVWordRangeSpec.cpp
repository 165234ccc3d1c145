/*
 * Takes the word at the inner start from the accessor, then decides whether a caret may widen to
 * it.
 */
#include "core/text/ranges/SVWordRangeSpec.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"

SVWordRangeSpec::SVWordRangeSpec(const SVRangeSpec& inner, bool onlyInsideWord)
    : SVNestedRangeSpec(inner), mOnlyInsideWord(onlyInsideWord) {}

SVGenericRange<int> SVWordRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> inner = ResolveInner(accessor);
    const SVGenericRange<int> word = accessor->GetWordRange(inner.start);
    const bool caret = inner.end <= inner.start;
    const bool strictlyInside = inner.start > word.start && inner.end < word.end;
    // For the word {4, 7} a caret at 5 gives the word, but carets at 4 and 7 stay. A non-empty
    // inner range gives the word at its start even with the option set.
    if (mOnlyInsideWord && caret && !strictlyInside)
        return inner;
    return word;
}

std::unique_ptr<SVRangeSpec> SVWordRangeSpec::NewEmpty() const {
    // The default constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SVRangeSpec>(new SVWordRangeSpec());
}

void SVWordRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVNestedRangeSpec::CopyInto(target);
    auto* word = dynamic_cast<SVWordRangeSpec*>(target);
    SV_ASSERT(word != nullptr);
    word->mOnlyInsideWord = mOnlyInsideWord;
}
