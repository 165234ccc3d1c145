#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <string>

// One font substitution: the family that is replaced and the family to use instead.
class SVFontMapObject : public SVStreamObject {
public:
    SVFontMapObject() = default;
    SVFontMapObject(std::string fontName, std::string mappedName)
        : mFontName(std::move(fontName)), mMappedName(std::move(mappedName)) {}

    // The two names, font name first, each a length-prefixed string.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const std::string& GetFontName() const { return mFontName; }
    void SetFontName(const std::string& name) { mFontName = name; }
    const std::string& GetMappedName() const { return mMappedName; }
    void SetMappedName(const std::string& name) { mMappedName = name; }

    friend bool operator==(const SVFontMapObject& a, const SVFontMapObject& b) {
        return a.mFontName == b.mFontName && a.mMappedName == b.mMappedName;
    }

private:
    std::string mFontName;
    std::string mMappedName;
};
