/*
 * Copies the summaries of the selected cards into the script text. Execute fetches the scenes from
 * the pane, sorts them and hands them over from the back, so the range end read for each one still
 * holds after the inserts already made. SendSummary cuts a summary into paragraphs and inserts
 * them one after another, moving its own position along. The scene list is rebuilt after the
 * recording scope has closed.
 */
#include "model/panes/commands/SVSendSummaryToSceneCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/panes/SVIndexCardPane.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <vector>

namespace {

// Both break characters end a paragraph and empty pieces are dropped: "a\r\n\rb" gives "a" and
// "b".
std::vector<std::string> SummaryParagraphs(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', '\r');
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further break, find returns npos and min cuts it to the size; start then
        // passes the size and the loop ends.
        const std::size_t end = std::min(text.find('\r', start), text.size());
        if (end > start)
            paragraphs.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paragraphs;
}

} // namespace

bool SVSendSummaryToSceneCommand::Update(SVCommandUIObject& uiObject)
{
    bool enabled = false;
    if (mPane && mPane->IsSummaryShown())
        for (const SVScene& scene : mPane->GetSelectedScenes())
            enabled = enabled || !scene.GetSummaryText().empty();
    uiObject.SetEnabled(enabled);
    return true;
}

bool SVSendSummaryToSceneCommand::Execute()
{
    SVScript* script = mPane ? mPane->GetSceneScript() : nullptr;
    if (!script)
        return false;
    std::vector<SVScene> scenes = mPane->GetSelectedScenes();
    std::sort(scenes.begin(), scenes.end());
    {
        const SVUndoRecordingScope step(script, kActionID);
        for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
            SendSummary(*script, *scene);
    }
    script->BuildSceneList();
    return true;
}

void SVSendSummaryToSceneCommand::SendSummary(SVScript& script, const SVScene& scene)
{
    SVSPText* text = script.GetText();
    const std::string summary = scene.GetSummaryText();
    if (!text || summary.empty())
        return;
    const SVElement* action = script.GetElementList().GetActionElement();
    int position = scene.GetRange().end;
    for (const std::string& paragraph : SummaryParagraphs(summary)) {
        // Inside the text the break follows the paragraph, which keeps the next scene's first
        // paragraph apart. At the end the break comes first, to close the last paragraph, so the
        // new one starts at position + 1.
        if (position < text->GetTextSize()) {
            text->InsertText(paragraph + "\r", SVRangeSpec(position), false, false);
            script.ApplyElement(action, SVRangeSpec(position), false, false, true, false);
        } else {
            text->InsertText("\r" + paragraph, SVRangeSpec(position), false, false);
            script.ApplyElement(action, SVRangeSpec(position + 1), false, false, true, false);
        }
        // Positions count UTF-16 units, not the bytes of the string, plus one for the break: "ab"
        // sent to 10 puts the next paragraph at 13.
        position += sv::UTF16Length(paragraph) + 1;
    }
}
