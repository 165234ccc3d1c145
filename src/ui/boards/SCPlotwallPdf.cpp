/*
 * Finds a script document's Plotwall board and renders it to PDF bytes; both public functions
 * share one lookup, so they agree on whether a board exists.
 */
#include "ui/boards/SCPlotwallPdf.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/boards/SCBoardPdfWriter.h"

namespace {

constexpr std::uint8_t kPdfPlotwallKind = 1;

std::shared_ptr<SVDisplayBoard> PlotwallBoardOf(const SVDocument* document)
{
    // A failed cast, also from a null document, gives null and carries through as no board.
    const auto* script = dynamic_cast<const SVSPDocument*>(document);
    SVScript* owner = script && script->GetScriptText() ? script->GetScript() : nullptr;
    return owner ? owner->GetBoard(kPdfPlotwallKind, 0) : nullptr;
}

} // namespace

namespace sv::ui {

std::optional<std::string> GetPlotwallPDFData(SVDocument* document)
{
    const std::shared_ptr<SVDisplayBoard> board = PlotwallBoardOf(document);
    if (!board)
        return std::nullopt;
    std::string bytes = SCBoardPdfWriter::Render(*board);
    // Empty output counts as a failed render.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

bool HasPlotwall(const SVDocument* document) { return PlotwallBoardOf(document) != nullptr; }

} // namespace sv::ui
