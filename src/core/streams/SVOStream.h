#pragma once

#include "core/streams/SVIStream.h"

// Writes the program's binary encoding (see SVIStream) to a storage implementation. An output
// stream always writes the current encoding.
class SVOStream {
public:
    // Uses the storage without owning it; the storage is emptied.
    explicit SVOStream(SVStreamIMP* storage);
    // Writes into the block through a memory storage of its own; the block is emptied.
    explicit SVOStream(SVMemObject& block);
    // Writes the open file through a file storage of its own; the file is emptied. Progress is
    // on: raw writes report to the tracker, which shows nothing until a run begins.
    explicit SVOStream(SVFileStream& file);
    SVOStream(const SVOStream&) = delete;
    SVOStream& operator=(const SVOStream&) = delete;
    virtual ~SVOStream();

    virtual void SetPosition(int position);
    virtual int GetPosition() const;
    virtual bool IsAtEnd() const;
    virtual int GetSize() const;
    virtual void Rewind();               // empties the storage
    virtual void RewindForOlderFormat(); // the same here; data files give it its own meaning
    virtual SVStreamIMP* GetImp() const { return mImp; }

    virtual SVOStream& WriteChar(char value);
    virtual SVOStream& WriteShort(short value);
    // 8 bytes of which only the low 32 bits of the value count; use WriteInt64 for wider values.
    virtual SVOStream& WriteLong(long value);
    virtual SVOStream& WriteInt(int value);
    virtual SVOStream& WriteDouble(double value);
    virtual SVOStream& WriteBool(bool value); // as a short: 1 or 0
    virtual SVOStream& WriteUInt(unsigned value);
    virtual SVOStream& WriteInt64(std::int64_t value);
    virtual SVOStream& WriteString(const std::string& value);
    virtual SVOStream& WriteUTF16String(const std::u16string& value);
    virtual SVOStream& WriteSVString(const SVString& value);
    virtual SVOStream& WriteCString(const char* value); // written as an SVString
    virtual SVOStream& WriteStringVector(const std::vector<std::string>& values);
    virtual SVOStream& WriteSVStringVector(const std::vector<SVString>& values);
    virtual SVOStream& WriteUUIDList(const std::list<SVUUID>& values);
    // Entries in name order, so that equal maps give equal bytes.
    virtual SVOStream& WriteBlobMap(const SVBlobMap& blobs);
    virtual SVOStream& WriteOffset(const SVGenericOffset<int>& value);
    virtual SVOStream& WritePoint(const SVGenericPoint<int>& value);
    virtual SVOStream& WriteRect(const SVGenericRect<int>& value); // left, top, right, bottom
    virtual SVOStream& WriteDimension(const SVGenericDimension<int>& value);
    virtual SVOStream& WriteRange(const SVGenericRange<int>& value); // start, end; no flag
    // The input's size, then that many bytes from its position.
    virtual SVOStream& WriteStreamContents(SVIStream& input);
    // A block: the byte count, then what the object writes.
    virtual SVOStream& WriteObject(const SVStreamObject& object);
    // With progress on, the position is reported before the bytes are written.
    virtual SVOStream& WriteBytes(const void* buffer, int count);
    // Binary streams store no names.
    virtual void BeginNamedValue(const std::string& name);
    virtual void EndNamedValue();

    // Shows the progress of writing total bytes from the position under the localised
    // output-progress title: raw writes report their position from here on. Runs nest as in
    // SVIStream.
    void BeginProgress(int total);
    void EndProgress();
    bool IsProgressOn() const { return mProgress.IsOn(); }

protected:
    // Writes count bytes at the position, growing the storage when needed.
    void PutBytes(const void* buffer, int count);
    void PutInt32(std::int32_t value);
    // Stored lengths are 32-bit: a longer value is refused (std::length_error) before anything is written.
    static int StoredLength(std::size_t length);

private:
    // PutBytes of a size known where it is called: what fits in the block's room is stored as
    // one value.
    template <std::size_t N>
    void PutFixed(const unsigned char (&bytes)[N]);

    // The storage the stream made for a memory block or file; empty when the caller's is used.
    std::unique_ptr<SVStreamIMP> mOwnedImp;
    SVStreamIMP* mImp = nullptr;
    // The block under the storage the stream made for a plain memory block (not of a derived
    // class): bytes that fit in its room are written straight into it, and its position is read
    // and set without a call through the storage. Null otherwise.
    SVMemObject* mBlock = nullptr;
    SVStreamProgress mProgress;
};
