/*
 * Resolves paragraphs by offset or by identifier. Either way the accessor gives the whole
 * paragraph and ApplyMode then decides whether its end mark stays. CopyInto runs from base to
 * derived, so a clone receives the inner spec, then the mode, then the identifier.
 */
#include "core/text/ranges/SVParagraphRangeSpec.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"

namespace {
constexpr char16_t kCR = u'\r';
}

SVParagraphRangeSpec::SVParagraphRangeSpec(const SVRangeSpec& inner) : SVParagraphRangeSpec(0, inner) {}

SVParagraphRangeSpec::SVParagraphRangeSpec(int mode, const SVRangeSpec& inner)
    : SVNestedRangeSpec(inner), mMode(mode) {}

SVGenericRange<int> SVParagraphRangeSpec::ApplyMode(const SVRangeSpecAccessor* accessor,
                                                    SVGenericRange<int> paragraph, int mode) {
    // The unresolved range must leave here untouched: its end is 0, and taking off a mark would
    // make it -1 in a text that is not empty.
    if (mode != 1 || paragraph.start == kUnresolvedRangeStart)
        return paragraph;
    const int documentEnd = accessor->GetDocumentRange().end;
    // A paragraph that ends before the text does is taken to have an end mark, without reading it.
    // In a text "ab", CR, "cd", the range 0 to 3 becomes 0 to 2, while 3 to 5 stays because its
    // last unit is not a CR.
    if (paragraph.end != documentEnd)
        --paragraph.end;
    else if (paragraph.end > paragraph.start && accessor->GetCharacter(paragraph.end - 1) == kCR)
        --paragraph.end; // the last paragraph has an end mark only when the text ends with one
    return paragraph;
}

SVGenericRange<int> SVParagraphRangeSpec::ParagraphAt(const SVRangeSpecAccessor* accessor, int offset, int mode) {
    return ApplyMode(accessor, accessor->GetParagraphRange(offset), mode);
}

SVGenericRange<int> SVParagraphRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    return ParagraphAt(accessor, ResolveInner(accessor).start, mMode);
}

std::unique_ptr<SVRangeSpec> SVParagraphRangeSpec::NewEmpty() const {
    return std::unique_ptr<SVRangeSpec>(new SVParagraphRangeSpec());
}

void SVParagraphRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVNestedRangeSpec::CopyInto(target);
    auto* paragraph = dynamic_cast<SVParagraphRangeSpec*>(target);
    SV_ASSERT(paragraph != nullptr);
    paragraph->mMode = mMode;
}

ParagraphIDRangeSpec::ParagraphIDRangeSpec(const SVUUID& id) : ParagraphIDRangeSpec(0, id) {}

// The inner spec is a plain unresolved one, handed over without cloning; it only fills the place
// the base class keeps for it.
ParagraphIDRangeSpec::ParagraphIDRangeSpec(int mode, const SVUUID& id)
    : SVParagraphRangeSpec(std::make_unique<SVRangeSpec>(), mode), mID(id) {}

SVGenericRange<int> ParagraphIDRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    return ApplyMode(accessor, accessor->GetParagraphRange(mID), GetMode());
}

std::unique_ptr<SVRangeSpec> ParagraphIDRangeSpec::NewEmpty() const {
    // The nil identifier and mode 0 are placeholders that CopyInto overwrites when this is called
    // from Clone.
    return std::make_unique<ParagraphIDRangeSpec>(0, SVUUID::Nil());
}

void ParagraphIDRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVParagraphRangeSpec::CopyInto(target);
    // A target that is a paragraph spec without an identifier receives just the inner spec and the
    // mode.
    if (auto* withID = dynamic_cast<ParagraphIDRangeSpec*>(target))
        withID->mID = mID;
}
