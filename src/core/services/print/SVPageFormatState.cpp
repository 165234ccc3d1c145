#include "core/services/print/SVPageFormatState.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVPageFormatState::Read(SVIStream& stream) {
    // Read whole before anything is kept: a record cut short or longer than its stream leaves the
    // state as it was.
    int tag = 0;
    stream.ReadInt(tag);
    if (tag != kValidTag) {
        mTag = tag;
        return;
    }
    int kind = 0;
    int length = 0;
    stream.ReadInt(kind).ReadInt(length);
    if (kind == 0 && length != 0) {
        if (length < 0 || length > stream.GetBytesLeft())
            throw SVException("Corrupted file", 0);
        stream.SetPosition(stream.GetPosition() + length);
    }
    mTag = kValidTag;
    mKind = kind;
    mLength = length;
}

void SVPageFormatState::Write(SVOStream& stream) const {
    if (mTag != kValidTag || mKind != 0)
        return;
    stream.WriteInt(kValidTag).WriteInt(0).WriteInt(0);
}
