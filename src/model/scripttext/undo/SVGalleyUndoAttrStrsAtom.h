#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/galleytext/undo/SVGalleyUndoTextRef.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class SVEmbeddedRef;
class SVGalleyText;

// An undo atom that puts back a captured stretch of a text as an attributed string (text,
// character runs, the paragraph formats and the embedded objects of the range) instead of an
// engine record. It collects the codes of one change (the change codes of SVGalleyUndoCodes.h):
// the start (5 or 12) and end (6 or 13) of the range, then its kind, which captures the range as
// it is now:
//   3, 14  the character formats of the range change: undo applies the captured runs again over
//          the range (its text unchanged) and puts the embedded objects back;
//   4      the range's text is removed: undo inserts the captured string at the range start,
//          then its embedded objects and paragraph formats;
//   15     text is inserted over the range: undo removes the range.
// Performing answers the inverse atom (3 <-> 14, 4 <-> 15), which captured the range just before
// this atom changed it. Codes above 15 and the others are ignored. The text's edits while it
// performs are its caller's to keep out of the undo history.
class SVGalleyUndoAttrStrsAtom : public SVUndoObject {
public:
    static constexpr int kFormatsChanged = 3;
    static constexpr int kTextRemoved = 4;
    static constexpr int kFormatsChangedBack = 14;
    static constexpr int kTextInserted = 15;

    // A paragraph of the range: its range relative to the atom's start and its format.
    struct ParagraphFormat {
        SVGenericRange<int> range;
        SVParagraphDesc desc;
    };
    // An embedded object of the range at its text offset.
    struct EmbeddedObject {
        int offset;
        std::shared_ptr<SVEmbeddedRef> object;
    };

    SVGalleyUndoAttrStrsAtom(int kind, SVGalleyText& text);
    // Starts from a copy of the string.
    SVGalleyUndoAttrStrsAtom(int kind, const SVAttributedString& string, SVGalleyText& text);
    ~SVGalleyUndoAttrStrsAtom() override;

    // The change codes: 5/12 start, 6/13 end (data: const std::int64_t*), 3/4/14/15 the kind
    // (captures the range).
    void Notify(int code, void* data) override;
    void RecordChange(int code, std::int64_t value);
    // Undoes the change and answers the inverse atom; an atom that is not valid changes nothing
    // and answers null.
    std::unique_ptr<SVUndoObject> Perform() override;
    // Nothing to undo until the range is captured (and no perform callback is set).
    bool IsEmpty() const override;
    bool CanMerge(int, SVUndoable*) const override { return false; }
    // The range is captured: start != 0x7fffffff or end != 0.
    bool IsValid() const;
    // Captures the range from the text (string, paragraph formats, embedded objects).
    void SetAttributedString();

    int GetKind() const { return mKind; }
    const SVGenericRange<int>& GetRange() const { return mRange; }
    const SVAttributedString& GetAttributedString() const { return mString; }
    const std::vector<ParagraphFormat>& GetParagraphFormats() const { return mParagraphs; }
    const std::vector<EmbeddedObject>& GetEmbeddedObjects() const { return mObjects; }
    std::uint8_t GetFlag() const { return mFlag; }
    void SetFlag(std::uint8_t flag) { mFlag = flag; }

private:
    static int InverseKind(int kind);
    std::unique_ptr<SVGalleyUndoAttrStrsAtom> MakeInverse(SVGalleyText& text) const;
    void ReinsertObjects(SVGalleyText& text) const;

    SVGalleyUndoTextRef mText;
    SVAttributedString mString{std::string()};
    std::vector<ParagraphFormat> mParagraphs;
    std::vector<EmbeddedObject> mObjects;
    SVGenericRange<int> mRange{0x7fffffff, 0, false};
    std::uint8_t mFlag = 0;
    int mKind;
    std::int64_t mPendingStart = 0;
    std::int64_t mPendingEnd = 0;
};
