#pragma once

#include "core/services/notify/SVMessage.h"
#include "core/text/colors/SVColor.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class SVIStream;
class SVOStream;

// The identity of a person who edits a script: a display name, a colour and an ID. Writers are
// values; two writers are the same writer when their IDs are equal, whatever their names and
// colours.
//
// One writer is the current writer: the person at this computer. It is made on first use by
// the current-writer source; the program installs MakeFromPreferences as that source at
// start-up. Without a source it is an unnamed writer in the default writer colour with a new
// random ID, kept for the life of the process.
class SVWriter {
public:
    using Source = std::function<SVWriter()>;

    SVWriter() = default;
    SVWriter(std::string name, const SVColor& color, std::string id);
    SVWriter(const SVWriter&) = default;
    SVWriter& operator=(const SVWriter&) = default;
    virtual ~SVWriter();

    std::string GetName() const { return mName; }
    SVColor GetColor() const { return mColor; }
    std::string GetID() const { return mID; }
    void SetName(std::string name) { mName = std::move(name); }
    void SetColor(const SVColor& color) { mColor = color; }
    void SetID(std::string id) { mID = std::move(id); }

    // ID equality, byte for byte.
    bool operator==(const SVWriter& other) const { return mID == other.mID; }

    // The colour of a writer whose colour was never chosen.
    static SVColor DefaultColor();

    // The process-wide current writer, made on first use. The reference is valid until the next
    // SetCurrentWriterSource or SetCurrentWriter; keep a copy to hold on to it.
    static const SVWriter& GetCurrentWriter();
    // Installs the function that makes the current writer; the next GetCurrentWriter makes it
    // anew with it. An empty source restores the built-in one.
    static void SetCurrentWriterSource(Source source);
    // The writer the preferences describe: "Writer Name" (default: the account's full name as
    // the preferences factory reports it), "Writer Color" (default: DefaultColor) and "Writer ID".
    // When no ID is stored, a new random one is stored at once, so that the identity outlives
    // the process.
    static SVWriter MakeFromPreferences();
    // Gives the current writer a new name and colour and keeps its ID: stores both in the
    // preferences, makes the current writer anew through the source (with no source installed,
    // the new writer itself becomes current), then dispatches SVWriterResetMessage(old, new)
    // synchronously with no sender, also when nothing changed. A reference from
    // GetCurrentWriter taken before the call is no longer valid after it.
    static void SetCurrentWriter(const std::string& name, const SVColor& color);

private:
    std::string mName;
    SVColor mColor;
    std::string mID;
};

// "SVWriter-currentWriterReset", posted when the current writer's identity changes: carries the
// writer before and the writer after the change.
class SVWriterResetMessage : public SVMessage {
public:
    SVWriterResetMessage(const SVWriter& oldWriter, const SVWriter& newWriter);
    std::string GetName() const override;

    SVWriter GetOldWriter() const { return mOldWriter; }
    SVWriter GetNewWriter() const { return mNewWriter; }

private:
    SVWriter mOldWriter;
    SVWriter mNewWriter;
};

inline constexpr char kWriterResetMessageName[] = "SVWriter-currentWriterReset";

// The stored form of a writer: its name (a counted string), its colour as "Red", "Green" and
// "Blue" (the alpha is not stored) and its ID (a counted string). Reading replaces all three
// fields; the colour comes back with alpha 1.0.
//
// A list of writers is a 32-bit count followed by that many writers; reading appends to the
// list it is given. Stored data is untrusted: a count the bytes left cannot hold, a negative
// string length or a value cut short raises "Corrupted file", and the writer or list keeps what
// it held.
SVOStream& operator<<(SVOStream& stream, const SVWriter& writer);
SVIStream& operator>>(SVIStream& stream, SVWriter& writer);
SVOStream& operator<<(SVOStream& stream, const std::vector<SVWriter>& writers);
SVIStream& operator>>(SVIStream& stream, std::vector<SVWriter>& writers);
