#pragma once

#include "core/services/documents/SVWriter.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVIStream;
class SVMemObject;
class SVOStream;

// Writes a packet payload field by field: stream strings (a 32-bit big-endian count, then the
// bytes), stream bools (16 bits), user ids (8 bytes, most significant first), colours (three
// 32-bit channels) and writers.
class SVCollabPayloadWriter {
public:
    SVCollabPayloadWriter();
    ~SVCollabPayloadWriter();
    SVCollabPayloadWriter(const SVCollabPayloadWriter&) = delete;
    SVCollabPayloadWriter& operator=(const SVCollabPayloadWriter&) = delete;

    SVCollabPayloadWriter& String(const std::string& text);
    SVCollabPayloadWriter& Bool(bool value);
    SVCollabPayloadWriter& UserId(std::uint64_t id);
    SVCollabPayloadWriter& Colour(const SVColor& colour);
    SVCollabPayloadWriter& Writer(const SVWriter& writer);
    SVCollabPayloadWriter& Writers(const std::vector<SVWriter>& writers);

    // The bytes written so far.
    std::string GetPayload() const;

private:
    std::unique_ptr<SVMemObject> mBlock;
    std::unique_ptr<SVOStream> mStream;
};

// Reads a payload a peer sent. A field missing at the end reads as empty, false, 0 or black; a
// count that runs past the end throws "Corrupted file"; colour channels are kept within 0 to
// 65535.
class SVCollabPayloadReader {
public:
    explicit SVCollabPayloadReader(const std::string& payload);
    ~SVCollabPayloadReader();
    SVCollabPayloadReader(const SVCollabPayloadReader&) = delete;
    SVCollabPayloadReader& operator=(const SVCollabPayloadReader&) = delete;

    std::string String();
    // A stream string cut to at most kMaxNameBytes on a UTF-8 boundary: names, titles.
    std::string Name();
    bool Bool();
    std::uint64_t UserId();
    SVColor Colour();
    SVWriter Writer();
    // The writer list, its count checked against the bytes left; at most kMaxWriters are kept.
    std::vector<SVWriter> Writers();

private:
    std::unique_ptr<SVMemObject> mBlock;
    std::unique_ptr<SVIStream> mStream;
};

namespace sv::collab {
// The longest name, title or raw user name taken from a peer, in bytes.
inline constexpr std::size_t kMaxNameBytes = 256;
// The longest chat or broadcast text shown, in bytes.
inline constexpr std::size_t kMaxTextBytes = 64 * 1024;
// The most writers a session's writer list holds.
inline constexpr std::size_t kMaxWriters = 256;

// The text cut to at most the bytes given, never inside a UTF-8 sequence.
std::string CutUTF8(const std::string& text, std::size_t maxBytes);
// A user id as the decimal text of a "sessStrt" payload; nothing for text that is not one.
bool ParseUserId(const std::string& text, std::uint64_t& id);
} // namespace sv::collab
