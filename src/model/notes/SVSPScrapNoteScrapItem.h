#pragma once

#include "core/services/documents/SVWriter.h"
#include "core/streams/objects/SVNameObject.h"
#include "model/notes/SVScriptNote.h"

#include <cstdint>
#include <memory>
#include <string>

// A script note as it travels on the script clipboard: a full copy of the note (sharing its body)
// with where its anchor lay in the copied range, its times as ISO 8601 extended text and its
// writer. The class key is "SVSPScrapNoteItem" for an item made empty (to be read) and
// "SVSPScrapNoteScrapItem" for one made from a note; a read item takes the key it reads.
//
// The stored form is the key, the note as a nested object, then (from stream version 12) the
// three offsets as int32, the two times and the writer; an older stream holds one offset and a
// text range instead. The bytes come from the clipboard, which any process can fill: every length
// and count is checked against the bytes left.
class SVSPScrapNoteScrapItem : public SVNameObject {
public:
    static constexpr char kReadKey[] = "SVSPScrapNoteItem";
    static constexpr char kWriteKey[] = "SVSPScrapNoteScrapItem";
    static constexpr std::int32_t kCurrentFormVersion = 12;

    SVSPScrapNoteScrapItem();
    SVSPScrapNoteScrapItem(const std::shared_ptr<SVScriptNote>& note, int baseOffset, int startOffset, int length,
                           std::string createdText, std::string modifiedText, const SVWriter& writer);
    ~SVSPScrapNoteScrapItem() override;
    SVSPScrapNoteScrapItem(const SVSPScrapNoteScrapItem&) = default;
    SVSPScrapNoteScrapItem& operator=(const SVSPScrapNoteScrapItem&) = default;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    int GetBaseOffset() const { return mBaseOffset; }
    void SetBaseOffset(int offset) { mBaseOffset = offset; }
    int GetStartOffset() const { return mStartOffset; }
    int GetLength() const { return mLength; }
    const SVScriptNote& GetNote() const { return mNote; }
    SVScriptNote& GetNote() { return mNote; }
    const std::string& GetCreatedText() const { return mCreatedText; }
    const std::string& GetModifiedText() const { return mModifiedText; }
    const SVWriter& GetWriter() const { return mWriter; }

    // A time as the item stores it: ISO 8601 extended, "T" between date and time.
    static std::string ToTimeText(const SVScriptNote::Time& time);

private:
    int mBaseOffset = -1;
    int mStartOffset = -1;
    int mLength = -1;
    SVScriptNote mNote;
    std::string mCreatedText;
    std::string mModifiedText;
    SVWriter mWriter;
};
