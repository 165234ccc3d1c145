#include "model/panes/commands/SVSceneColorCommand.h"

#include "core/services/display/SVColorPicker.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"

#include <optional>
#include <string>

namespace {

// The colour the writer picks from the start colour; none when cancelled or without a picker.
std::optional<SVColor> PickSceneColor(const SVColor& start)
{
    const SVColorPickerFactory::Holder& factory = SVColorPickerFactory::GetInstance();
    std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
    if (!picker)
        return std::nullopt;
    const SVColor picked = picker->PickColor(&start);
    if (!picked.IsValid())
        return std::nullopt;
    return picked;
}

} // namespace

bool SVSceneColorCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    return true;
}

bool SVSceneColorCommand::Execute()
{
    SVScenePane& pane = GetPane();
    SVScript* script = pane.GetSceneScript();
    std::vector<SVScene> selected = pane.GetSelectedScenes();
    if (!script || selected.empty())
        return true;
    std::optional<SVColor> color;
    // The ids without a palette colour are known by their number, not by the colour they answer.
    if (mCommandID >= kFirstPickerID)
        color = PickSceneColor(selected.front().GetColor().GetColor());
    else
        color = SVColorMenuMgr::GetColorForID(mCommandID);
    if (!color)
        return true;
    {
        const SVUndoRecordingScope step(script, kActionID);
        script->NotifyUndoStep(kActionID, &selected);
        for (const SVScene& scene : selected)
            scene.SetColor(SVNamedColor(*color, std::string()));
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("Text Changed", script->GetText());
    // The panes and boards that follow the script's scene properties hear of it too.
    centre.PostNotificationWithInfo(SVScenePane::kScenePropertiesChanged, std::to_string(selected.front().GetOffset()),
                                    script);
    for (const SVScene& scene : selected)
        centre.PostNotificationWithInfo(SVScenePane::kSceneColorChanged, std::to_string(scene.GetOffset()), script);
    return true;
}
