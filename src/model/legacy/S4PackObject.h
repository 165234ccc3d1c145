#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The objects of the older binary document format: each custom key of such a file holds one
// object, or one array of objects, in the text engine's packed form (numbers as kind bytes and
// hexadecimal text, byte blocks, an end marker). An object reads its fields in file order with
// Unpack; Pack writes them the same way (the program never writes the format: the packers make
// test files).
//
// Reading is bounded by the data: a number or string that is missing reads as 0 or empty, a
// string never writes beyond its buffer (its count is clamped to the block), and data that no
// file of the format holds (a number of more than 8 hexadecimal digits, objects nested deeper than
// kMaxDepth) raises S4FormatError, which ends the key.
class S4FormatError : public std::exception {
public:
    explicit S4FormatError(const char* what) : mWhat(what) {}
    const char* what() const noexcept override { return mWhat; }

private:
    const char* mWhat;
};

// One unpacking or packing pass over a memory record; the record stays locked while it lives.
class S4PackState {
public:
    // Unpacks the record from its start; a null record reads as empty.
    explicit S4PackState(memory_ref data, int depth = 0);
    // Packs into a new record of one-byte records, owned by the state until Finish.
    S4PackState();
    ~S4PackState();
    S4PackState(const S4PackState&) = delete;
    S4PackState& operator=(const S4PackState&) = delete;

    gal_pack_state& Get() { return mState; }
    int GetDepth() const { return mDepth; }
    // Writes the end marker and hands the packed record over (owned by the caller).
    memory_ref Finish();

    // ---- reading ----
    // A packed number sign-extended from its low 32 (N32) or 16 (N16) bits.
    std::int64_t ReadN32();
    std::int16_t ReadN16();
    // The bytes of a Pascal string read into a buffer of `capacity` bytes (count byte included):
    // at most capacity - 1 characters and never more than the block holds.
    std::string ReadPascal(int capacity = 256);
    SVColor ReadColor();
    SVGenericRect<int> ReadRect();
    // The next byte block as a new record of one-byte records (owned by the caller), or null when
    // the next item is none.
    memory_ref ReadBlockRecord();
    // The bytes of the next byte block (none: empty), and whether there was one.
    bool ReadBlock(std::string& bytes);
    // The length of the byte block ahead, -1 when the next item is none.
    std::int64_t PeekBlockLength() const;
    // The unpacked bytes still ahead (0 at the end marker).
    std::int64_t Remaining() const;

    // ---- writing ----
    void WriteN16(std::int64_t value);
    void WriteN32(std::int64_t value);
    void WritePascal(const std::string& bytes, int capacity = 256);
    void WriteColor(const SVColor& color);
    void WriteRect(const SVGenericRect<int>& rect);
    void WriteBlock(const std::string& bytes);

    // Objects nest at most this deep (a key's object is at depth 0).
    static constexpr int kMaxDepth = 8;

private:
    // Refuses a number item whose text holds more than 8 digits.
    void CheckNumber() const;

    gal_pack_state mState{};
    memory_ref mBuffer = nullptr;
    bool mOwned = false;
    int mDepth = 0;
};

class S4PackObject {
public:
    S4PackObject() = default;
    S4PackObject(const S4PackObject&) = default;
    S4PackObject& operator=(const S4PackObject&) = default;
    virtual ~S4PackObject() = default;

    virtual void SetName(const std::string& name) { mName = name; }
    virtual std::string GetName() const { return mName; }
    // The fields in file order; the base has none.
    virtual void Pack(S4PackState& state) const;
    virtual void Unpack(S4PackState& state);
    // A new object of the same class with its defaults, owned by the caller.
    virtual std::unique_ptr<S4PackObject> NewElement() const = 0;

    // The object read from a key's data (a null record reads as an empty object).
    void UnpackFromMemory(memory_ref data, int depth = 0);
    // The object packed with its end marker into a new record, owned by the caller.
    memory_ref PackToMemory() const;
    // The packed bytes of the object (its record's contents).
    std::string PackToBytes() const;
    // The object read from bytes of its packed form.
    void UnpackFromBytes(const std::string& bytes, int depth = 0);

    // A nested object: a byte block holding the object's own packed data.
    static void UnpackNested(S4PackState& state, S4PackObject& object);
    static void PackNested(S4PackState& state, const S4PackObject& object);

private:
    std::string mName;
};

// The array form of a key: a 16-bit count, then one byte block per element holding its packed
// object. A count of 0 or below is an empty array; the elements end at the first block missing.
class S4PackObjectArray {
public:
    S4PackObjectArray() = default;
    S4PackObjectArray(const S4PackObjectArray&) = delete;
    S4PackObjectArray& operator=(const S4PackObjectArray&) = delete;
    S4PackObjectArray(S4PackObjectArray&&) = default;
    S4PackObjectArray& operator=(S4PackObjectArray&&) = default;

    void UnpackArray(memory_ref data, const S4PackObject& prototype);
    void UnpackArrayFromBytes(const std::string& bytes, const S4PackObject& prototype);
    memory_ref PackArray() const;
    std::string PackArrayToBytes() const;

    void Append(std::unique_ptr<S4PackObject> element) { mElements.push_back(std::move(element)); }
    int GetCount() const { return static_cast<int>(mElements.size()); }
    bool IsEmpty() const { return mElements.empty(); }
    const S4PackObject& At(int index) const { return *mElements.at(static_cast<std::size_t>(index)); }
    // The element as its class (null when it is another one).
    template <class T>
    const T* Get(int index) const { return dynamic_cast<const T*>(&At(index)); }

private:
    std::vector<std::unique_ptr<S4PackObject>> mElements;
};

// The bytes of a memory record (a null record is empty).
std::string S4RecordBytes(memory_ref record);
// A new record of one-byte records holding the bytes, owned by the caller.
memory_ref S4NewRecord(const std::string& bytes);
