#pragma once

#include "model/exchange/import/SVImportObject.h"
#include "model/exchange/rtf/SVRTFTextApplier.h"

#include <memory>
#include <string>

class SVFile;
class SVFileStream;
class SVMemObject;
class SVOTextStream;
class SVRTFReader;

// The import of RTF through the program's own reader, 99 tokens a step. In text mode the
// formatted result goes into the text at the end of its selection when the input ends (a script
// text gives its paragraphs their elements); in stream mode the plain text of the RTF goes to a
// file or a memory block. Input that does not begin, after line ends, with "{" is refused with an
// alert; the stream is then left where it began, so that the import does not count as complete.
class SVRTFImportObject : public SVImportObject {
public:
    static constexpr int kTokensPerStep = 99;
    // The number of the string resource of the alert for input that is not RTF.
    static constexpr int kNotRTFMessage = 353;

    // Text mode (a null text reads and keeps nothing).
    SVRTFImportObject(SVGalleyText* text, SVIStream* source, std::string name,
                      SVRTFTextApplier::Options options = {});
    // Stream mode into the file, opened for writing.
    SVRTFImportObject(SVGalleyText* text, SVIStream* source, std::string name, const SVFile& destination);
    // Stream mode into the memory block.
    SVRTFImportObject(SVGalleyText* text, SVIStream* source, SVMemObject& destination, std::string name);
    ~SVRTFImportObject() override;

    bool DoStep(int& progress) override;
    int GetTotal() override;
    void End() override {}

    bool WasRefused() const { return mRefused; }

private:
    SVRTFTextApplier::Options mOptions;
    std::unique_ptr<SVFileStream> mFile;
    std::unique_ptr<SVOTextStream> mOutput;
    std::unique_ptr<SVRTFReader> mReader;
    int mTotal = 0;
    int mStart = 0;
    bool mStarted = false;
    bool mRefused = false;
};
