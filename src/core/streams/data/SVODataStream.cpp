#include "core/streams/data/SVODataStream.h"

#include "core/streams/data/SVDataFileCode.h"
#include "core/streams/objects/SVStreamObject.h"

SVODataStream::SVODataStream(SVStreamIMP* storage) : SVOStream(storage) { Rewind(); }

SVODataStream::SVODataStream(SVMemObject& block) : SVOStream(block) { Rewind(); }


SVODataStream::SVODataStream(SVFileStream& file) : SVOStream(file) { Rewind(); }

void SVODataStream::StartFile(std::uint32_t code) {
    SVOStream::Rewind();
    PutInt32(static_cast<std::int32_t>(code));
    mLinkPosition = GetPosition();
    PutInt32(-1);
}

void SVODataStream::Rewind() { StartFile(sv::kDataFileCode); }

void SVODataStream::RewindForOlderFormat() { StartFile(sv::kOlderDataFileCode); }

SVOStream& SVODataStream::WriteObject(const SVStreamObject& object) {
    const int version = object.GetStructureVersion();
    if (version != -1) {
        const int record = GetPosition();
        SetPosition(mLinkPosition);
        PutInt32(record);
        SetPosition(record);
        mLinkPosition = record;
    }
    PutInt32(-1);
    PutInt32(version);
    return SVOStream::WriteObject(object);
}
