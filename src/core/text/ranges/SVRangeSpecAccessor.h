#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"

class SVRangeSpec;
class SVPositionSpec;
class SVUUID;

// The questions a range spec may ask of a text. Every text object implements the Imp operations;
// everybody else calls the public members, and resolves specs only through GetRange.
//
// What an implementation must answer:
// - paragraph (offset): the paragraph holding the offset, with its end mark (CR) when it has one;
//   an offset at the text end gives the last paragraph;
// - paragraph (identifier): the paragraph carrying it, else the unresolved range;
// - word, line: the word by the text's word rule, the laid-out line with its CR or LF;
// - page: the text laid out on the page (from 0), flag set when it reaches the text end;
// - selection: start <= end, the flag carrying the text's selection state;
// - document: {0, number of UTF-16 units, false};
// - position: the position spec resolved against this accessor (SVPositionSpec::Resolve);
// - offset at point: the character under the point, in the text's own coordinates;
// - anchor: the end of the selection that stays put while it is extended, or -1;
// - visible: an SVRectangleRangeSpec over the bounds of the visible area, resolved;
// - character: the UTF-16 unit at the offset, 0 outside the text.
// None of them reports errors: questions out of range get neutral answers.
class SVRangeSpecAccessor {
public:
    virtual ~SVRangeSpecAccessor();

    SVGenericRange<int> GetRange(const SVRangeSpec& spec) const;
    void GetRangeBounds(const SVRangeSpec& spec, int& start, int& end) const;

    SVGenericRange<int> GetParagraphRange(int offset) const { return ImpGetParagraphRange(offset); }
    SVGenericRange<int> GetParagraphRange(const SVUUID& id) const { return ImpGetParagraphRange(id); }
    SVGenericRange<int> GetWordRange(int offset) const { return ImpGetWordRange(offset); }
    SVGenericRange<int> GetLineRange(int offset) const { return ImpGetLineRange(offset); }
    SVGenericRange<int> GetPageRange(int page) const { return ImpGetPageRange(page); }
    SVGenericRange<int> GetSelectionRange() const { return ImpGetSelectionRange(); }
    SVGenericRange<int> GetDocumentRange() const { return ImpGetDocumentRange(); }
    int GetPosition(const SVPositionSpec& position) const { return ImpGetPosition(position); }
    int GetOffsetAtPoint(const SVGenericPoint<int>& point) const { return ImpGetOffsetAtPoint(point); }
    int GetAnchor() const { return ImpGetAnchor(); }
    SVGenericRange<int> GetVisibleRange() const { return ImpGetVisibleRange(); }
    char16_t GetCharacter(int offset) const { return ImpGetCharacter(offset); }

protected:
    virtual SVGenericRange<int> ImpGetParagraphRange(int offset) const = 0;
    virtual SVGenericRange<int> ImpGetParagraphRange(const SVUUID& id) const = 0;
    virtual SVGenericRange<int> ImpGetWordRange(int offset) const = 0;
    virtual SVGenericRange<int> ImpGetLineRange(int offset) const = 0;
    virtual SVGenericRange<int> ImpGetPageRange(int page) const = 0;
    virtual SVGenericRange<int> ImpGetSelectionRange() const = 0;
    virtual SVGenericRange<int> ImpGetDocumentRange() const = 0;
    virtual int ImpGetPosition(const SVPositionSpec& position) const = 0;
    virtual int ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const = 0;
    virtual int ImpGetAnchor() const;
    virtual SVGenericRange<int> ImpGetVisibleRange() const = 0;
    virtual char16_t ImpGetCharacter(int offset) const = 0;
};
