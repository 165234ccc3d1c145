#include "model/revisions/RevisionStreamReads.h"

#include "core/streams/SVByteOrder.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVStreamObject.h"

namespace sv::revisions {

namespace {

// Opens the named value and makes sure data is left for it.
void BeginStoredValue(SVIStream& stream, const char* name) {
    if (!stream.BeginNamedValue(name) || !stream.CanRead())
        sv::ThrowCorruptedFile();
}

// Whether the 32-bit count at the position is negative; the position is left as it was.
bool StoredCountIsNegative(SVIStream& stream) {
    const int start = stream.GetPosition();
    unsigned char count[4];
    stream.ReadBytes(count, 4);
    stream.SetPosition(start);
    return static_cast<std::int32_t>(sv::bytes::LoadBE32(count)) < 0;
}

} // namespace

std::int32_t ReadStoredInt(SVIStream& stream, const char* name) {
    BeginStoredValue(stream, name);
    int value = 0;
    stream.ReadInt(value);
    stream.EndNamedValue();
    return value;
}

bool ReadStoredBool(SVIStream& stream, const char* name) {
    BeginStoredValue(stream, name);
    bool value = false;
    stream.ReadBool(value);
    stream.EndNamedValue();
    return value;
}

std::string ReadStoredString(SVIStream& stream, const char* name) {
    BeginStoredValue(stream, name);
    if (StoredCountIsNegative(stream))
        sv::ThrowCorruptedFile();
    std::string value;
    stream.ReadString(value);
    stream.EndNamedValue();
    return value;
}

void ReadStoredObject(SVIStream& stream, SVStreamObject& object, const char* name) {
    BeginStoredValue(stream, name);
    if (StoredCountIsNegative(stream))
        sv::ThrowCorruptedFile();
    stream.ReadObject(object);
    stream.EndNamedValue();
}

} // namespace sv::revisions
