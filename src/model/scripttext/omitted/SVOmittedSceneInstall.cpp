/*
 * Registers and unregisters the two halves of support for omitted scenes, the record reader and
 * the embed server, which have to be installed and removed together.
 */
#include "model/scripttext/omitted/SVOmittedSceneInstall.h"

#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/scripttext/omitted/SVOmittedSceneEmbedServer.h"

#include <memory>

void InstallOmittedSceneObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedOmittedScene, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        return std::make_unique<SVEmbeddedOmittedScene>(record);
    });
    // This one server is shared by all script texts, so it must not hold anything belonging to one
    // text.
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedOmittedScene, std::make_shared<SVOmittedSceneEmbedServer>());
}

void RemoveOmittedSceneObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedOmittedScene, nullptr);
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedOmittedScene, nullptr);
}
