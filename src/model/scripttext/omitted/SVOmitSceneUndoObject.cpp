/*
 * Undoes the omission of a scene by running the base undo step between two switches of the
 * hidden-text display. The base step does the text change and supplies the inverse that is
 * returned.
 */
#include "model/scripttext/omitted/SVOmitSceneUndoObject.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

namespace {

constexpr int kOmitSceneName = 552;

} // namespace

SVOmitSceneUndoObject::SVOmitSceneUndoObject(SVSPText& text) : SVScrivoraGalleyUndo(kUndoType, text) {}

SVOmitSceneUndoObject::~SVOmitSceneUndoObject() = default;

std::unique_ptr<SVUndoObject> SVOmitSceneUndoObject::Perform()
{
    SVSPText* text = GetScriptText();
    if (!text)
        return nullptr;
    const SVTextUpdateGuard batch(text, 0);
    const bool shown = text->ShouldDisplayHiddenText();
    // The current state is captured first, so the second function can put it back. Both calls name
    // SVMultiPageText explicitly, which bypasses any override in SVSPText. Being declared after
    // the update guard, this one is destroyed first, so the display is restored while the batch is
    // still open.
    const SVScopeGuard display(
        [text, shown] { text->SVMultiPageText::SetShouldDisplayHiddenText(shown ? SVGalleyHiddenText::kHide : SVGalleyHiddenText::kShow); },
        [text, shown] { text->SVMultiPageText::SetShouldDisplayHiddenText(shown ? SVGalleyHiddenText::kShow : SVGalleyHiddenText::kHide); });
    std::unique_ptr<SVUndoObject> inverse = SVScrivoraGalleyUndo::Perform();
    // Runs before the guards end, while the display is still switched.
    if (SVSPTextOwner* script = text->GetScript())
        script->ForceBuildSceneList();
    return inverse;
}

std::string SVOmitSceneUndoObject::GetName() const
{
    const std::string name = sv::GetString(SVStringID(sv::strings::kScrivoraSet, kOmitSceneName));
    return name.empty() ? SVScrivoraGalleyUndo::GetName() : name;
}

void SVOmitSceneUndoObject::Attach(SVSPTextUndoMakers& makers)
{
    makers.try_emplace(kUndoType, [](SVSPText& owner, int) -> std::unique_ptr<SVGalleyUndo> {
        return std::make_unique<SVOmitSceneUndoObject>(owner);
    });
}
