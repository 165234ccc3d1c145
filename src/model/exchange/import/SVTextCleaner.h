#pragma once

#include "model/exchange/import/SVImportObject.h"

#include <cstddef>
#include <string>

// The import of a plain-text file opened as a text document: no element recognition, only the
// text decoded (one character set for the whole input, as the script import decides it), every
// line end (CR LF, LF or CR) made one paragraph break, and the characters that are neither
// printable nor white space removed. The text is appended at the end of the target a piece at a
// time, so that the progress dialog can follow it.
class SVTextCleaner : public SVImportObject {
public:
    SVTextCleaner(SVGalleyText* text, SVIStream* source, std::string name);

    bool DoStep(int& progress) override;
    int GetTotal() override;
    void End() override {}

    // Whether the file began with the UTF-8 byte-order mark.
    bool IsUTF8Marked() const { return mUTF8Marked; }

    // The text as the cleaner inserts it.
    static std::string Clean(const std::string& text);

private:
    bool mUTF8Marked = false;
    bool mDecoded = false;
    std::string mInput;
    std::size_t mCursor = 0;
    int mStreamSize = 0;
};
