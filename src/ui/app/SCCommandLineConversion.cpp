#include "ui/app/SCCommandLineConversion.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/app/SVPrintOptionsInstaller.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/strings/SVPlaceholder.h"
#include "model/app/SVCommandLineOptions.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCScrivoraApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <optional>

namespace sv::ui {

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

// The identity of the regular file at the path, looked at without reading it: opened without
// waiting (a pipe with no writer would block an ordinary open) and checked on the open file, so
// that what is checked is what the path named at that moment. None for anything else.
std::optional<FileIdentity> RegularFileAt(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// Whether the path names the file, through any links.
bool NamesFile(const std::string& path, const FileIdentity& file) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_dev == file.device && status.st_ino == file.inode;
}

// Closes the opened document without saving when the conversion ends, however it ends.
class OpenedDocument {
public:
    OpenedDocument(SCScrivoraApp& app, SCDocument* document) : mApp(app), mDocument(document) {}
    ~OpenedDocument() {
        if (SCNSDocument* owner = mDocument ? mDocument->GetNSDocument() : nullptr)
            mApp.GetDocumentController().CloseWithoutSaving(*owner);
    }
    OpenedDocument(const OpenedDocument&) = delete;
    OpenedDocument& operator=(const OpenedDocument&) = delete;

private:
    SCScrivoraApp& mApp;
    SCDocument* mDocument;
};

} // namespace

SCCommandLineConversion::SCCommandLineConversion(SCScrivoraApp& app) : SCCommandLineConversion(app, std::cout) {}

SCCommandLineConversion::SCCommandLineConversion(SCScrivoraApp& app, std::ostream& out) : mApp(app), mOut(out) {}

std::string SCCommandLineConversion::Format(const char* text, const std::string& value) {
    return sv::FillPlaceholder(text, value);
}

void SCCommandLineConversion::Print(const char* text, const std::string& value) {
    mOut << Format(text, value) << std::endl;
}

bool SCCommandLineConversion::Run(const std::vector<std::string>& arguments) {
    if (!SVCommandLineOptions::Parse(arguments).AsksForConversion())
        return false;
    mStatus = Convert(arguments);
    return true;
}

int SCCommandLineConversion::Convert(const std::vector<std::string>& arguments) {
    const SVCommandLineOptions options = SVCommandLineOptions::Parse(arguments);
    // No autosave reaches the document while it is open here.
    const SVAutoSaveSuspender noAutosave;

    const SVFileSpec source(*options.source);
    const std::string sourcePath = source.GetPath();
    Print(kOpening, sourcePath);
    const std::optional<FileIdentity> sourceFile = RegularFileAt(sourcePath);
    if (!sourceFile) {
        Print(kUnableToOpen, sourcePath);
        return kConversionCannotOpen;
    }
    SCDocument* document = mApp.OpenDocumentAtURL(sourcePath);
    const OpenedDocument closeAtEnd(mApp, document);
    if (!document) {
        Print(kUnableToOpen, sourcePath);
        return kConversionCannotOpen;
    }
    // Only a script has pages to export: a rich-text document has no script.
    auto* script = dynamic_cast<SVSPDocument*>(document->GetDocument());
    if (!script) {
        Print(kUnableToCreate, sourcePath);
        return kConversionCannotOpen;
    }
    if (!options.destination) {
        Print(kMissingParameter, SVCommandLineOptions::kDestination);
        return kConversionMissingDestination;
    }

    const SVFileSpec destination(*options.destination);
    const std::string destinationPath = destination.GetPath();
    Print(kSaving, destinationPath);
    mApp.ClearLaunching();
    // The script is never replaced by its own PDF, whatever link names it.
    if (destinationPath.empty() || NamesFile(destinationPath, *sourceFile)) {
        Print(kUnableToWrite, destinationPath);
        return kConversionCannotWrite;
    }

    // Every page: the document's page range is emptied for the export and put back afterwards,
    // as are the application's print options.
    const SVPrintOptionsScope printOptions(nullptr);
    SVPrintSpec printSpec(script->GetPrintSpec());
    const std::string pageRange = printSpec.GetPageRange();
    printSpec.SetPageRange(std::string());
    const SVScopeGuard restorePageRange([&printSpec, &pageRange] { printSpec.SetPageRange(pageRange); });

    bool written = false;
    try {
        // The stored view mode is not yet applied to a document without a window: its texts are
        // laid out on their pages as the export prints them.
        script->GetScriptText()->SetPageView();
        script->GetTitlePage().SetPageView();
        SVSPToPDFExportObject exporter(options.includeTitlePage, false, false);
        written = exporter.WritePDF(*script, destination);
    } catch (const std::exception& e) {
        std::cerr << "The PDF export failed: " << e.what() << std::endl;
    }
    if (!written) {
        Print(kUnableToWrite, destinationPath);
        return kConversionCannotWrite;
    }
    return kConversionWritten;
}

} // namespace sv::ui
