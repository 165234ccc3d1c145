#pragma once

#include "core/text/ranges/SVRangeSpec.h"

// The inner range widened for a smart cut or delete: one following white-space character, or
// the preceding space (before punctuation) or tab, so that removing a word leaves no doubled or
// dangling space. With wholeParagraphs, a range of whole paragraphs also takes the end mark of its
// last paragraph. The result keeps the inner spec's flag.
class SVSmartExtendRangeSpec : public SVNestedRangeSpec {
public:
    explicit SVSmartExtendRangeSpec(const SVRangeSpec& inner, bool wholeParagraphs = false);
    SVSmartExtendRangeSpec(); // the selection

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    bool IsWholeParagraphs() const { return mWholeParagraphs; }

private:
    bool mWholeParagraphs = false;
};
