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
#include "model/exchange/import/SVScriptOrTextQuestion.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCScrivoraApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <variant>

namespace sv::ui {

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

std::string SystemReason(int error) { return std::strerror(error); }

// The identity of the regular file at the path, looked at without reading it: opened without
// waiting (a pipe with no writer would block an ordinary open) and checked on the open file, so
// that what is checked is what the path named at that moment. For anything else, why not.
std::variant<FileIdentity, std::string> RegularFileAt(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return SystemReason(errno);
    struct stat status {};
    const int statted = ::fstat(fd, &status);
    const int error = errno;
    ::close(fd);
    if (statted != 0)
        return SystemReason(error);
    if (S_ISDIR(status.st_mode))
        return SystemReason(EISDIR);
    if (!S_ISREG(status.st_mode))
        return std::string(SCCommandLineConversion::kNotRegularFile);
    return FileIdentity{status.st_dev, status.st_ino};
}

// Whether the path names the file, through any links.
bool NamesFile(const std::string& path, const FileIdentity& file) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_dev == file.device && status.st_ino == file.inode;
}

// Why a PDF cannot be put at the full path, as far as can be told before writing it: the
// source's own file, a folder, or a folder that is missing, is no folder or takes no new files.
// Empty when nothing stands in the way.
std::string DestinationFault(const std::string& path, const FileIdentity& source) {
    if (path.empty() || path.back() == '/')
        return SystemReason(path.empty() ? ENOENT : EISDIR);
    if (NamesFile(path, source))
        return SCCommandLineConversion::kDestinationIsSource;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return SystemReason(EISDIR);
    const std::string folder = path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
    if (::stat(folder.c_str(), &status) != 0)
        return SystemReason(errno);
    if (!S_ISDIR(status.st_mode))
        return SystemReason(ENOTDIR);
    // The file is written beside its place and moved there: the folder takes a new file.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return SystemReason(errno);
    return {};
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

void SCCommandLineConversion::PrintFailure(const char* text, const std::string& value, const std::string& reason) {
    mOut << Format(text, value) << ": " << reason << std::endl;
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
    const std::variant<FileIdentity, std::string> sourceFile = RegularFileAt(sourcePath);
    if (const auto* reason = std::get_if<std::string>(&sourceFile)) {
        PrintFailure(kUnableToOpen, sourcePath, *reason);
        return kConversionCannotOpen;
    }
    // A plain-text or RTF source becomes a script: nobody is there to answer the question.
    const sv::exchange::ScriptOrTextAnswerScope asScript(sv::exchange::OpenAs::kScript);
    SCDocument* document = mApp.OpenDocumentAtURL(sourcePath);
    const OpenedDocument closeAtEnd(mApp, document);
    if (!document) {
        PrintFailure(kUnableToOpen, sourcePath, kNotReadableDocument);
        return kConversionCannotOpen;
    }
    // Only a script has pages to export: a rich-text document has no script.
    auto* script = dynamic_cast<SVSPDocument*>(document->GetDocument());
    if (!script) {
        PrintFailure(kUnableToCreate, sourcePath, kNotScript);
        return kConversionCannotOpen;
    }
    if (!options.destination) {
        Print(kMissingParameter, SVCommandLineOptions::kDestination);
        return kConversionFaultyArguments;
    }

    const SVFileSpec destination(*options.destination);
    const std::string destinationPath = destination.GetPath();
    Print(kSaving, destinationPath);
    mApp.ClearLaunching();
    // The script is never replaced by its own PDF, whatever link names it.
    if (const std::string fault = DestinationFault(destinationPath, std::get<FileIdentity>(sourceFile)); !fault.empty()) {
        PrintFailure(kUnableToWrite, destinationPath, fault);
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
        PrintFailure(kUnableToWrite, destinationPath, kExportFailed);
        return kConversionCannotWrite;
    }
    return kConversionWritten;
}

} // namespace sv::ui
