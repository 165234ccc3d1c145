#pragma once

#include "core/services/loop/SVIncrementalActionTaker.h"

#include <string>

class SVGalleyText;
class SVIStream;

// One import of an outside file's bytes into the text of a freshly made document, step by step
// under the incremental-action runner. The caller owns the text, the stream and the import object,
// which is made on the caller's stack, run once and destroyed.
class SVImportObject : public SVIncrementalActionTaker {
public:
    // The text that receives the paragraphs (may be null), the stream read from its current
    // position, and the name shown after the progress caption.
    SVImportObject(SVGalleyText* text, SVIStream* source, std::string name);

    void End() override = 0;

    // Runs the import to its end under a runner whose message is the import caption followed by
    // the name, between "document is being opened" and "document has finished opening" (sent by
    // the text, or by nobody without one). The second is posted also when a step throws; the
    // exception then passes on. Answers the runner's result, 0 for a complete run.
    static int Run(SVImportObject& import, bool showProgress);

    // Whether the import consumed every byte of its stream: the test by which the callers keep or
    // throw away the document it filled.
    bool ConsumedAll() const;

    SVGalleyText* GetText() const { return mText; }
    SVIStream* GetSource() const { return mSource; }
    const std::string& GetName() const { return mName; }

    // The number of the string resource of the progress caption.
    static constexpr int kImportCaption = 221;

private:
    SVGalleyText* mText;
    SVIStream* mSource;
    std::string mName;
};

// Whether the stream was read to its end.
bool IsReadToEnd(const SVIStream& stream);
