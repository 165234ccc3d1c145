#include "core/services/print/SVPageFormatState.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVPageFormatState::Read(SVIStream& stream) {
    int tag = 0;
    stream.ReadInt(tag);
    mTag = tag;
    if (tag != kValidTag)
        return;
    int kind = 0;
    int length = 0;
    stream.ReadInt(kind).ReadInt(length);
    mKind = kind;
    mLength = length;
    if (kind == 0 && length != 0) {
        if (length < 0 || length > stream.GetBytesLeft())
            throw SVException("Corrupted file", 0);
        stream.SetPosition(stream.GetPosition() + length);
    }
    mTag = kValidTag;
}

void SVPageFormatState::Write(SVOStream& stream) const {
    if (mTag != kValidTag || mKind != 0)
        return;
    stream.WriteInt(kValidTag).WriteInt(0).WriteInt(0);
}
