#pragma once

#include <cstdint>

class SVIStream;
class SVOStream;

// Base of every value stored outside a single run. A subclass reads exactly what it writes, in
// the same order; it is normally stored inside a length-prefixed block (SVOStream::WriteObject),
// so a Read that takes less than its block is harmless.
//
// The structure version is the object's own layout version (-1: unversioned); the stream
// version and legacy encoding tell a reader which encoding the object's data was made with.
class SVStreamObject {
public:
    static constexpr std::int32_t kCurrentStreamVersion = 13;

    SVStreamObject() = default;
    SVStreamObject(const SVStreamObject&) = default;
    SVStreamObject& operator=(const SVStreamObject&) = default;
    virtual ~SVStreamObject() = default;

    virtual void Read(SVIStream& stream) = 0;
    virtual void Write(SVOStream& stream) const = 0;

    std::int32_t GetStructureVersion() const { return mStructureVersion; }
    void SetStructureVersion(std::int32_t version) { mStructureVersion = version; }
    std::int32_t GetStreamVersion() const { return mStreamVersion; }
    void SetStreamVersion(std::int32_t version) { mStreamVersion = version; }
    int GetLegacyEncoding() const { return mLegacyEncoding; }
    void SetLegacyEncoding(std::int16_t encoding) { mLegacyEncoding = encoding; }

private:
    std::int32_t mStructureVersion = -1;
    std::int32_t mStreamVersion = kCurrentStreamVersion;
    std::int16_t mLegacyEncoding = 0;
};

// Stands in where a stream object is required but nothing is to be stored.
class SVNullStreamObject : public SVStreamObject {
public:
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
};
