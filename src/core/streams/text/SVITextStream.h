#pragma once

#include "core/streams/SVIStream.h"

// Reads plain text: bytes, decimal numbers, words and lines. Only these reads have text forms;
// every other read keeps its binary form. White space is the C locale's (space, tab, line feed,
// vertical tab, form feed, carriage return), whatever the process locale.
class SVITextStream : public SVIStream {
public:
    using SVIStream::SVIStream;

    SVIStream& ReadChar(char& value) override;
    // Skips white space, then takes an optional sign and decimal digits; the byte that ends the
    // number is given back. Text that is not a number, or one past 32 bits, gives -1.
    SVIStream& ReadInt(int& value) override;
    SVIStream& ReadShort(short& value) override;
    // Skips white space, then appends the bytes up to the next white space to the value.
    SVIStream& ReadSVString(SVString& value) override;
    // The bytes up to the next carriage return or line feed, or the end; the stream then stands
    // past every line end that follows, so empty lines are skipped.
    virtual std::string ReadLine();

private:
    bool NextByte(unsigned char& byte);
    void GiveBack();
};
