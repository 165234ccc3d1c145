#pragma once

#include "core/text/ranges/SVRangeSpec.h"

// The sentence around the start of the inner spec, inside its paragraph. A sentence begins at
// the first non-space character after the previous terminator ('.', '!', '?') and its spaces, and
// ends after its own terminator and the spaces that follow, so consecutive sentences meet.
//
// Only characters before the inner start move the sentence start: with the caret exactly on the
// first letter of a sentence the start stays at the previous sentence's start. Likewise the end
// scan does not look at the character at the inner start itself. Speech and the shared SENTENCE
// spec rely on these results as they are.
class SVSentenceRangeSpec : public SVNestedRangeSpec {
public:
    explicit SVSentenceRangeSpec(const SVRangeSpec& inner);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;

private:
    SVSentenceRangeSpec() = default;
};
