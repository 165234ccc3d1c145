#pragma once

#include "core/services/loop/SVIncrementalActionTaker.h"

#include <functional>
#include <memory>
#include <string>

class SVGalleyText;
class SVIStream;
class SVProgressInterface;

// One import of an outside file's bytes into the text of a freshly made document, step by step
// under the incremental-action runner. The caller owns the text, the stream and the import object,
// which is made on the caller's stack, run once and destroyed.
class SVImportObject : public SVIncrementalActionTaker {
public:
    // The text that receives the paragraphs (may be null), the stream read from its current
    // position, and the name shown after the progress caption.
    SVImportObject(SVGalleyText* text, SVIStream* source, std::string name);

    void End() override = 0;

    // Makes the progress display of an import, with its caption; the interactive program's shows
    // a window whose Cancel stops the import.
    using ProgressMaker = std::function<std::unique_ptr<SVProgressInterface>(const std::string& caption)>;

    // Runs the import to its end under a runner whose message is the import caption followed by
    // the name, between "document is being opened" and "document has finished opening" (sent by
    // the text, or by nobody without one). The second is posted also when a step throws; the
    // exception then passes on. With showProgress the display is the installed maker's, else the
    // dialog factory's. Answers the runner's result: 0 for a complete run, kCancelled when the
    // writer cancelled, which leaves the stream not read to its end (ConsumedAll is false, and
    // the caller throws the document away).
    static int Run(SVImportObject& import, bool showProgress);
    static constexpr int kCancelled = 1;

    // Installs the maker of the imports' progress displays (none: the dialog factory's). Main
    // thread, at start-up or in a test.
    static void SetProgressMaker(ProgressMaker maker);

    // Whether the import consumed every byte of its stream and its run was not cancelled: the test
    // by which the callers keep or throw away the document it filled (a cancelled import may have
    // read all its bytes at its first step and left the document half made).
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
    bool mCancelled = false;
};

// Whether the stream was read to its end.
bool IsReadToEnd(const SVIStream& stream);
