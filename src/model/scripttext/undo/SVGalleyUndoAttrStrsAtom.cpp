/*
 * Captures a range of a text and later restores or removes it. Start and end codes wait in
 * mPendingStart and mPendingEnd until a kind code turns them into mRange and captures the string,
 * paragraph formats and embedded objects together. Perform first builds the inverse by replaying
 * the same pending offsets on the present text, then makes its change. Offsets are absolute, so
 * the text must have the same positions as right after the recorded change.
 */
#include "model/scripttext/undo/SVGalleyUndoAttrStrsAtom.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <algorithm>

namespace codes = SVGalleyUndoCodes;

SVGalleyUndoAttrStrsAtom::SVGalleyUndoAttrStrsAtom(int kind, SVGalleyText& text) : mText(text), mKind(kind) {}

// Sets the string but no range, so Perform returns null until a kind code arrives, and that code's
// capture replaces the string.
SVGalleyUndoAttrStrsAtom::SVGalleyUndoAttrStrsAtom(int kind, const SVAttributedString& string, SVGalleyText& text)
    : mText(text), mString(string), mKind(kind)
{
}

SVGalleyUndoAttrStrsAtom::~SVGalleyUndoAttrStrsAtom() = default;

void SVGalleyUndoAttrStrsAtom::Notify(int code, void* data)
{
    const bool valued = code == codes::kRangeStart || code == codes::kRangeEnd || code == codes::kRangeStartAlt ||
                        code == codes::kRangeEndAlt;
    // A start or end without data is dropped before it is dereferenced, and the earlier pending
    // offset stays.
    if (valued && !data)
        return;
    RecordChange(code, valued ? *static_cast<const std::int64_t*>(data) : 0);
}

void SVGalleyUndoAttrStrsAtom::RecordChange(int code, std::int64_t value)
{
    switch (code) {
    case codes::kRangeStart:
    case codes::kRangeStartAlt:
        mPendingStart = value;
        return;
    case codes::kRangeEnd:
    case codes::kRangeEndAlt:
        mPendingEnd = value;
        return;
    case kFormatsChanged:
    case kTextRemoved:
    case kFormatsChangedBack:
    case kTextInserted:
        // The capture reads the live text at once, so kind 4 has to arrive before the text is
        // removed, and 3 or 14 before the formats change. The pending offsets are kept, as
        // MakeInverse needs them.
        mKind = code;
        mRange = {static_cast<int>(mPendingStart), static_cast<int>(mPendingEnd), false};
        SetAttributedString();
        return;
    default:
        return;
    }
}

bool SVGalleyUndoAttrStrsAtom::IsValid() const
{
    // Unset only while both fields hold their initial values; a captured range of 0 to 0 is valid,
    // because its start differs.
    return mRange.start != 0x7fffffff || mRange.end != 0;
}

bool SVGalleyUndoAttrStrsAtom::IsEmpty() const
{
    return !IsValid() && SVUndoObject::IsEmpty();
}

void SVGalleyUndoAttrStrsAtom::SetAttributedString()
{
    SVGalleyText& text = mText.Get();
    // Only the reading is clamped, mRange keeps the offsets it was given: 10 to 50 in a text of
    // size 30 reads 10 to 30.
    const SVGenericRange<int> range(std::clamp(mRange.start, 0, text.GetTextSize()),
                                    std::clamp(mRange.end, 0, text.GetTextSize()));
    mString = text.GetAttributedString(SVRangeSpec(range.start, range.end), 0);
    mParagraphs.clear();
    text.VisitParagraphRanges(0, range, [&](const SVGenericRange<int>& paragraph) {
        mParagraphs.push_back({SVGenericRange<int>(paragraph.start - mRange.start, paragraph.end - mRange.start),
                               text.GetParagraphDesc(SVRangeSpec(paragraph.start, paragraph.start))});
        return kVisitorContinue;
    });
    mObjects.clear();
    text.VisitEmbeddedRefs(0, range, [this](SVEmbeddedRef& object, int offset) {
        // As its most derived class, so that putting it back writes all of it (a picture's image,
        // a dual dialogue's columns), not only what every object has.
        std::shared_ptr<SVEmbeddedRef> copy;
        if (object.GetRecord())
            copy = SVEmbeddedRef::FromRecord(object.GetRecord());
        // Without a record, or when none could be built from it, the copy has just the base
        // class's part.
        if (!copy)
            copy = std::make_shared<SVEmbeddedRef>(object);
        // The offset is a position in the text, unlike the paragraph ranges above, which are
        // relative to mRange.start.
        mObjects.push_back({offset, std::move(copy)});
    });
}

int SVGalleyUndoAttrStrsAtom::InverseKind(int kind)
{
    switch (kind) {
    case kFormatsChanged:
        return kFormatsChangedBack;
    case kFormatsChangedBack:
        return kFormatsChanged;
    case kTextRemoved:
        return kTextInserted;
    case kTextInserted:
        return kTextRemoved;
    default:
        return kind;
    }
}

std::unique_ptr<SVGalleyUndoAttrStrsAtom> SVGalleyUndoAttrStrsAtom::MakeInverse(SVGalleyText& text) const
{
    // For kind 4 the removed text is not back yet, so the inverse captures whatever stands at
    // those offsets. Performing kind 15 uses only the range, and its own inverse captures afresh.
    const int kind = InverseKind(mKind);
    auto inverse = std::make_unique<SVGalleyUndoAttrStrsAtom>(kind, text);
    inverse->mPendingStart = mPendingStart;
    inverse->mPendingEnd = mPendingEnd;
    // Captures the range as it is before this atom changes it: what the redo puts back.
    inverse->RecordChange(kind, 0);
    inverse->mFlag = mFlag;
    return inverse;
}

void SVGalleyUndoAttrStrsAtom::ReinsertObjects(SVGalleyText& text) const
{
    for (const EmbeddedObject& entry : mObjects) {
        const int offset = entry.offset;
        // The applied string already fills the object's two units, so they are removed before the
        // object goes in. The length stays the same and the offsets of later objects still fit.
        text.RemoveText(SVRangeSpec(offset, offset + 2));
        text.InsertEmbeddedRef(*entry.object, SVPositionSpec(offset), false);
        // The object's two units take their captured format again.
        const int relative = offset - mRange.start;
        for (const SVAttributeRun& run : mString.GetRuns()) {
            // Runs count from the range start: with the range at 10 and the object at 12, only a
            // run of exactly 2 to 4 matches.
            if (run.range.start == relative && run.range.end == relative + 2)
                text.SetFontDesc(run.desc, SVRangeSpec(offset, offset + 2), false);
        }
    }
}

std::unique_ptr<SVUndoObject> SVGalleyUndoAttrStrsAtom::Perform()
{
    if (!IsValid())
        return nullptr;
    SVGalleyText& text = mText.Get();
    std::unique_ptr<SVGalleyUndoAttrStrsAtom> inverse = MakeInverse(text);
    switch (mKind) {
    case kFormatsChanged:
    case kFormatsChangedBack:
        text.ApplyAttributedString(mString, SVRangeSpec(mRange.start, mRange.end), false);
        ReinsertObjects(text);
        break;
    case kTextRemoved:
        text.ApplyAttributedString(mString, SVRangeSpec(mRange.start, mRange.start), true);
        ReinsertObjects(text);
        // Comes after string and objects, when the paragraphs' positions exist again. A negative
        // relative start, such as -6 for a paragraph at 4 in a range from 10, is raised to 0, so
        // no position before the range is used.
        for (const ParagraphFormat& paragraph : mParagraphs) {
            const int at = mRange.start + std::max(paragraph.range.start, 0);
            text.SetParagraphDesc(paragraph.desc, SVRangeSpec(at, at));
        }
        break;
    case kTextInserted:
        // The inverse has captured this text just above, which lets a redo insert it again.
        text.RemoveText(SVRangeSpec(mRange.start, mRange.end));
        break;
    default:
        break;
    }
    text.NoteChange(1, 0);
    return inverse;
}
