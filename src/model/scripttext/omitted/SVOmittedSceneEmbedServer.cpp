/*
 * Draws, measures, selects, opens and disposes of the omitted scenes in a script text. It keeps no
 * state: each answer comes from the text, its note manager and the record passed in.
 */
#include "model/scripttext/omitted/SVOmittedSceneEmbedServer.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include <memory>

namespace {

bool AreOmittedScenesHidden(const SVSPText& text)
{
    // A text without a note manager counts as showing its omitted scenes.
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    return notes && notes->GetHideOmittedScenes();
}

} // namespace

void SVOmittedSceneEmbedServer::Draw(SVSPText& text, int, gal_embed_rec& record, SVGraphics& graphics,
                                     const SVGenericRect<int>& rect, const draw_points&)
{
    if (AreOmittedScenesHidden(text))
        return;
    // A temporary object made from the record for this one drawing, so the colours must be set
    // each time.
    SVEmbeddedOmittedScene scene(record);
    scene.SetMarkerFillColor(text.GetBackgroundColor());
    scene.SetMarkerLineColor(text.GetForegroundColor());
    scene.Draw(graphics, rect);
}

bool SVOmittedSceneEmbedServer::HandleMouseEvent(SVSPText& text, gal_embed_rec&, const gal_embed_click& click,
                                                 short verb)
{
    const int m = ClickedObjectOffset(click);
    if (verb == gal_embed_double_click) {
        // The action runs later, at the release, when the text may be gone. A weak pointer avoids
        // keeping it alive, and the lock holds it for the length of the call.
        const std::weak_ptr<SVGalleyText> weak = text.weak_from_this();
        text.SetMouseUpAction([weak, m] {
            const std::shared_ptr<SVGalleyText> held = weak.lock();
            if (auto* script = dynamic_cast<SVSPText*>(held.get()))
                script->EditOmittedScene(m);
        });
    } else {
        // Every verb except the double press lands here, even those answered with false below. An
        // object at offset 40 selects 40 to 42.
        text.SetSelection(SVRangeSpec(m, m + 2), true);
    }
    return verb == gal_embed_mouse_down || verb == gal_embed_double_click;
}

SVGenericDimension<int> SVOmittedSceneEmbedServer::GetSize(SVSPText& text, gal_embed_rec&)
{
    if (text.IsPrintingPage() || AreOmittedScenesHidden(text))
        return SVGenericDimension<int>(0, 0);
    return SVGenericDimension<int>(SVEmbeddedOmittedScene::kMarkerSide, SVEmbeddedOmittedScene::kMarkerSide);
}

void SVOmittedSceneEmbedServer::WillDispose(SVSPText&, gal_embed_rec& record)
{
    FreeEmbeddedData(&record);
}
