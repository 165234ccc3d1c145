#include "model/revisions/RevisionStreamReads.h"

#include "core/streams/SVByteOrder.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVStreamObject.h"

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

// Reads the object it wraps and notes that it did: the stream skips an absent block (count -1),
// and a data-file stream reads the record header in front of every block first, so whether the
// block was there is known only once the stream has read it.
class PresenceReader : public SVStreamObject {
public:
    explicit PresenceReader(SVStreamObject& object) : mObject(object) {}
    void Read(SVIStream& stream) override {
        mRead = true;
        mObject.Read(stream);
    }
    void Write(SVOStream&) const override {}
    bool WasRead() const { return mRead; }

private:
    SVStreamObject& mObject;
    bool mRead = false;
};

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
    PresenceReader reader(object);
    stream.ReadObject(reader);
    if (!reader.WasRead())
        sv::ThrowCorruptedFile();
    stream.EndNamedValue();
}

} // namespace sv::revisions
