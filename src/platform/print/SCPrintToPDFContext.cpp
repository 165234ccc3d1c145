#include "platform/print/SCPrintToPDFContext.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVProductIdentity.h"
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/pdf/SCPdfDocument.h"
#include "platform/print/SCPrintRecord.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>

namespace {

// PDF files are documents to share: readable by others, as the writer's umask allows a new file.
constexpr mode_t kPdfFileMode = 0644;

// Text that starts with a URL scheme and "//" ("https://…"): only "file" names a local file.
bool HasOtherURLScheme(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.'))
        ++i;
    if (i == 0 || !std::isalpha(static_cast<unsigned char>(text[0])) || text.compare(i, 3, "://") != 0)
        return false;
    std::string scheme = text.substr(0, i);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme != "file";
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The moment as PDF dates give it, in local time and its offset from UTC ("D:20261228134502+01'00'").
std::string PdfDate(std::time_t moment) {
    std::tm local{};
    if (!::localtime_r(&moment, &local))
        return {};
    char text[32];
    if (std::strftime(text, sizeof text, "D:%Y%m%d%H%M%S", &local) == 0)
        return {};
    std::string date = text;
    const long offset = local.tm_gmtoff / 60;
    if (offset == 0)
        return date + "Z";
    const long minutes = offset < 0 ? -offset : offset;
    std::snprintf(text, sizeof text, "%c%02ld'%02ld'", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return date + text;
}

} // namespace

std::string SCPrintToPDFContext::LocalDestinationPath(const std::string& destination) {
    if (destination.empty() || HasOtherURLScheme(destination))
        return {};
    return SVFileSpec(destination).GetPath();
}

SCPrintToPDFContext::SCPrintToPDFContext(std::shared_ptr<SCPrintRecord> record, const std::string& destination)
    : SCPrintContext(std::move(record)), mPath(LocalDestinationPath(destination)) {}

SCPrintToPDFContext::~SCPrintToPDFContext() { Discard(); }

void SCPrintToPDFContext::Discard() noexcept {
    // The writer's last writes go nowhere: the temporary file is dropped with the writer.
    mWriteFailed = true;
    mPdf.reset();
    if (mWriter)
        mWriter->Abandon();
    mWriter.reset();
}

bool SCPrintToPDFContext::BeginDocument(const std::string& jobName) {
    if (mStarted)
        return !mFinished;
    mStarted = true;
    mJobName = jobName;
    mCreationDate = PdfDate(std::time(nullptr));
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
        // The writer hands its output over in chunks of 64 KB.
        mPdf = std::make_shared<SCPdfGraphicsImp>(
            [this](const char* bytes, std::size_t length) {
                if (mWriteFailed || !mWriter)
                    return false;
                try {
                    mWriter->Write(bytes, length);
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
    const std::string program = "Scrivora " + sv::GetProductVersion();
    const std::string title = mTitle.empty() ? JobNameWithoutExtension(mJobName) : mTitle;
    mPdf->SetInformation({title, program, program, mCreationDate});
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
