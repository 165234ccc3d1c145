#include "platform/print/SCPrintToPDFContext.h"

#include "core/files/SVAtomicFileWriter.h"
#include "platform/graphics/SCCairoGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/print/SCPrintRecord.h"

#include <sys/stat.h>

#include <exception>

namespace {

// PDF files are documents to share: readable by others, as the writer's umask allows a new file.
constexpr mode_t kPdfFileMode = 0644;

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

SCPrintToPDFContext::SCPrintToPDFContext(std::shared_ptr<SCPrintRecord> record, const std::string& destinationPath)
    : SCPrintContext(std::move(record)), mPath(destinationPath) {}

SCPrintToPDFContext::~SCPrintToPDFContext() { Discard(); }

void SCPrintToPDFContext::Discard() noexcept {
    // cairo's last writes go nowhere: the temporary file is dropped with the writer.
    mWriteFailed = true;
    mPdf.reset();
    if (mWriter)
        mWriter->Abandon();
    mWriter.reset();
}

bool SCPrintToPDFContext::BeginDocument(const std::string&) {
    if (mStarted)
        return !mFinished;
    mStarted = true;
    if (mPath.empty() || IsFolder(mPath))
        return false;
    try {
        mWriter = std::make_unique<SVAtomicFileWriter>(mPath, kPdfFileMode);
    } catch (const std::exception&) {
        mWriter.reset();
        return false;
    }
    return true;
}

void SCPrintToPDFContext::BeginPage() {
    if (!mWriter || mFinished || mPageOpen)
        return;
    const QSizeF size = sv::platform::PageSizeInPoints(*mRecord);
    if (!mPdf) {
        SVAtomicFileWriter* writer = mWriter.get();
        mPdf = std::make_shared<SCCairoGraphicsImp>(
            [this, writer](const unsigned char* bytes, unsigned int length) {
                if (mWriteFailed)
                    return false;
                try {
                    writer->Write(bytes, length);
                    return true;
                } catch (const std::exception&) {
                    mWriteFailed = true;
                    return false;
                }
            },
            size.width(), size.height());
    } else {
        // Ends the page before and starts this one in its own size.
        mPdf->NewPage(size.width(), size.height());
    }
    // Each page starts from a clean drawing state, whatever the page before left.
    mPdf->SaveState();
    mPageOpen = true;
}

void SCPrintToPDFContext::EndPage() {
    if (!mPageOpen)
        return;
    mPageOpen = false;
    mPdf->RestoreState();
}

SVGraphics SCPrintToPDFContext::CreateGraphics() {
    if (mPdf && mPageOpen)
        return SVGraphics(mPdf);
    return SVGraphics(std::make_shared<SCGraphicsImp>());
}

bool SCPrintToPDFContext::Finish() {
    if (mFinished || !mWriter || !mPdf) {
        mFinished = true;
        Discard();
        return false;
    }
    mFinished = true;
    EndPage();
    const bool written = mPdf->Finish() && !mWriteFailed;
    mPdf.reset();
    if (!written) {
        Discard();
        return false;
    }
    try {
        mWriter->Commit();
    } catch (const std::exception&) {
        Discard();
        return false;
    }
    mWriter.reset();
    return true;
}
