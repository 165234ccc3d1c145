#pragma once

#include "platform/print/SCPrintContext.h"

#include <memory>
#include <string>

class SCPdfGraphicsImp;
class SVAtomicFileWriter;

// A print job that writes one PDF file with the project's PDF writer (SCPdfGraphicsImp), page
// sizes from the record's page format. The file is written atomically: the first BeginDocument
// opens a temporary file beside the destination (later calls add to the same file, so several
// print objects can fill it), EndDocument does nothing, and Finish checks the writer's status and
// puts the file in place of the destination. The file's document information gives its title, the
// program as creator and producer, and when the job began. A context released without a
// successful Finish removes its temporary file and leaves the destination as it was.
class SCPrintToPDFContext : public SCPrintContext {
public:
    // The destination is given as text: a local file path, or a "file:" URL of this machine.
    // Any other (a URL of another scheme or host) names no destination: nothing is begun.
    SCPrintToPDFContext(std::shared_ptr<SCPrintRecord> record, const std::string& destination);
    ~SCPrintToPDFContext() override;

    // Only the first call starts the file; false when the destination is empty or a folder, its
    // folder is missing or the temporary file cannot be made.
    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override { return true; }
    void BeginPage() override;
    void EndPage() override;
    // The page being drawn; without one a graphics object that draws nothing.
    SVGraphics CreateGraphics() override;
    // PDF pages are whole sheets: drawing starts at the paper's corner.
    SVGenericPoint<int> GetOrigin() override { return {0, 0}; }
    bool IsFileDestination() override { return true; }
    // The file's title; without one the job's name without its extension stands for it.
    void SetDocumentTitle(const std::string& title) override { mTitle = title; }
    // Writes the file and puts it in place; false (and the destination untouched) when no page
    // was begun, the writer or the disk reported an error, or the file could not be put in place.
    bool Finish() override;

    // The local path the file is written at; empty when the destination names none.
    const std::string& GetDestinationPath() const { return mPath; }

    // The local path of a destination text as the constructor reads it.
    static std::string LocalDestinationPath(const std::string& destination);

private:
    void Discard() noexcept;

    std::string mPath;
    std::string mTitle;
    std::string mJobName;
    std::string mCreationDate; // when the first document began
    std::unique_ptr<SVAtomicFileWriter> mWriter;
    std::shared_ptr<SCPdfGraphicsImp> mPdf;
    bool mStarted = false;
    bool mFinished = false;
    bool mWriteFailed = false;
    bool mPageOpen = false;
};
