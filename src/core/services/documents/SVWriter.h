#pragma once

#include "core/services/notify/SVMessage.h"
#include "core/text/colors/SVColor.h"

#include <functional>
#include <string>
#include <utility>

// The identity of a person who edits a script: a display name, a colour and an ID. Writers are
// values; two writers are the same writer when their IDs are equal, whatever their names and
// colours.
//
// One writer is the current writer: the person at this computer. It is made on first use by
// the current-writer source, which the preferences provide; without one it is an unnamed writer
// in the default writer colour with a new random ID, kept for the life of the process.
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
    // SetCurrentWriterSource; keep a copy to hold on to it.
    static const SVWriter& GetCurrentWriter();
    // Installs the function that makes the current writer; the next GetCurrentWriter makes it
    // anew with it. An empty source restores the built-in one.
    static void SetCurrentWriterSource(Source source);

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
