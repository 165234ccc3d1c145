/*
 * Lets the board write the PDF itself instead of printing into a context as the base class does.
 * ExportToPDF gives no answer that is used here, so success is read from the destination's
 * modification time before and after the call.
 */
#include "model/exchange/SVPWToPDFExportObject.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

constexpr std::uint8_t kPlotwallBoardKind = 1;

std::optional<std::filesystem::file_time_type> WriteTime(const std::string& path)
{
    // With an error_code the call does not throw for a missing file; that case becomes an empty
    // time.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

} // namespace

void SVPWToPDFExportObject::Write(SVDocument& document, const SVFileSpec& destination, bool)
{
    if (!ExportPlotwall(document, destination))
        throw SVException(kWriteFailed, 0);
}

bool SVPWToPDFExportObject::ExportPlotwall(SVDocument& document, const SVFileSpec& destination)
{
    const bool modified = document.IsModified();
    const SVScopeGuard keepModified([&document, modified] { document.SetModified(modified); });
    auto* script = dynamic_cast<SVSPDocument*>(&document);
    // Each step yields null when the one before it failed, so the single test of the board covers
    // them all.
    SVScript* owner = script && script->GetScriptText() ? script->GetScript() : nullptr;
    const std::shared_ptr<SVDisplayBoard> board = owner ? owner->GetBoard(kPlotwallBoardKind, 0) : nullptr;
    if (!board)
        return false;
    const std::string path = destination.GetPath();
    const std::optional<std::filesystem::file_time_type> before = WriteTime(path);
    board->ExportToPDF(destination);
    const std::optional<std::filesystem::file_time_type> after = WriteTime(path);
    // A new file counts as written, and so does an old one whose time changed. A file stamped
    // 10:00 both before and after gives false, as does no file afterwards.
    return after && (!before || *after != *before);
}
