#include "model/notes/SVNoteMarker.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVAppendUTF8.h"

void SVNoteMarker::Read(SVIStream& stream)
{
    SVNameObject::Read(stream);
    stream.ReadInt(mMarker);
    stream.ReadInt(mID);
    mColor.Read(stream);
}

void SVNoteMarker::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteInt(mMarker);
    stream.WriteInt(mID);
    mColor.Write(stream);
}

std::string SVNoteMarker::GetLabel() const
{
    std::string label = "[";
    // The marker is a character code; one that is no Unicode scalar value shows as nothing.
    if (mMarker > 0 && mMarker <= 0x10FFFF && !(mMarker >= 0xD800 && mMarker <= 0xDFFF))
        sv::AppendUTF8(label, static_cast<char32_t>(mMarker));
    return label + "] - " + mName;
}
