#pragma once

#include "core/streams/objects/SVNameObject.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>

// A note definition: a typed note of older documents with its marker character, ID and colour.
// Legacy notes name the definition by its ID; the document keeps the definitions. The name is the
// definition's name. Stored: name, marker, ID, colour ("Red", "Green", "Blue"); the active flag
// is not stored.
class SVNoteMarker : public SVNameObject {
public:
    SVNoteMarker() = default;
    explicit SVNoteMarker(std::string name) : SVNameObject(std::move(name)) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    int GetMarker() const { return mMarker; }
    void SetMarker(int marker) { mMarker = marker; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    int GetID() const { return mID; }
    void SetID(int id) { mID = id; }
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

    // "[" + the marker character + "] - " + name; "[] - " + name without a marker.
    std::string GetLabel() const;

private:
    std::int32_t mMarker = 0;
    bool mActive = true;
    std::int32_t mID = 1;
    SVColor mColor;
};
