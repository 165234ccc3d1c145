/*
 * Streams the base class part first and the offset second; both methods must keep that same order.
 */
#include "model/runs/SVParDataObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVParDataObject::Read(SVIStream& stream)
{
    SVNameObject::Read(stream);
    stream.ReadInt(mPosition);
}

void SVParDataObject::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteInt(mPosition);
}
