#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

// Where one dual dialogue stood while the script text has it expanded into paragraphs: its text
// offset. Stored as one 32-bit integer, most significant byte first.
class SVDualDialogueObject : public SVStreamObject {
public:
    SVDualDialogueObject() = default;
    explicit SVDualDialogueObject(std::int32_t position) : mPosition(position) {}

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    std::int32_t mPosition = 0;
};
