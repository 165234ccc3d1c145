#pragma once

#include "core/streams/SVOStream.h"

// Writes plain text: numbers in decimal, strings as their bytes without a count, and lines.
// Only these writes have text forms; every other write keeps its binary form.
class SVOTextStream : public SVOStream {
public:
    using SVOStream::SVOStream;

    SVOStream& WriteChar(char value) override;
    SVOStream& WriteShort(short value) override; // as WriteInt; WriteBool so gives "1" or "0"
    SVOStream& WriteInt(int value) override;
    SVOStream& WriteString(const std::string& value) override;
    SVOStream& WriteSVString(const SVString& value) override;
    // The text, a carriage return and, with lineFeed, a line feed.
    virtual void WriteLine(const std::string& text, bool lineFeed);
};
