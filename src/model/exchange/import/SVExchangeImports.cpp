/*
 * Converts a board's plain text into a script scrap by importing it into a throwaway script
 * document, and registers that conversion for the edit commands. The text is read from the board,
 * imported step by step, copied out as a scrap under the text's lock, and only then written back
 * with the scrap.
 */
#include "model/exchange/import/SVExchangeImports.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVITextStream.h"
#include "core/text/languages/SVCharsetFontDetector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <mutex>

namespace sv::exchange {

bool PlainTextToScrap(int board) {
    std::unique_ptr<SVMemObject> plain = SVClipboard::GetData(sv::pasteboard::kPlainText, board);
    // Absent plain text becomes an empty block and takes the same path as empty text.
    if (!plain)
        plain = std::make_unique<SVMemObject>();
    // A scratch script that is never shown; the import runs all its steps at once.
    SVSPDocument scratch;
    SVSPText* text = scratch.GetScriptText().get();
    if (!text)
        return false;
    // The stream reads a copy, because the original block goes back on the board at the end.
    SVMemObject copy(*plain);
    SVITextStream in(copy);
    SVTextImportObject import(text, &in, std::string(), false);
    int progress = 0;
    while (import.DoStepGuarded(progress)) {
    }
    std::unique_ptr<SVGalleyScrapText> scrap;
    {
        std::scoped_lock lock(text->GetMutex());
        if (text->GetRange(sv::textinterface::range::DOCUMENT).end == 0)
            return false;
        text->CopyRangeToScrap(scrap, sv::textinterface::range::DOCUMENT, 1);
    }
    if (!scrap)
        return false;
    // The board is touched only once a scrap exists, so each failed return above leaves it
    // unchanged.
    SVClipboard::Clear(board);
    SVClipboard::PutStreamObject(sv::pasteboard::kScrap, *scrap, board);
    // Other programs still find what the writer copied.
    SVClipboard::PutData(sv::pasteboard::kPlainText, *plain, board);
    return true;
}

void InstallImports() {
    SVCharsetFontDetector::Install();
    SVClipboardConversions::Get().plainTextToScrap = PlainTextToScrap;
}

} // namespace sv::exchange
