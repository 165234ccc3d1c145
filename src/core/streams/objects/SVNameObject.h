#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <string>

// A stream object identified by a name, stored as one string. Subclasses read and write the
// name first, then their own fields.
class SVNameObject : public SVStreamObject {
public:
    SVNameObject() = default;
    explicit SVNameObject(std::string name) : mName(std::move(name)) {}
    SVNameObject(const SVNameObject&) = default;
    SVNameObject& operator=(const SVNameObject&) = default;

    virtual std::string GetName() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The ordering used to sort lists of named objects, and the test used to find one.
    static bool IsLessIgnoringCase(const SVNameObject& a, const SVNameObject& b);
    static bool IsEqualIgnoringCase(const SVNameObject& a, const SVNameObject& b);

protected:
    std::string mName;
};
