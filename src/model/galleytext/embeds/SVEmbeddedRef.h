#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"
#include "core/streams/objects/SVStreamObject.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVGraphics;

// The kinds of objects the program embeds in a text.
enum EmbeddedType : std::int32_t {
    kEmbeddedNone = 0,         // an empty reference
    kEmbeddedScriptNote = 1,
    kEmbeddedHeaderField = 2,
    kEmbeddedDualDialogue = 3,
    kEmbeddedOmittedScene = 4,
    kEmbeddedImage = 5,
    kEmbeddedSceneSummary = 7,
    kEmbeddedAny = 9,          // a search argument only, never stored
};

// The program's view of one embedded object of the text engine: an engine record of type 12 whose
// data block holds the object written as one stream object block. A reference is a value built
// around a record, changed, and written back with WriteToRecord; a free-standing reference (no
// record) is what a text inserts as a new object.
//
// Stream form: the kind (32-bit), the first value (8 bytes, most significant first), and for
// kinds above 6 the second value the same way; streams of version 9 and below hold the values as
// 32-bit integers. Subclasses append their members after these.
class SVEmbeddedRef : public SVStreamObject {
public:
    // The record's version field once WriteToRecord has stored an object.
    static constexpr std::int16_t kRecordVersion = 13;
    // The bytes WriteReserved appends.
    static constexpr int kReservedBytes = 44;

    // An empty reference (kind 0).
    SVEmbeddedRef();
    // Around an engine record: decoded from its data block (Refresh).
    explicit SVEmbeddedRef(memory_ref record);
    // Decoded from a record that may be a locked copy; the reference takes the record's own
    // memory_ref when the record names the format that holds it.
    explicit SVEmbeddedRef(const gal_embed_rec* record);
    // A free-standing reference.
    SVEmbeddedRef(int kind, std::int64_t firstValue, std::int64_t secondValue);
    SVEmbeddedRef(const SVEmbeddedRef&) = default;
    SVEmbeddedRef& operator=(const SVEmbeddedRef&) = default;
    ~SVEmbeddedRef() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // Kind not 0.
    virtual bool IsValid() const;
    // Width and height in points; graphics may be null.
    virtual SVGenericDimension<int> GetSize(SVGraphics* graphics) const;
    virtual void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const;
    // The height that GetSize gives divided by 5.
    virtual int GetDescent(SVGraphics* graphics) const;
    // The object as text in one of the extraction forms 0, 1 and 2: "hidden" here.
    virtual std::string GetText(const int& form) const;

    // Decodes the record again (locked) when one is set.
    void Refresh();
    // Copies the object from a record: stream version from its version field, then its data block.
    void ReadRecord(const gal_embed_rec& record);
    // Replaces the record's data block with this object and sets its version to 13; nothing
    // without a record.
    void WriteToRecord() const;

    memory_ref GetRecord() const { return mRecord; }
    void SetRecord(memory_ref record) { mRecord = record; }
    int GetKind() const { return mKind; }
    void SetKind(int kind) { mKind = kind; }
    std::int64_t GetFirstValue() const { return mFirstValue; }
    void SetFirstValue(std::int64_t value) { mFirstValue = value; }
    std::int64_t GetSecondValue() const { return mSecondValue; }
    void SetSecondValue(std::int64_t value) { mSecondValue = value; }
    // The legacy encoding of the engine text the object was last decoded after: 2 when that text
    // was read as it is, 1 when it was converted from another platform (SVEngineReadHooks).
    int GetUserValue() const { return mUserValue; }
    void SetUserValue(int value) { mUserValue = value; }

    // Appends the 44 reserved zero bytes; subclasses that keep them call it at the end of Write.
    static void WriteReserved(SVOStream& stream);

    // Makes the object of one kind from a record, as its most derived class.
    using KindReader = std::function<std::unique_ptr<SVEmbeddedRef>(memory_ref record)>;
    // Installs (or, with an empty reader, removes) the reader of a kind. Main thread only.
    static void SetKindReader(int kind, KindReader reader);
    // The object of the record made by the reader of its kind; the base class when the kind has
    // none.
    static std::unique_ptr<SVEmbeddedRef> FromRecord(memory_ref record);

private:
    memory_ref mRecord = nullptr;
    std::int32_t mKind = kEmbeddedNone;
    std::int64_t mFirstValue = 0;
    std::int64_t mSecondValue = 0;
    int mUserValue = 1;
};
