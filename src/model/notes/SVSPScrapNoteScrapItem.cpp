/*
 * Moves a note and its place in the copied text through a stream. Write puts out the current form
 * only, while Read also accepts the older one and converts its offset and range into the three
 * offsets used now.
 */
#include "model/notes/SVSPScrapNoteScrapItem.h"

#include "core/geometry/SVGenericRange.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <climits>
#include <cstdint>
#include <utility>

SVSPScrapNoteScrapItem::SVSPScrapNoteScrapItem() : SVNameObject(kReadKey) {}

// A null note is accepted and gives the item a default note.
SVSPScrapNoteScrapItem::SVSPScrapNoteScrapItem(const std::shared_ptr<SVScriptNote>& note, int baseOffset,
                                               int startOffset, int length, std::string createdText,
                                               std::string modifiedText, const SVWriter& writer)
    : SVNameObject(kWriteKey), mBaseOffset(baseOffset), mStartOffset(startOffset), mLength(length),
      mNote(note ? *note : SVScriptNote()), mCreatedText(std::move(createdText)),
      mModifiedText(std::move(modifiedText)), mWriter(writer)
{
}

SVSPScrapNoteScrapItem::~SVSPScrapNoteScrapItem() = default;

std::string SVSPScrapNoteScrapItem::ToTimeText(const SVScriptNote::Time& time)
{
    // Special values such as not_a_date_time have no ISO form and are stored as an empty text.
    if (time.is_special())
        return {};
    return boost::posix_time::to_iso_extended_string(time);
}

void SVSPScrapNoteScrapItem::Read(SVIStream& stream)
{
    SVNameObject::Read(stream);
    stream.ReadObject(mNote);
    if (stream.GetVersion() >= kCurrentFormVersion) {
        stream.ReadInt(mBaseOffset);
        stream.ReadInt(mStartOffset);
        stream.ReadInt(mLength);
        stream.ReadString(mCreatedText);
        stream.ReadString(mModifiedText);
        stream >> mWriter;
        return;
    }
    int offset = -1;
    SVGenericRange<int> range{0, 0, false};
    stream.ReadInt(offset);
    stream.ReadInt(range.start);
    stream.ReadInt(range.end);
    // Clipboard bytes come from anywhere: a range that ends before it starts, or is longer than
    // an offset can be, is no place in a text.
    const std::int64_t length = std::int64_t{range.end} - range.start;
    // The 64-bit difference cannot overflow: a range from -2000000000 to 2000000000 gives
    // 4000000000, which is refused here before the cast to int.
    if (length < 0 || length > INT_MAX)
        sv::ThrowCorruptedFile();
    // The older form has a single offset, which serves as both base and start. Offset 40 with
    // range 10 to 25 gives base 40, start 40 and length 15. The time texts and the writer keep the
    // values they had.
    mBaseOffset = offset;
    mStartOffset = offset;
    mLength = static_cast<int>(length);
}

void SVSPScrapNoteScrapItem::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteObject(mNote);
    stream.WriteInt(mBaseOffset);
    stream.WriteInt(mStartOffset);
    stream.WriteInt(mLength);
    stream.WriteString(mCreatedText);
    stream.WriteString(mModifiedText);
    stream << mWriter;
}
