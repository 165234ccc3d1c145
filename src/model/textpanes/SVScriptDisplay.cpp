/*
 * Turns selection offsets into scenes of the script, and needs both a script text and its script
 * for that. The selected scenes come from the pane's stored selection, the current scene from the
 * text's own selection and anchor.
 */
#include "model/textpanes/SVScriptDisplay.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

namespace {

bool ReturnBefore(const SVSPText& text, int offset)
{
    return offset > 0 && text.GetCharacterAt(offset - 1) == u'\r';
}

} // namespace

SVScript* SVScriptDisplay::GetScriptOfText() const
{
    SVSPText* text = GetScriptText();
    return text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
}

std::vector<SVScene> SVScriptDisplay::GetSelectedScenes() const
{
    SVSPText* text = GetScriptText();
    SVScript* script = GetScriptOfText();
    if (!text || !script)
        return {};
    SVGenericRange<int> range = GetSelectionRange();
    // With a return at 19, a selection of 0 to 20 is asked as 0 to 19, so the scene starting at 20
    // stays out.
    if (range.start < range.end && ReturnBefore(*text, range.end))
        --range.end;
    return script->GetScenesFromRange(SVRangeSpec(range.start, range.end));
}

SVScene SVScriptDisplay::GetCurrentScene() const
{
    SVSPText* text = GetScriptText();
    SVScript* script = GetScriptOfText();
    if (!text || !script)
        return SVScene();
    const SVGenericRange<int> selection = text->GetSelectionRange();
    const int anchor = text->GetAnchor();
    int offset = anchor == selection.start ? selection.end : selection.start;
    const SVGenericRange<int> stored = GetSelectionRange();
    // Only a selection steps back over the return; a caret after it already belongs to the next
    // scene.
    if (stored.start < stored.end && offset == stored.end && ReturnBefore(*text, offset))
        --offset;
    return script->GetScene(script->GetSceneIndexAt(offset));
}

void SVScriptDisplay::RedrawScene(const SVScene& /*scene*/)
{
    if (SVSPText* text = GetScriptText())
        text->InvalidateView();
}

SVScene SVScriptDisplay::GetSelectedScene() const
{
    return GetCurrentScene();
}
