/*
 * Connects dual dialogues to the script text by filling static slots on SVEmbeddedRef,
 * SVEmbeddedSVSPTextMsgHandler and SVSPText with a record reader, an event server, column
 * functions and scrap hooks. Removal empties the same slots, then clears what the columns and
 * embedded objects keep.
 */
#include "model/scripttext/dualdialogue/SVDualDialogueInstall.h"

#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"
#include "model/scripttext/dualdialogue/SVDualDialogueScrapConversion.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <memory>
#include <utility>

void InstallDualDialogueObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedDualDialogue, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        // The reader is handed only the record, so the object is made with a null text.
        return std::make_unique<SVEmbeddedDualDialogue>(nullptr, record);
    });
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedDualDialogue, std::make_shared<SVDualDialogueEmbedServer>());
    SVSPText::SetDefaultDualDialogueColumns(&SVDualDialogueColumns::Columns);
    SVSPText::SetDualDialogueRefit(&SVDualDialogueColumns::Refit);
    SVSPText::DualDialogueScrapHooks hooks;
    hooks.convertOld = [](SVGalleyScrapText& scrap) {
        // A scrap that has no text is skipped, here and in the check below.
        if (SVGalleyText* text = scrap.GetText())
            ConvertOlderDualDialogues(*text, scrap.GetStreamVersion());
    };
    hooks.check = [](const SVGalleyScrapText& scrap) {
        if (const SVGalleyText* text = scrap.GetText())
            CheckDualDialogues(*text);
    };
    hooks.pasted = &FinishPastedDualDialogue;
    SVSPText::SetDualDialogueScrapHooks(std::move(hooks));
}

void RemoveDualDialogueObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedDualDialogue, nullptr);
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedDualDialogue, nullptr);
    SVSPText::SetDefaultDualDialogueColumns(nullptr);
    SVSPText::SetDualDialogueRefit(nullptr);
    SVSPText::SetDualDialogueScrapHooks({});
    // Clearing comes after the slots are emptied, so calls through them can no longer bring in new
    // entries.
    SVDualDialogueColumns::Clear();
    SVEmbeddedDualDialogue::ClearCaches();
}
