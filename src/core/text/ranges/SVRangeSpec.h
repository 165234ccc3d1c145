#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>

class SVRangeSpecAccessor;
class SVPositionSpec;

// A description of a piece of text ("the selection", "page 3", "offsets 10 to 20") that is
// resolved against a concrete text only when it is used, through the text's accessor. Specs hold
// no text and cache nothing, so one built before an edit still names the right text after it.
//
// Specs are copied only through Clone (NewEmpty, then CopyInto), which keeps the dynamic kind;
// everything that keeps a spec beyond a call keeps a clone.
class SVRangeSpec {
public:
    SVRangeSpec(); // unresolved
    explicit SVRangeSpec(const SVGenericRange<int>& range);
    SVRangeSpec(int start, int end);
    explicit SVRangeSpec(int offset); // a caret
    // A caret at the position. The spec refers to the position without copying it, so the
    // position must outlive the spec; a clone owns a copy of the position instead.
    explicit SVRangeSpec(const SVPositionSpec* position);
    virtual ~SVRangeSpec();

    SVRangeSpec(const SVRangeSpec&) = delete;
    SVRangeSpec& operator=(const SVRangeSpec&) = delete;

    // The resolution; code outside the spec family resolves through SVRangeSpecAccessor::GetRange.
    virtual SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const;
    // A new spec of the same kind in its default state.
    virtual std::unique_ptr<SVRangeSpec> NewEmpty() const;
    // Copies this spec's parameters into target, which must be of the same kind (from NewEmpty).
    virtual void CopyInto(SVRangeSpec* target) const;

    std::unique_ptr<SVRangeSpec> Clone() const;

    const SVGenericRange<int>& GetFixedRange() const { return mRange; }
    const SVPositionSpec* GetPosition() const { return mPosition; }

private:
    SVGenericRange<int> mRange;
    const SVPositionSpec* mPosition = nullptr;
    std::unique_ptr<SVPositionSpec> mOwnedPosition; // set in clones of a position-bound caret
};

class SVSelectionRangeSpec : public SVRangeSpec {
public:
    SVSelectionRangeSpec() = default;
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
};

// The whole text: always starts at 0.
class SVDocumentRangeSpec : public SVRangeSpec {
public:
    SVDocumentRangeSpec() = default;
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
};

class SVVisibleRangeSpec : public SVRangeSpec {
public:
    SVVisibleRangeSpec() = default;
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
};

// The text laid out on a page, counted from 0; a negative page is page 0.
class SVPageRangeSpec : public SVRangeSpec {
public:
    explicit SVPageRangeSpec(int page);
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;
    int GetPage() const { return mPage; }

private:
    int mPage;
};

// The text between the offsets under the rectangle's top-left and bottom-right corners; a caret
// at the top-left for a rectangle without width and height.
class SVRectangleRangeSpec : public SVRangeSpec {
public:
    explicit SVRectangleRangeSpec(const SVGenericRect<int>& rect = SVGenericRect<int>());
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;
    const SVGenericRect<int>& GetRect() const { return mRect; }

private:
    SVGenericRect<int> mRect;
};

// A caret at one end of the selection: which 0 is the end at the anchor, any other value the
// end that moves while the selection is extended.
class SVAnchoredRangeSpec : public SVRangeSpec {
public:
    explicit SVAnchoredRangeSpec(int which = 1);
    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;
    int GetWhich() const { return mWhich; }

private:
    int mWhich;
};

// Base of the specs that describe text relative to another spec. It owns a private clone of
// that inner spec and resolves it afresh on every resolution. On its own it is unresolved.
class SVNestedRangeSpec : public SVRangeSpec {
public:
    explicit SVNestedRangeSpec(const SVRangeSpec& inner);
    ~SVNestedRangeSpec() override;

    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    // Replaces the target's inner spec by a clone of this one's.
    void CopyInto(SVRangeSpec* target) const override;

    const SVRangeSpec* GetInner() const { return mInner.get(); }

protected:
    SVNestedRangeSpec() = default; // no inner spec yet: NewEmpty of kinds that CopyInto fills
    explicit SVNestedRangeSpec(std::unique_ptr<SVRangeSpec> inner) : mInner(std::move(inner)) {}
    SVGenericRange<int> ResolveInner(const SVRangeSpecAccessor* accessor) const;

private:
    std::unique_ptr<SVRangeSpec> mInner;
};

// A caret at the start (which 0) or the end (any other value) of the inner spec. Unlike the other
// nested kinds it can be copied and assigned (the copy clones the inner spec), so that position
// specs holding one by value copy safely.
class SVRangeSpecStartOrEnd : public SVNestedRangeSpec {
public:
    SVRangeSpecStartOrEnd(); // the start of the selection
    SVRangeSpecStartOrEnd(int which, const SVRangeSpec& inner);
    SVRangeSpecStartOrEnd(const SVRangeSpecStartOrEnd& other);
    SVRangeSpecStartOrEnd& operator=(const SVRangeSpecStartOrEnd& other);

    SVGenericRange<int> ImpGetRange(const SVRangeSpecAccessor* accessor) const override;
    std::unique_ptr<SVRangeSpec> NewEmpty() const override;
    void CopyInto(SVRangeSpec* target) const override;

    int GetWhich() const { return mWhich; }

private:
    int mWhich = 0;
};

// A single offset: fixed (absolute), or the start or end of another spec at the time of use
// (relative). Copying a position clones the spec inside it.
class SVPositionSpec {
public:
    explicit SVPositionSpec(int offset);
    explicit SVPositionSpec(const SVRangeSpecStartOrEnd& where);

    int Resolve(const SVRangeSpecAccessor* accessor) const;

    bool IsRelative() const { return mRelative; }
    const SVRangeSpecStartOrEnd& GetWhere() const { return mWhere; }
    int GetOffset() const { return mOffset; }

private:
    bool mRelative;
    SVRangeSpecStartOrEnd mWhere; // the start of the selection, never resolved, when absolute
    int mOffset;                  // 0 when relative
};
