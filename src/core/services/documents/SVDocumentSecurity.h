#pragma once

#include "core/streams/objects/SVStreamObject.h"

// A document's read-only setting. A read-only document is neither edited nor saved in place: its
// texts are made read-only when it loads, and the commands that would change or save it disable
// themselves. Stored as one boolean value.
class SVDocumentSecurity : public SVStreamObject {
public:
    SVDocumentSecurity() = default;
    explicit SVDocumentSecurity(bool readOnly) : mReadOnly(readOnly) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }

    bool operator==(const SVDocumentSecurity& other) const { return mReadOnly == other.mReadOnly; }

private:
    bool mReadOnly = false;
};
