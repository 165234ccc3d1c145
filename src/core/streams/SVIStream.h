#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericOffset.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/streams/SVStreamProgress.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SVFileStream;
class SVMemObject;
class SVOStream;
class SVStreamIMP;
class SVStreamObject;
class SVString;
class SVUUID;

// Named memory blocks stored as one value.
using SVBlobMap = std::unordered_map<std::string, std::unique_ptr<SVMemObject>>;

namespace sv {
// Raises SVException "Corrupted file" (code 0): a stored length or count that the data cannot hold.
[[noreturn]] void ThrowCorruptedFile();
} // namespace sv

// Reads the program's binary encoding from a storage implementation: integers big-endian,
// doubles and 64-bit integers little-endian, strings and objects behind 32-bit byte counts.
//
// Stored data is untrusted. A typed read that finds no data left leaves its target unchanged
// (older, shorter layouts rely on this); a value cut short, or a length or count larger than the
// bytes left before the end of the data or of the enclosing object's block, raises "Corrupted
// file" before anything is allocated, and the target keeps its value. No read passes the end of
// the block that is being read.
class SVIStream {
public:
    // Uses the storage without owning it, from position 0.
    explicit SVIStream(SVStreamIMP* storage);
    // Reads the block through a memory storage of its own, from position 0.
    explicit SVIStream(SVMemObject& block);
    // Reads the open file through a file storage of its own, from position 0.
    explicit SVIStream(SVFileStream& file);
    SVIStream(const SVIStream&) = delete;
    SVIStream& operator=(const SVIStream&) = delete;
    virtual ~SVIStream();

    virtual int GetPosition() const;
    virtual void SetPosition(int position); // leaves the end limit alone
    virtual bool IsAtEnd() const;
    virtual int GetSize() const;
    virtual void Rewind(); // position 0, end limit cleared
    virtual SVStreamIMP* GetImp() const { return mImp; }

    virtual SVIStream& ReadChar(char& value);
    virtual SVIStream& ReadShort(short& value);
    virtual SVIStream& ReadLong(long& value);
    virtual SVIStream& ReadInt(int& value);
    virtual SVIStream& ReadDouble(double& value);
    virtual SVIStream& ReadBool(bool& value);
    virtual SVIStream& ReadInt64(std::int64_t& value);
    virtual SVIStream& ReadString(std::string& value);
    virtual SVIStream& ReadUTF16String(std::u16string& value);
    virtual SVIStream& ReadSVString(SVString& value);
    virtual SVIStream& ReadSVStringVector(std::vector<SVString>& values); // appends
    virtual SVIStream& ReadStringVector(std::vector<std::string>& values); // appends
    virtual SVIStream& ReadUUIDList(std::list<SVUUID>& values);             // appends
    virtual SVIStream& ReadBlobMap(SVBlobMap& blobs);                       // adds or replaces
    virtual SVIStream& ReadOffset(SVGenericOffset<int>& value);
    virtual SVIStream& ReadPoint(SVGenericPoint<int>& value);
    virtual SVIStream& ReadRect(SVGenericRect<int>& value);
    virtual SVIStream& ReadDimension(SVGenericDimension<int>& value);
    virtual SVIStream& ReadRange(SVGenericRange<int>& value);
    // A stored byte count, then that many bytes appended to the output stream.
    virtual SVIStream& ReadEmbeddedStream(SVOStream& output);
    // A stored block: the object reads inside it and the stream continues after it. A count of
    // -1 is an absent object, left as it is.
    virtual SVIStream& ReadObject(SVStreamObject& object);
    // Exactly count raw bytes; nothing when count is 0 or less or no data is left. With progress
    // on, the position is reported first.
    virtual SVIStream& ReadBytes(void* buffer, int count);
    // Binary streams store no names: the value always follows.
    virtual bool BeginNamedValue(const std::string& name);
    virtual void EndNamedValue();
    // Whether a typed read can take data now: before the end of the data and the end limit.
    virtual bool CanRead() const;

    void SetVersion(std::int32_t version) { mVersion = version; }
    std::int32_t GetVersion() const { return mVersion; }
    void SetLegacyEncoding(std::int16_t encoding) { mLegacyEncoding = encoding; }
    int GetLegacyEncoding() const { return mLegacyEncoding; }

    // Shows the progress of reading the rest of the data under the localised input-progress
    // title: raw reads report their position from here on. Runs nest: only the outermost one
    // opens the display and sets the range, and progress stays on until its end. An end
    // without an open run only switches progress off. A stream destroyed with runs open ends them.
    void BeginProgress();
    void EndProgress();
    bool IsProgressOn() const { return mProgress.IsOn(); }

    // Copies count bytes from the position to the output stream.
    void CopyTo(SVOStream& output, int count);
    // Copies the whole data from its start.
    void CopyAllTo(SVOStream& output);

    // The bytes a read can still take: up to the end of the data or the end limit.
    int GetBytesLeft() const;

    // Ends reading at an absolute position while it lives (never beyond an end already set),
    // then restores the previous end.
    class ScopedEndLimit {
    public:
        ScopedEndLimit(SVIStream& stream, int end);
        ~ScopedEndLimit() { mStream.mEndLimit = mPrevious; }
        ScopedEndLimit(const ScopedEndLimit&) = delete;
        ScopedEndLimit& operator=(const ScopedEndLimit&) = delete;

    private:
        SVIStream& mStream;
        int mPrevious;
    };

protected:
    // Reads one value of size bytes: false, with nothing consumed, when no data is left;
    // "Corrupted file" when fewer than size bytes are left.
    bool ReadFixed(void* buffer, int size);
    // A 32-bit length or count in the binary form; false when no data is left.
    bool ReadCount(int& count);
    // Reads a length-prefixed byte string into value; false, leaving it, when the stored count is
    // negative (or 0 with keepOnZero) or nothing is left.
    bool ReadCountedBytes(std::string& value, bool keepOnZero);
    // Takes exactly count bytes from the storage (count checked by the caller).
    void TakeBytes(void* buffer, int count);

private:
    template <class Element, class Container>
    void ReadStringElements(Container& values);

    // The storage the stream made for a memory block or file; empty when the caller's is used.
    std::unique_ptr<SVStreamIMP> mOwnedImp;
    SVStreamIMP* mImp = nullptr;
    int mEndLimit = -1;
    SVStreamProgress mProgress;
    std::int32_t mVersion = 13;
    std::int16_t mLegacyEncoding = 0;
};
