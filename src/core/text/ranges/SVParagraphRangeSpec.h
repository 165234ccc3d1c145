#pragma once

#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"

// The paragraph around the start of the inner spec. Mode 1 leaves out the end mark (the CR);
// any other mode gives the whole paragraph.
class SVParagraphRangeSpec : public SVNestedRangeSpec {
public:
    explicit SVParagraphRangeSpec(const SVRangeSpec& inner);
    SVParagraphRangeSpec(int mode, const SVRangeSpec& inner);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    int GetMode() const { return mMode; }

    // The paragraph holding the offset, in the given mode, without building a spec.
    static SVGenericRange<int> ParagraphAt(const SVRangeSpecAccessor* accessor, int offset, int mode);
    // Applies the mode to a paragraph range the accessor gave. An unresolved range stays as it is.
    static SVGenericRange<int> ApplyMode(const SVRangeSpecAccessor* accessor, SVGenericRange<int> paragraph,
                                         int mode);

protected:
    SVParagraphRangeSpec() = default;
    explicit SVParagraphRangeSpec(std::unique_ptr<SVRangeSpec> inner, int mode)
        : SVNestedRangeSpec(std::move(inner)), mMode(mode) {}

private:
    int mMode = 0;
};

// The paragraph carrying an identifier; unresolved when no paragraph carries it. The inner spec
// is never resolved.
class ParagraphIDRangeSpec : public SVParagraphRangeSpec {
public:
    explicit ParagraphIDRangeSpec(const SVUUID& id);
    ParagraphIDRangeSpec(int mode, const SVUUID& id);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    const SVUUID& GetID() const { return mID; }

private:
    SVUUID mID;
};
