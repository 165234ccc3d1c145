/*
 * Keeps the process-wide current writer and moves writers to and from streams. One holder caches
 * the current writer: the installed source, or the built-in one, makes it on first request, and it
 * is dropped when the source or the identity changes. A change of identity goes to the preferences
 * first, then the writer is remade, then observers are told. Reading goes through local helpers
 * that build complete values and throw on bad data before the caller's object is touched.
 */
#include "core/services/documents/SVWriter.h"

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The holder of the current writer (main thread only).
struct CurrentWriter {
    std::unique_ptr<SVWriter> writer;
    SVWriter::Source source;
};

CurrentWriter& Holder() {
    static CurrentWriter holder;
    return holder;
}

SVWriter MakeWriter() {
    const CurrentWriter& holder = Holder();
    if (holder.source)
        return holder.source();
    // Each call generates another ID, so the identity stays the same only because GetCurrentWriter
    // caches the result.
    return SVWriter(std::string(), SVWriter::DefaultColor(), SVUUID::Generate().ToString());
}

// The fewest bytes a stored writer takes: two string counts and three colour channels.
constexpr int kWriterMinBytes = 4 + 3 * 4 + 4;

// Reads a 32-bit value that must be there: "Corrupted file" when the data has ended.
int ReadWriterInt(SVIStream& stream, const char* name) {
    int value = 0;
    if (!stream.BeginNamedValue(name))
        sv::ThrowCorruptedFile();
    if (!stream.CanRead())
        sv::ThrowCorruptedFile();
    stream.ReadInt(value);
    stream.EndNamedValue();
    return value;
}

// Reads a counted string that must be there: a missing or negative count is corrupt data (the
// plain string read would keep the old value and go on).
std::string ReadWriterString(SVIStream& stream) {
    if (!stream.CanRead())
        sv::ThrowCorruptedFile();
    // The count is read once just to test its sign, then the position goes back so that ReadString
    // takes count and text together. Count bytes FF FF FF FF load as -1 and are refused.
    const int start = stream.GetPosition();
    unsigned char count[4];
    stream.ReadBytes(count, 4);
    if (static_cast<std::int32_t>(sv::bytes::LoadBE32(count)) < 0)
        sv::ThrowCorruptedFile();
    stream.SetPosition(start);
    std::string value;
    stream.ReadString(value);
    return value;
}

SVWriter ReadWriter(SVIStream& stream) {
    // Separate statements fix the order of the reads; written as constructor arguments, they could
    // run in another order and mix up the fields.
    std::string name = ReadWriterString(stream);
    const int red = ReadWriterInt(stream, "Red");
    const int green = ReadWriterInt(stream, "Green");
    const int blue = ReadWriterInt(stream, "Blue");
    std::string id = ReadWriterString(stream);
    return SVWriter(std::move(name), SVColor(red, green, blue), std::move(id));
}

} // namespace

SVWriter::SVWriter(std::string name, const SVColor& color, std::string id)
    : mName(std::move(name)), mColor(color), mID(std::move(id)) {}

SVWriter::~SVWriter() = default;

SVColor SVWriter::DefaultColor() { return SVColor(25443, 42919, 61423); }

const SVWriter& SVWriter::GetCurrentWriter() {
    CurrentWriter& holder = Holder();
    if (!holder.writer)
        holder.writer = std::make_unique<SVWriter>(MakeWriter());
    return *holder.writer;
}

void SVWriter::SetCurrentWriterSource(Source source) {
    CurrentWriter& holder = Holder();
    holder.source = std::move(source);
    // The next request asks the new source. No reset message is dispatched here, unlike in
    // SetCurrentWriter.
    holder.writer.reset();
}

SVWriter SVWriter::MakeFromPreferences() {
    SVPreferences preferences;
    std::string name;
    // The account's name goes in first, as the default for the read below; the colour is prepared
    // the same way.
    if (const auto& factory = SVPreferencesFactory::GetInstance())
        name = factory->GetUserFullName();
    preferences.GetString(sv::prefs::kWriterName, name);
    SVColor color = DefaultColor();
    preferences.GetColor(sv::prefs::kWriterColor, color);
    std::string id;
    // The presence of the key decides, not its text: a new ID is generated and stored only when
    // the key is missing.
    if (preferences.HasKey(sv::prefs::kWriterID)) {
        preferences.GetString(sv::prefs::kWriterID, id);
    } else {
        id = SVUUID::Generate().ToString();
        preferences.SetString(sv::prefs::kWriterID, id);
    }
    return SVWriter(std::move(name), color, std::move(id));
}

void SVWriter::SetCurrentWriter(const std::string& name, const SVColor& color) {
    // A copy, because the reset below destroys the object GetCurrentWriter refers to, and the
    // message still needs the old values.
    const SVWriter oldWriter = GetCurrentWriter();
    // The ID carries over, so lists that look the writer up by ID can still find the entry to
    // update.
    const SVWriter newWriter(name, color, oldWriter.GetID());
    {
        // Stored before the writer is remade, because a source such as MakeFromPreferences builds
        // it from these keys. The inner scope also destroys this object before such a source makes
        // its own.
        SVPreferences preferences;
        preferences.SetString(sv::prefs::kWriterName, name);
        preferences.SetColor(sv::prefs::kWriterColor, color);
    }
    CurrentWriter& holder = Holder();
    holder.writer.reset();
    // The built-in source would make a writer with a new ID: without a source the new writer is
    // kept as it is.
    if (holder.source)
        GetCurrentWriter();
    else
        holder.writer = std::make_unique<SVWriter>(newWriter);
    // Dispatched last, so an observer that asks for the current writer already gets the remade
    // one.
    const SVWriterResetMessage message(oldWriter, newWriter);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

SVWriterResetMessage::SVWriterResetMessage(const SVWriter& oldWriter, const SVWriter& newWriter)
    : mOldWriter(oldWriter), mNewWriter(newWriter) {}

std::string SVWriterResetMessage::GetName() const { return kWriterResetMessageName; }

SVOStream& operator<<(SVOStream& stream, const SVWriter& writer) {
    // This order is the stored format: ReadWriter must take name, colour and ID back in the same
    // sequence.
    stream.WriteString(writer.GetName());
    writer.GetColor().Write(stream);
    stream.WriteString(writer.GetID());
    return stream;
}

SVIStream& operator>>(SVIStream& stream, SVWriter& writer) {
    writer = ReadWriter(stream);
    return stream;
}

SVOStream& operator<<(SVOStream& stream, const std::vector<SVWriter>& writers) {
    stream.WriteInt(static_cast<int>(writers.size()));
    for (const SVWriter& writer : writers)
        stream << writer;
    return stream;
}

SVIStream& operator>>(SVIStream& stream, std::vector<SVWriter>& writers) {
    const int count = ReadWriterInt(stream, "Size");
    // Dividing the bytes left avoids the overflow a multiplied count could cause. A writer takes
    // at least 4 + 12 + 4 = 20 bytes, so with 100 bytes left a count of 5 passes and 6 is refused
    // before anything is read.
    if (count < 0 || count > stream.GetBytesLeft() / kWriterMinBytes)
        sv::ThrowCorruptedFile();
    // Read whole before the list changes, so that corrupt data leaves it as it was.
    std::vector<SVWriter> read;
    for (int i = 0; i < count; ++i)
        read.push_back(ReadWriter(stream));
    writers.insert(writers.end(), read.begin(), read.end());
    return stream;
}
