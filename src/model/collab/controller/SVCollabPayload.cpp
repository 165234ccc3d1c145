/*
 * Turns packet fields into bytes and back over a memory block with a stream on it. The format has
 * no field names or tags, so a reader must ask for fields in the order they were written. The
 * reading side checks the bytes left before a field, so a shorter payload gives default values,
 * and it cuts names and lists to the session's limits.
 */
#include "model/collab/controller/SVCollabPayload.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <algorithm>
#include <charconv>

namespace {

// The fewest bytes that must be left before a field is read; a string needs at least its count.
constexpr int kStringCountBytes = 4;
constexpr int kBoolBytes = 2;
constexpr int kUserIdBytes = 8;
constexpr int kChannelBytes = 4;

int ClampChannel(int value) { return std::clamp(value, 0, SVColor::kFull); }

} // namespace

// The stream works on the block, so the block is declared and built first and destroyed last.
SVCollabPayloadWriter::SVCollabPayloadWriter()
    : mBlock(std::make_unique<SVMemObject>(0, 256)), mStream(std::make_unique<SVOStream>(*mBlock)) {}

SVCollabPayloadWriter::~SVCollabPayloadWriter() = default;

SVCollabPayloadWriter& SVCollabPayloadWriter::String(const std::string& text) {
    mStream->WriteString(text);
    return *this;
}

SVCollabPayloadWriter& SVCollabPayloadWriter::Bool(bool value) {
    mStream->WriteBool(value);
    return *this;
}

SVCollabPayloadWriter& SVCollabPayloadWriter::UserId(std::uint64_t id) {
    unsigned char bytes[kUserIdBytes];
    // Shifts run from 56 down to 0, so id 258 is written as six zero bytes, then 1 and 2.
    for (int i = 0; i < kUserIdBytes; ++i)
        bytes[i] = static_cast<unsigned char>(id >> (8 * (kUserIdBytes - 1 - i)));
    mStream->WriteBytes(bytes, kUserIdBytes);
    return *this;
}

SVCollabPayloadWriter& SVCollabPayloadWriter::Colour(const SVColor& colour) {
    colour.Write(*mStream);
    return *this;
}

SVCollabPayloadWriter& SVCollabPayloadWriter::Writer(const SVWriter& writer) {
    *mStream << writer;
    return *this;
}

SVCollabPayloadWriter& SVCollabPayloadWriter::Writers(const std::vector<SVWriter>& writers) {
    *mStream << writers;
    return *this;
}

std::string SVCollabPayloadWriter::GetPayload() const {
    return std::string(reinterpret_cast<const char*>(mBlock->GetData()), static_cast<std::size_t>(mBlock->GetSize()));
}

SVCollabPayloadReader::SVCollabPayloadReader(const std::string& payload)
    : mBlock(std::make_unique<SVMemObject>(0, 256)) {
    if (!payload.empty())
        SVOStream(*mBlock).WriteBytes(payload.data(), static_cast<int>(payload.size()));
    // Opened after the payload is in the block, so reading starts with the bytes in place.
    mStream = std::make_unique<SVIStream>(*mBlock);
}

SVCollabPayloadReader::~SVCollabPayloadReader() = default;

std::string SVCollabPayloadReader::String() {
    std::string text;
    if (mStream->GetBytesLeft() >= kStringCountBytes)
        mStream->ReadString(text);
    return text;
}

std::string SVCollabPayloadReader::Name() { return sv::collab::CutUTF8(String(), sv::collab::kMaxNameBytes); }

bool SVCollabPayloadReader::Bool() {
    bool value = false;
    if (mStream->GetBytesLeft() >= kBoolBytes)
        mStream->ReadBool(value);
    return value;
}

std::uint64_t SVCollabPayloadReader::UserId() {
    // With fewer than 8 bytes left nothing is consumed and the result is 0, which ControlChange
    // takes as no holder.
    if (mStream->GetBytesLeft() < kUserIdBytes)
        return 0;
    unsigned char bytes[kUserIdBytes];
    mStream->ReadBytes(bytes, kUserIdBytes);
    std::uint64_t id = 0;
    for (unsigned char byte : bytes)
        id = (id << 8) | byte;
    return id;
}

SVColor SVCollabPayloadReader::Colour() {
    int channels[3] = {0, 0, 0};
    // A missing channel stays 0. Values out of range are clamped below: 70000 becomes 65535 and -5
    // becomes 0.
    for (int& channel : channels)
        if (mStream->GetBytesLeft() >= kChannelBytes)
            mStream->ReadInt(channel);
    return SVColor(ClampChannel(channels[0]), ClampChannel(channels[1]), ClampChannel(channels[2]));
}

SVWriter SVCollabPayloadReader::Writer() {
    SVWriter writer;
    if (mStream->GetBytesLeft() > 0)
        *mStream >> writer;
    writer.SetName(sv::collab::CutUTF8(writer.GetName(), sv::collab::kMaxNameBytes));
    writer.SetID(sv::collab::CutUTF8(writer.GetID(), sv::collab::kMaxNameBytes));
    const SVColor colour = writer.GetColor();
    writer.SetColor(SVColor(SVColor(ClampChannel(colour.GetRed()), ClampChannel(colour.GetGreen()),
                                    ClampChannel(colour.GetBlue())),
                            1.0F));
    return writer;
}

std::vector<SVWriter> SVCollabPayloadReader::Writers() {
    std::vector<SVWriter> writers;
    if (mStream->GetBytesLeft() >= kStringCountBytes)
        *mStream >> writers;
    if (writers.size() > sv::collab::kMaxWriters)
        writers.resize(sv::collab::kMaxWriters);
    for (SVWriter& writer : writers) {
        writer.SetName(sv::collab::CutUTF8(writer.GetName(), sv::collab::kMaxNameBytes));
        writer.SetID(sv::collab::CutUTF8(writer.GetID(), sv::collab::kMaxNameBytes));
    }
    return writers;
}

// A text of "caf" and a two-byte letter has 5 bytes. Cut to 4, the byte at index 4 is a
// continuation byte, so the end steps back to 3 and "caf" remains.
std::string sv::collab::CutUTF8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the sequence the cut would split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

bool sv::collab::ParseUserId(const std::string& text, std::uint64_t& id) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    // Succeeds when the digits fill the whole text and fit in 64 bits; a sign, a leading space or
    // trailing text fails. For "12x" the result is false although id already holds 12, so callers
    // must test the result before they use id.
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && stop == end;
}
