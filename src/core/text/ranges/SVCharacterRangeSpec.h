#pragma once

#include "core/text/ranges/SVRangeSpec.h"

// The one UTF-16 unit at the start of the inner spec (by default the selection). There is no
// bound check: at the text end the range reaches one past it, and the text objects clamp every
// range they are given to the text before they use it.
class SVCharacterRangeSpec : public SVNestedRangeSpec {
public:
    SVCharacterRangeSpec(); // the character at the selection start
    explicit SVCharacterRangeSpec(const SVRangeSpec& inner);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
};
