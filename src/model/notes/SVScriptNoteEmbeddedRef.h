#pragma once

#include "core/text/colors/SVColor.h"
#include "model/galleytext/embeds/SVEmbeddedTextRef.h"

#include <cstdint>

class SVSPText;

// A note kept as an object embedded in the text (kind 1), in the form older documents used and
// the columns of dual dialogues still use: the object holds the note's text, the ID of its note
// definition and, once the note manager knows the note, the note's ID. It takes two characters of
// the text and draws as a small 13 by 11 point box with a "1", framed in the note's colour.
//
// Stream form after the object's kind and values: the text as one nested object (the body the
// owner's note manager holds under NoteID when it knows the note, else the object's own text),
// the flag and the marker ID as 32-bit integers, the text's frame as four 32-bit integers (left,
// top, right, bottom) and NoteID.
class SVScriptNoteEmbeddedRef : public SVEmbeddedTextRef {
public:
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 11;

    // Decoded from the engine record.
    SVScriptNoteEmbeddedRef(memory_ref record, SVSPText* owner);
    SVScriptNoteEmbeddedRef(std::int32_t markerID, std::uint8_t flag, SVSPText* owner);
    explicit SVScriptNoteEmbeddedRef(SVSPText* owner);
    SVScriptNoteEmbeddedRef(const SVScriptNoteEmbeddedRef&) = default;
    SVScriptNoteEmbeddedRef& operator=(const SVScriptNoteEmbeddedRef&) = default;
    ~SVScriptNoteEmbeddedRef() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    // The frame and the "1" in the note's colour when the owner's note manager knows the note,
    // else in white, then a one-point shadow along the right and the bottom edge.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const override;

    SVSPText* GetOwner() const { return mOwner; }
    std::int32_t GetNoteID() const { return mNoteID; }
    void SetNoteID(std::int32_t id) { mNoteID = id; }
    std::int32_t GetMarkerID() const { return mMarkerID; }
    void SetMarkerID(std::int32_t id) { mMarkerID = id; }
    std::uint8_t GetFlag() const { return mFlag; }
    void SetFlag(std::uint8_t flag) { mFlag = flag; }
    const SVColor& GetFrameColor() const { return mFrameColor; }
    void SetFrameColor(const SVColor& color) { mFrameColor = color; }
    const SVColor& GetPaperColor() const { return mPaperColor; }
    void SetPaperColor(const SVColor& color) { mPaperColor = color; }

private:
    // The colour of the note the owner's manager knows under NoteID, or white.
    SVColor NoteColor() const;

    SVSPText* mOwner = nullptr;
    std::int32_t mMarkerID = 0;
    SVColor mFrameColor;
    SVColor mPaperColor;
    std::uint8_t mFlag = 0;
    std::int32_t mNoteID = -1;
};
