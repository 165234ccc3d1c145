/*
 * Reads a chosen file into a script document and compares two documents into a third. OpenDocument
 * picks a reader by file type and turns an exception into a log entry and null. CompareDocuments
 * answers a null document with the alert, so the outcome of the first can be passed straight to
 * the second. The result document is made before the comparison starts and is shown only after
 * Compare has returned true.
 */
#include "model/revisions/compare/SVScriptCompareController.h"

#include "core/files/SVFile.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/logs/SVProductLog.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/revisions/compare/SVCompareDocument.h"

#include <exception>
#include <vector>

namespace sv::compare {

namespace {

void ShowCannotOpen()
{
    ShowAlert(sv::GetString(SVStringID(sv::strings::kAdditionalSet, SVScriptCompareController::kCannotOpenMessage)),
              std::string(), 0);
}

// The whole file as a memory block.
SVMemObject ReadFileBlock(const SVFile& file)
{
    SVFileStream in(file, SVFileStream::kRead);
    SVMemObject block(0, 256);
    SVOStream out(block);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // A count of zero or less ends the copy; the block then holds what was read up to that
        // point.
        const int count = in.Read(buffer.data(), static_cast<int>(buffer.size()));
        if (count <= 0)
            break;
        out.WriteBytes(buffer.data(), count);
    }
    return block;
}

} // namespace

SVScriptCompareController::SVScriptCompareController(SVSPDocument* current) : mCurrent(current) {}

SVScriptCompareController::~SVScriptCompareController() = default;

std::unique_ptr<SVSPDocument> SVScriptCompareController::OpenDocument(const SVFile& file)
{
    try {
        switch (file.GetType()) {
        case kLegacyFileType:
            return OpenLegacyDocument(file);
        case kXMLFileType:
            return OpenXMLDocument(file);
        default:
            return nullptr;
        }
    } catch (const std::exception& error) {
        // The message is copied because the exception object does not outlive the handler; the
        // lambda holds its own copy, so it stays valid whenever the log calls it.
        const std::string reason = error.what();
        SVProductLog::Append("Compare Scripts could not read " + file.GetName(), [reason] { return reason; });
    } catch (...) {
        SVProductLog::Append("Compare Scripts could not read " + file.GetName(), [] { return std::string(); });
    }
    return nullptr;
}

std::unique_ptr<SVSPDocument> SVScriptCompareController::OpenLegacyDocument(const SVFile& file)
{
    // Program data of the text objects read from here on was written by the older program.
    const SVGalleyUtils::ReadModeScope olderData(true);
    SVMemObject block = ReadFileBlock(file);
    SVIStream stream(block);
    // Set before the kind check and before Read, so that both work on a stream of this version.
    stream.SetVersion(9);
    if (!SVSPDocument::IsScriptDataFile(stream))
        return nullptr;
    // Made only after the kind check, so a file of another kind costs no document. If Read throws,
    // the unique_ptr releases the partly read document on the way out to OpenDocument's handlers.
    std::unique_ptr<SVSPDocument> document = CreateDocument();
    if (document)
        document->Read(stream);
    return document;
}

std::unique_ptr<SVSPDocument> SVScriptCompareController::OpenXMLDocument(const SVFile& file)
{
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(file);
    // An XML file of another document type gives null without a log entry, as no exception is
    // involved.
    if (!xml || xml->GetDocumentType() != "Script")
        return nullptr;
    std::unique_ptr<SVSPDocument> document = CreateDocument();
    if (document)
        document->LoadXMLDocument(*xml, file.GetName());
    return document;
}

std::string SVScriptCompareController::ResultTitle(const std::string& name)
{
    // Only the last dot counts: "Pilot.v2.svr" becomes "Pilot.v2 Changes", and a name without a
    // dot is kept whole.
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + " Changes";
}

bool SVScriptCompareController::CompareDocuments(SVSPDocument* current, SVSPDocument* other,
                                                 const std::string& currentName)
{
    if (!current || !other) {
        ShowCannotOpen();
        return false;
    }
    std::unique_ptr<SVCompareResultDocument> result = CreateResultDocument();
    // No alert here: the alert speaks of a file that cannot be opened, and both scripts are
    // present at this point.
    if (!result || !result->GetDocument())
        return false;
    SVSPDocument* made = result->GetDocument();
    bool compared = false;
    try {
        result->PlaceBeside(ResultTitle(currentName));
        made->ApplyThemeColors();
        // The comparison object lives only inside the try block, so it and its progress display
        // are gone before the result is shown or closed.
        SVCompareDocument compare(current->GetScript(), other->GetScript(), made->GetScriptText().get());
        compared = compare.Compare();
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        SVProductLog::Append("Compare Scripts could not compare the scripts", [reason] { return reason; });
        result->Close();
        ShowCannotOpen();
        return false;
    }
    // A cancelled comparison closes the result quietly, while an exception also gives a log entry
    // and the alert.
    if (!compared) {
        result->Close();
        return false;
    }
    result->Show();
    return true;
}

} // namespace sv::compare
