#include "model/galleytext/startup/GalleyEngineStartUp.h"

#include "core/kernel/SVException.h"
#include "model/commands/SVCopyPasteUtils.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/embeds/SVEmbedCallback.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/embeds/SVEmbeddedSVTextMsgHandler.h"
#include "model/galleytext/graphics/UpdateEngineHighlightColor.h"
#include "model/galleytext/procs/SVFormatProcs.h"
#include "model/galleytext/wrapper/SVEngineReadHooks.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/processors/SVScriptProcessorsInstall.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVDualDialogueColumnConverter.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "model/scripttext/display/SVLineDrawingHooks.h"
#include "model/scripttext/display/SVTextRunDrawing.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueInstall.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/scripttext/omitted/SVOmittedSceneInstall.h"
#include "model/notes/SVScriptNoteEmbedServer.h"
#include "model/scriptxml/notes/SVXMLLegacyScriptNoteReader.h"
#include "model/xml/paragraphs/SVXMLPictureNodes.h"

#include <memory>

namespace {

// What the running engine holds: the two values every document creation reads (handed out
// through GalleyEngine) and the follower of the theme's selection colour.
struct RunningEngine {
    memory_manager manager{};
    engine_globals globals{};
    std::unique_ptr<SVEngineHighlightFollower> highlight;
};

std::unique_ptr<RunningEngine>& Running()
{
    static std::unique_ptr<RunningEngine> running;
    return running;
}

} // namespace

void GalleyEngineStartUp()
{
    if (Running())
        return;
    auto engine = std::make_unique<RunningEngine>();
    gal_init_memory_manager(&engine->manager, 0);
    bool globalsMade = false;
    try {
        // The machine set-up inside gives the globals their platform values and colours.
        gal_init_globals(&engine->globals, &engine->manager);
        globalsMade = true;
        // Objects read from files are served by the program's callback, as inserted ones are.
        gal_init_embeds(&engine->globals, SVEmbedCallback, nullptr);
        InstallFormatProcs(engine->globals);
        // Script pages draw their scene numbers, CONT'D and row decorations through the
        // paragraph procedures of every format.
        InstallLineDrawingHooks(engine->globals);
        // Every run is drawn in the colours of the theme, revisions, tags, tracked changes and
        // the speaker's highlight, its stored format left as it was.
        InstallTextRunDrawing(engine->globals);
        // Text from other platforms and fonts this machine lacks are mended while they are read.
        SVEngineReadHooks::Install(engine->globals);
        engine->highlight = std::make_unique<SVEngineHighlightFollower>();
    } catch (...) {
        if (globalsMade)
            gal_dispose_globals(&engine->globals);
        gal_dispose_memory_manager(&engine->manager);
        throw;
    }
    // Every text object made from now on serves its pictures.
    SVEmbeddedRefMsgHandler::SetDefaultMaker([] { return std::make_unique<SVEmbeddedSVTextMsgHandler>(); });
    // Records of the text objects' own kinds read back as their classes.
    SVEmbeddedRef::SetKindReader(kEmbeddedImage, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        return std::make_unique<SVEmbeddedImage>(record);
    });
    SVEmbeddedRef::SetKindReader(kEmbeddedHeaderField, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        return std::make_unique<SVEmbeddedHeaderObject>(record);
    });
    // Script notes on the clipboard read back as the notes layer's items.
    SVSPScrapText::SetNoteItemMaker([] { return std::make_shared<SVSPScrapNoteScrapItem>(); });
    SVXMLPictureReader::Register();
    SVXMLPictureWriter::Register();
    SVXMLLegacyScriptNoteReader::Register();
    // Dual dialogues and omitted scenes in script texts; the older columns of dual dialogues are
    // converted through a script.
    InstallDualDialogueObjects();
    InstallOmittedSceneObjects();
    // Notes embedded in texts (older documents, dual-dialogue columns) draw as their small box.
    InstallEmbeddedNoteObjects();
    // Every script made from now on owns its automatic CONT'D and cast-list processors.
    InstallScriptProcessors();
    // Script paragraphs draw their adornments and answer clicks on them.
    InstallParagraphAdornments();
    SVEmbeddedDualDialogue::SetOldColumnConverter(&ConvertOldDualDialogueColumn);
    SVCopyPasteUtils::SetInnerTexts(
        kEmbeddedDualDialogue, [](SVEmbeddedRef& object, const std::function<void(SVGalleyText&)>& visit) {
            const SVEmbeddedDualDialogue dual(nullptr, object.GetRecord());
            for (SVGalleyText* column : {dual.GetLeftText(), dual.GetRightText()}) {
                if (column)
                    visit(*column);
            }
        });
    SVCopyPasteUtils::SetInnerTexts(
        kEmbeddedOmittedScene, [](SVEmbeddedRef& object, const std::function<void(SVGalleyText&)>& visit) {
            const SVEmbeddedOmittedScene scene(object.GetRecord());
            visit(scene.GetText());
        });
    GalleyEngine::Set(&engine->manager, &engine->globals);
    Running() = std::move(engine);
}

void GalleyEngineReleaseCaches()
{
    // The texts the dual dialogues keep for measuring and for their callers.
    SVDualDialogueColumns::Clear();
    SVEmbeddedDualDialogue::ClearCaches();
}

void GalleyEngineShutDown()
{
    std::unique_ptr<RunningEngine>& running = Running();
    if (!running)
        return;
    GalleyEngineReleaseCaches();
    // Every text must be gone: shutting down frees the memory their documents live in.
#ifndef NDEBUG
    SV_ASSERT(GalleyEngine::GetLiveWrapperCount() == 0);
#else
    if (GalleyEngine::GetLiveWrapperCount() != 0)
        return;
#endif
    running->highlight.reset();
    RemoveLineDrawingHooks();
    RemoveParagraphAdornments();
    SVEmbeddedRefMsgHandler::SetDefaultMaker(nullptr);
    SVEmbeddedRef::SetKindReader(kEmbeddedImage, nullptr);
    SVEmbeddedRef::SetKindReader(kEmbeddedHeaderField, nullptr);
    SVSPScrapText::SetNoteItemMaker(nullptr);
    SVXMLPictureReader::Unregister();
    SVXMLPictureWriter::Unregister();
    SVXMLLegacyScriptNoteReader::Unregister();
    SVCopyPasteUtils::SetInnerTexts(kEmbeddedDualDialogue, nullptr);
    SVCopyPasteUtils::SetInnerTexts(kEmbeddedOmittedScene, nullptr);
    SVEmbeddedDualDialogue::SetOldColumnConverter(nullptr);
    RemoveDualDialogueObjects();
    RemoveOmittedSceneObjects();
    RemoveEmbeddedNoteObjects();
    RemoveScriptProcessors();
    GalleyEngine::Set(nullptr, nullptr);
    gal_dispose_globals(&running->globals);
    gal_dispose_memory_manager(&running->manager);
    running.reset();
}
