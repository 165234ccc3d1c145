/*
 * Moves one integer between the stream and the offset, through a local, so a throwing read changes
 * nothing.
 */
#include "model/scripttext/embeds/SVDualDialogueObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVDualDialogueObject::Read(SVIStream& stream)
{
    int position = 0;
    stream.ReadInt(position);
    mPosition = position;
}

void SVDualDialogueObject::Write(SVOStream& stream) const
{
    stream.WriteInt(mPosition);
}
