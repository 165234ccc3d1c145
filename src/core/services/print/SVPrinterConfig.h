#pragma once

#include "core/streams/objects/SVStreamObject.h"

// The place of the platform's printer configuration in binary document streams: it carries no
// data, and reads and writes nothing.
class SVPrinterConfig : public SVStreamObject {
public:
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
};
