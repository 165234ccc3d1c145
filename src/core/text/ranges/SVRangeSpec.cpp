/*
 * Turns descriptions of text into offset ranges by asking the accessor at the moment of use. The
 * fixed kinds ask it for a range or an offset directly; the nested kinds first have it resolve
 * their inner spec and then derive their own range from the result. Clone works through two
 * virtual calls, NewEmpty for an object of the right kind and CopyInto for its parameters, so a
 * new kind must override NewEmpty, and CopyInto too if it adds fields. Nested specs own clones of
 * what they are given, so no two of them share an inner spec.
 */
#include "core/text/ranges/SVRangeSpec.h"

#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"

namespace {

// Test the start to recognise this value; an end of 0 also occurs in real ranges, such as a caret
// at offset 0.
constexpr SVGenericRange<int> kUnresolved(kUnresolvedRangeStart, 0, false);

SVGenericRange<int> Caret(int offset) { return {offset, offset, false}; }

// CopyInto is only defined between specs of one kind; anything else is a programming error.
template <class Kind>
Kind& SameKind(SVRangeSpec* target) {
    // The pointer cast gives null for another kind, where a static cast would let the caller write
    // into fields the target does not have.
    auto* kind = dynamic_cast<Kind*>(target);
    SV_ASSERT(kind != nullptr);
    return *kind;
}

} // namespace

// ---- SVRangeSpec

SVRangeSpec::SVRangeSpec() : mRange(kUnresolved) {}

SVRangeSpec::SVRangeSpec(const SVGenericRange<int>& range) : mRange(range) {}

SVRangeSpec::SVRangeSpec(int start, int end) : mRange(start, end, false) {}

SVRangeSpec::SVRangeSpec(int offset) : mRange(Caret(offset)) {}

SVRangeSpec::SVRangeSpec(const SVPositionSpec* position) : mRange(kUnresolved), mPosition(position) {}

SVRangeSpec::~SVRangeSpec() = default;

SVGenericRange<int> SVRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    // A position takes precedence over the fixed range, which stays unresolved in a spec built
    // from one.
    if (mPosition)
        return Caret(accessor->GetPosition(*mPosition));
    return mRange;
}

std::unique_ptr<SVRangeSpec> SVRangeSpec::NewEmpty() const { return std::make_unique<SVRangeSpec>(); }

void SVRangeSpec::CopyInto(SVRangeSpec* target) const {
    SV_ASSERT(target != nullptr);
    target->mRange = mRange;
    // A kept copy must not depend on the caller's position object living on: it owns its own.
    if (mPosition) {
        // The pointer is set to the target's own copy, never to the source's, so the clone stays
        // valid after the source is gone. This holds for a clone of a clone as well.
        target->mOwnedPosition = std::make_unique<SVPositionSpec>(*mPosition);
        target->mPosition = target->mOwnedPosition.get();
    } else {
        // Both fields are cleared because a target that held a position before would otherwise go
        // on resolving to it instead of the range just copied.
        target->mOwnedPosition.reset();
        target->mPosition = nullptr;
    }
}

std::unique_ptr<SVRangeSpec> SVRangeSpec::Clone() const {
    // NewEmpty is virtual, so the copy has the dynamic kind of this spec even when called through
    // a base reference. A kind that inherited its parent's NewEmpty would be cloned as the parent.
    std::unique_ptr<SVRangeSpec> copy = NewEmpty();
    CopyInto(copy.get());
    return copy;
}

// ---- fixed kinds

SVGenericRange<int> SVSelectionRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    return accessor->GetSelectionRange();
}

std::unique_ptr<SVRangeSpec> SVSelectionRangeSpec::NewEmpty() const {
    return std::make_unique<SVSelectionRangeSpec>();
}

SVGenericRange<int> SVDocumentRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    // Only the end is taken from the accessor; the start is fixed at 0 whatever range it gives.
    return {0, accessor->GetDocumentRange().end, false};
}

std::unique_ptr<SVRangeSpec> SVDocumentRangeSpec::NewEmpty() const {
    return std::make_unique<SVDocumentRangeSpec>();
}

SVGenericRange<int> SVVisibleRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    return accessor->GetVisibleRange();
}

std::unique_ptr<SVRangeSpec> SVVisibleRangeSpec::NewEmpty() const {
    return std::make_unique<SVVisibleRangeSpec>();
}

SVPageRangeSpec::SVPageRangeSpec(int page) : mPage(page < 0 ? 0 : page) {}

SVGenericRange<int> SVPageRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    return accessor->GetPageRange(mPage);
}

// Page 0 is a placeholder that CopyInto replaces.
std::unique_ptr<SVRangeSpec> SVPageRangeSpec::NewEmpty() const { return std::make_unique<SVPageRangeSpec>(0); }

void SVPageRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVRangeSpec::CopyInto(target);
    SameKind<SVPageRangeSpec>(target).mPage = mPage;
}

SVRectangleRangeSpec::SVRectangleRangeSpec(const SVGenericRect<int>& rect) : mRect(rect) {}

SVGenericRange<int> SVRectangleRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const int start = accessor->GetOffsetAtPoint({mRect.x, mRect.y});
    // Both sizes must be 0 for a caret. A rectangle at 10, 20 with width 30 and height 0 still
    // looks up two points, 10, 20 and 40, 20.
    if (mRect.width == 0 && mRect.height == 0)
        return Caret(start);
    const int end = accessor->GetOffsetAtPoint({mRect.x + mRect.width, mRect.y + mRect.height});
    return {start, end, false};
}

std::unique_ptr<SVRangeSpec> SVRectangleRangeSpec::NewEmpty() const {
    return std::make_unique<SVRectangleRangeSpec>();
}

void SVRectangleRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVRangeSpec::CopyInto(target);
    SameKind<SVRectangleRangeSpec>(target).mRect = mRect;
}

SVAnchoredRangeSpec::SVAnchoredRangeSpec(int which) : mWhich(which) {}

SVGenericRange<int> SVAnchoredRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> selection = accessor->GetRange(SVSelectionRangeSpec());
    const int anchor = accessor->GetAnchor();
    // Without an anchor (-1) the selection counts as anchored at its start.
    const bool anchoredAtEnd = anchor > selection.start;
    // For a selection of 5 to 9, an anchor at 9 gives 9 as the anchored end and 5 as the moving
    // one. An anchor at 5, or none, gives 5 and 9.
    const int anchoredEnd = anchoredAtEnd ? selection.end : selection.start;
    const int activeEnd = anchoredAtEnd ? selection.start : selection.end;
    return Caret(mWhich == 0 ? anchoredEnd : activeEnd);
}

std::unique_ptr<SVRangeSpec> SVAnchoredRangeSpec::NewEmpty() const {
    return std::make_unique<SVAnchoredRangeSpec>();
}

void SVAnchoredRangeSpec::CopyInto(SVRangeSpec* target) const {
    SVRangeSpec::CopyInto(target);
    SameKind<SVAnchoredRangeSpec>(target).mWhich = mWhich;
}

// ---- nested kinds

SVNestedRangeSpec::SVNestedRangeSpec(const SVRangeSpec& inner) : mInner(inner.Clone()) {}

SVNestedRangeSpec::~SVNestedRangeSpec() = default;

std::unique_ptr<SVRangeSpec> SVNestedRangeSpec::NewEmpty() const {
    // The default constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<SVRangeSpec>(new SVNestedRangeSpec());
}

void SVNestedRangeSpec::CopyInto(SVRangeSpec* target) const {
    // Nested kinds never use the base fields, so only the inner spec is copied.
    SameKind<SVNestedRangeSpec>(target).mInner = mInner ? mInner->Clone() : nullptr;
}

SVGenericRange<int> SVNestedRangeSpec::ResolveInner(const SVRangeSpecAccessor* accessor) const {
    // The inner spec is null only until CopyInto has filled an object that NewEmpty made, or when
    // it was copied from such an object; it then counts as unresolved.
    return mInner ? accessor->GetRange(*mInner) : kUnresolved;
}

// A usable default is needed here because SVPositionSpec holds one of these by value even when its
// offset is absolute.
SVRangeSpecStartOrEnd::SVRangeSpecStartOrEnd() : SVNestedRangeSpec(SVSelectionRangeSpec()) {}

SVRangeSpecStartOrEnd::SVRangeSpecStartOrEnd(int which, const SVRangeSpec& inner)
    : SVNestedRangeSpec(inner), mWhich(which) {}

// The base copy constructors are deleted, so the inner spec is cloned by hand and passed to the
// constructor that takes ownership. The fields of SVRangeSpec keep their defaults, which nested
// kinds do not read.
SVRangeSpecStartOrEnd::SVRangeSpecStartOrEnd(const SVRangeSpecStartOrEnd& other)
    : SVNestedRangeSpec(other.GetInner() ? other.GetInner()->Clone() : nullptr), mWhich(other.mWhich) {}

SVRangeSpecStartOrEnd& SVRangeSpecStartOrEnd::operator=(const SVRangeSpecStartOrEnd& other) {
    if (this != &other)
        other.CopyInto(this);
    return *this;
}

SVGenericRange<int> SVRangeSpecStartOrEnd::ImpGetRange(const SVRangeSpecAccessor* accessor) const {
    const SVGenericRange<int> inner = ResolveInner(accessor);
    // With an inner range of 3 to 8, which 0 gives a caret at 3 and any other value one at 8.
    return Caret(mWhich == 0 ? inner.start : inner.end);
}

std::unique_ptr<SVRangeSpec> SVRangeSpecStartOrEnd::NewEmpty() const {
    return std::make_unique<SVRangeSpecStartOrEnd>();
}

void SVRangeSpecStartOrEnd::CopyInto(SVRangeSpec* target) const {
    SVNestedRangeSpec::CopyInto(target);
    SameKind<SVRangeSpecStartOrEnd>(target).mWhich = mWhich;
}

// ---- SVPositionSpec

SVPositionSpec::SVPositionSpec(int offset) : mRelative(false), mOffset(offset) {}

// Copying where clones its inner spec, so a temporary may be passed, as the shared constants do.
SVPositionSpec::SVPositionSpec(const SVRangeSpecStartOrEnd& where) : mRelative(true), mWhere(where), mOffset(0) {}

int SVPositionSpec::Resolve(const SVRangeSpecAccessor* accessor) const {
    if (!mRelative)
        return mOffset;
    // Resolves the inner spec directly and picks the end here. SVRangeSpecStartOrEnd::ImpGetRange
    // makes the same choice, so a change to the meaning of which has to be made in both places.
    const SVGenericRange<int> range = accessor->GetRange(*mWhere.GetInner());
    return mWhere.GetWhich() == 0 ? range.start : range.end;
}
