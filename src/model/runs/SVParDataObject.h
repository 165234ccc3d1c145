#pragma once

#include "core/streams/objects/SVNameObject.h"

#include <string>

// A paragraph's data string (a scene number, label or bookmark) as the name, and the offset of
// its paragraph in the text.
class SVParDataObject : public SVNameObject {
public:
    SVParDataObject() = default;
    SVParDataObject(std::string name, int position) : SVNameObject(std::move(name)), mPosition(position) {}

    int GetPosition() const { return mPosition; }
    void SetPosition(int position) { mPosition = position; }

    // The name, then the position.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    int mPosition = -1;
};
