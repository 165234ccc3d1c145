/*
 * Writes a document through a factory-made export object into a file stream that replaces the old
 * file on Close. Write refuses the document's own file, gets the factory, opens the stream, runs
 * the export and then closes; an exception on the way skips Close. The derived formats supply a
 * type identifier, an extension and a string number, and the identifier alone decides which export
 * class does the work.
 */
#include "model/exchange/export/SVExportFormat.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocument.h"
#include "core/streams/SVFileStream.h"
#include "core/strings/SVStringLookup.h"
#include "model/exchange/export/SVCoreExportObject.h"
#include "model/exchange/export/SVExportObjectFactory.h"
#include "model/exchange/export/SVExportTypes.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The same file, by path or through links; a missing file is the same only by its path.
bool SameFile(const std::string& a, const std::string& b) {
    // An empty path matches nothing, not even another empty path.
    if (a.empty() || b.empty())
        return false;
    // With an error code, equivalent answers false instead of throwing, for example when a file is
    // missing, and the comparison by path below decides.
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    // Resolves the part of the path that exists and normalizes the rest, so "/a/./b.txt" and
    // "/a/b.txt" compare equal even when there is no b.txt.
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    if (error)
        return a == b;
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
    return error ? a == b : first == second;
}

// The last component of a folder's path.
std::string FolderName(std::string path) {
    // "/home/scripts//" is cut to "/home/scripts" and gives "scripts". The size test keeps the
    // root "/" from becoming empty here; its name then comes out as an empty string.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

SVExportFormat::SVExportFormat(std::string type, std::string extension, int descriptionString)
    : mType(std::move(type)), mExtension(std::move(extension)), mDescriptionString(descriptionString) {}

std::string SVExportFormat::GetDescription() const { return GetStringResourceText(mDescriptionString); }

void SVExportFormat::Write(SVDocument& document, const SVFileSpec& destination, bool) {
    // Tested before the stream is opened, so a refused export touches no file.
    if (SameFile(destination.GetPath(), document.GetFileSpec().GetPath()))
        throw SVFileException(kOwnFile);
    SVCoreExportObjectFactory* factory = SVCoreExportObjectFactory::GetInstance().get();
    if (!factory)
        throw SVException("No export can be made.", 0);
    // The new content takes the file's place when the stream closes; a stream destroyed by an
    // exception leaves the old file.
    SVFileStream stream(SVFile(destination), SVFileStream::kReplace);
    if (!stream.IsOpen())
        throw SVFileException(stream.GetOpenError());
    {
        // The inner block destroys the exporter, and with it the text stream it owns, before the
        // file stream below it is closed.
        const std::unique_ptr<SVCoreExportObject> exporter =
            factory->CreateExportObject(mType, document, FolderName(destination.GetDirectory().GetPath()), stream);
        exporter->Export();
    }
    stream.Close();
}

SVRichTextFormat::SVRichTextFormat() : SVExportFormat(sv::exporttypes::kRichText, "rtf", 226) {}

SVFileConverterFormat::SVFileConverterFormat() : SVExportFormat(sv::exporttypes::kFileConverter, "fcf", 231) {}
SVTextOnlyFormat::SVTextOnlyFormat() : SVExportFormat(sv::exporttypes::kPlainText, "txt", 223) {}
// Four of the formats share the extension "txt", so the extension cannot tell them apart; the type
// identifier does.
SVTextOnlyWithLayoutFormat::SVTextOnlyWithLayoutFormat() : SVExportFormat(sv::exporttypes::kLayoutText, "txt", 224) {}
SVHTMLDocumentFormat::SVHTMLDocumentFormat() : SVExportFormat(sv::exporttypes::kHTML, "html", 225) {}
SVSchedExportFormat::SVSchedExportFormat() : SVExportFormat(sv::exporttypes::kScheduling, "sex", 234) {}
SVAvidScriptBasedEditingFormat::SVAvidScriptBasedEditingFormat()
    : SVExportFormat(sv::exporttypes::kScriptBasedEditing, "txt", 230) {}
SVTabDelimitBasedEditingFormat::SVTabDelimitBasedEditingFormat()
    : SVExportFormat(sv::exporttypes::kTabDelimited, "txt", 61618) {}
