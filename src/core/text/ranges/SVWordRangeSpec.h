#pragma once

#include "core/text/ranges/SVRangeSpec.h"

// The word at the start of the inner spec, by the text's word rule. With onlyInsideWord, a caret
// that is not strictly inside the word stays the caret.
class SVWordRangeSpec : public SVNestedRangeSpec {
public:
    explicit SVWordRangeSpec(const SVRangeSpec& inner, bool onlyInsideWord = false);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    bool IsOnlyInsideWord() const { return mOnlyInsideWord; }

private:
    SVWordRangeSpec() = default;
    bool mOnlyInsideWord = false;
};
