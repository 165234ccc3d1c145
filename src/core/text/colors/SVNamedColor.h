#pragma once

#include "core/streams/objects/SVNameObject.h"
#include "core/text/colors/SVColor.h"

#include <string>

// A colour with a name; stored colour lists (tags, scenes, connectors) are lists of these. The
// stored form is the name, then the colour's three channels; the alpha is not stored.
class SVNamedColor : public SVNameObject {
public:
    SVNamedColor() : mColor(SVColor::InvalidColor()) {}
    SVNamedColor(const SVColor& color, std::string name) : SVNameObject(std::move(name)), mColor(color) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVColor GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

    friend bool operator==(const SVNamedColor& a, const SVNamedColor& b) {
        return a.GetName() == b.GetName() && a.mColor == b.mColor;
    }

private:
    SVColor mColor;
};
