#include "model/scripttext/dualdialogue/SVDualDialogueInstall.h"

#include "model/scripttext/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <memory>

void InstallDualDialogueObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedDualDialogue, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        return std::make_unique<SVEmbeddedDualDialogue>(nullptr, record);
    });
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedDualDialogue, std::make_shared<SVDualDialogueEmbedServer>());
    SVSPText::SetDefaultDualDialogueColumns(&SVDualDialogueColumns::Columns);
    SVSPText::SetDualDialogueRefit(&SVDualDialogueColumns::Refit);
}

void RemoveDualDialogueObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedDualDialogue, nullptr);
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedDualDialogue, nullptr);
    SVSPText::SetDefaultDualDialogueColumns(nullptr);
    SVSPText::SetDualDialogueRefit(nullptr);
    SVDualDialogueColumns::Clear();
    SVEmbeddedDualDialogue::ClearCaches();
}
