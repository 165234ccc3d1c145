#pragma once

#include "core/text/ranges/SVRangeSpec.h"

// The laid-out line around the start of the inner spec, without its line-ending CR or LF.
class SVLineRangeSpec : public SVNestedRangeSpec {
public:
    explicit SVLineRangeSpec(const SVRangeSpec& inner);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;

private:
    SVLineRangeSpec() = default;
};
