/*
 * Reads, writes, measures and draws a note that sits in the text as an embedded object. Writing
 * and drawing go through the owner text to its note manager, using the note's ID, to get the
 * current body and colour. When the owner, the manager or the note is lacking, they fall back on
 * the object's own text and on white.
 */
#include "model/notes/SVScriptNoteEmbeddedRef.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"

#include <cmath>

SVScriptNoteEmbeddedRef::SVScriptNoteEmbeddedRef(memory_ref record, SVSPText* owner)
    : SVEmbeddedTextRef(record), mOwner(owner)
{
    Refresh();
}

SVScriptNoteEmbeddedRef::SVScriptNoteEmbeddedRef(std::int32_t markerID, std::uint8_t flag, SVSPText* owner)
    : SVEmbeddedTextRef(kEmbeddedScriptNote, 0, 0), mOwner(owner), mMarkerID(markerID), mFlag(flag)
{
}

SVScriptNoteEmbeddedRef::SVScriptNoteEmbeddedRef(SVSPText* owner)
    : SVEmbeddedTextRef(kEmbeddedScriptNote, 0, 0), mOwner(owner)
{
}

SVScriptNoteEmbeddedRef::~SVScriptNoteEmbeddedRef() = default;

void SVScriptNoteEmbeddedRef::Read(SVIStream& stream)
{
    SVEmbeddedRef::Read(stream);
    stream.ReadObject(GetText());
    int flag = 0;
    int marker = 0;
    stream.ReadInt(flag);
    stream.ReadInt(marker);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    stream.ReadInt(left);
    stream.ReadInt(top);
    stream.ReadInt(right);
    stream.ReadInt(bottom);
    int noteID = -1;
    stream.ReadInt(noteID);
    // The flag is 32 bits wide in the stream but 8 in memory, so only its low byte survives: 257
    // would become 1.
    mFlag = static_cast<std::uint8_t>(flag);
    mMarkerID = marker;
    // The stream holds edges, the rectangle holds a size: edges 10, 20, 110, 70 give a width of
    // 100 and a height of 50. Write adds them up again.
    SetWindowRect(SVGenericRect<int>(left, top, right - left, bottom - top));
    mNoteID = noteID;
}

void SVScriptNoteEmbeddedRef::Write(SVOStream& stream) const
{
    SVEmbeddedRef::Write(stream);
    const std::shared_ptr<SVScriptNoteMgr> notes = mOwner ? mOwner->GetScriptNoteMgr() : nullptr;
    // The manager's body comes first because the note may have been edited there since the object
    // was made.
    SVGalleyText* body = notes && mNoteID >= 0 ? notes->GetNoteBody(mNoteID) : nullptr;
    stream.WriteObject(body ? *body : GetText());
    stream.WriteInt(mFlag);
    stream.WriteInt(mMarkerID);
    const SVGenericRect<int> frame = GetWindowRect();
    stream.WriteInt(frame.x);
    stream.WriteInt(frame.y);
    stream.WriteInt(frame.x + frame.width);
    stream.WriteInt(frame.y + frame.height);
    stream.WriteInt(mNoteID);
}

SVGenericDimension<int> SVScriptNoteEmbeddedRef::GetSize(SVGraphics*) const
{
    // 0.18 inch at 72 points is 12.96, rounded to 13; 0.155 inch is 11.16, rounded to 11. The
    // graphics argument is not used, so callers may pass null.
    return SVGenericDimension<int>(static_cast<int>(std::lround(0.18 * 72)), static_cast<int>(std::lround(0.155 * 72)));
}

SVColor SVScriptNoteEmbeddedRef::NoteColor() const
{
    const std::shared_ptr<SVScriptNoteMgr> notes = mOwner ? mOwner->GetScriptNoteMgr() : nullptr;
    if (notes && mNoteID >= 0)
        if (const SVScriptNoteMgr::NotePtr note = notes->GetScriptNote(mNoteID))
            return note->GetColor();
    return SVColor::White();
}

void SVScriptNoteEmbeddedRef::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const
{
    const SVColor color = NoteColor();
    const SVPen pen(color, 0);
    graphics.DrawRect(rect, pen, SVBrush(true, 0));
    const SVFontSpec font(SVFontSpec::kScriptFontName, 8, 0, color, SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
                          std::string());
    const SVGenericRect<int> inside(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
    graphics.DrawTextInRect("1", inside, 1, font, false);
    // For a 13 by 11 box at 0, 0 the shadow lines run along x 11 and y 10 and meet at that corner.
    const int right = rect.x + rect.width - 2;
    const int bottom = rect.y + rect.height - 1;
    graphics.DrawLine(SVGenericPoint<int>(right, rect.y + 1), SVGenericPoint<int>(right, bottom), pen);
    graphics.DrawLine(SVGenericPoint<int>(rect.x + 1, bottom), SVGenericPoint<int>(right, bottom), pen);
}
