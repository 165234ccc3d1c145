/*
 * Supplies the heading-specific parts of in-place editing: where the field lies, which text and
 * font it shows, and how the result is written back to the script. The pane and the scene index
 * are the link to the script; rectangle and text are looked up on each call, not stored here.
 * Edited text is upper-cased on the way out, and SetText replaces the heading paragraph inside an
 * undo scope.
 */
#include "model/panes/areas/SVSceneHeadingEditableArea.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/languages/SVCharsetDetector.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/areas/SVSceneAreaText.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace sv::scenearea {

// The run's length is counted in UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but counts
// as one. Using the byte size would make the run overshoot the text.
SVAttributedString OneRunText(const std::string& text, const SVFontSpec& font)
{
    SVFontDesc desc(font);
    desc.SetAllValid(true);
    SVAttributedString result(text);
    result.AddRun(SVAttributeRun{SVGenericRange<int>(0, sv::UTF16Length(text), false), desc});
    return result;
}

} // namespace sv::scenearea

// The font is derived from the pane font by the same call as in GetAttributedText; change both
// together, or the editor and its text will differ.
SVSceneHeadingEditableArea::SVSceneHeadingEditableArea(SVScenePane& pane, int sceneIndex,
                                                       const SVGenericPoint<int>& clickPoint)
    : SVScenePaneEditableArea(pane, sceneIndex, clickPoint, sv::GetSceneHeadingFontSpec(pane.GetFont(), false))
{
}

SVGenericRect<int> SVSceneHeadingEditableArea::GetRect()
{
    return GetPane()->GetHeadingRect(GetSceneIndex());
}

void SVSceneHeadingEditableArea::AdjustRect(SVGenericRect<int>& rect)
{
    GetPane()->AdjustEditorRect(rect);
}

std::string SVSceneHeadingEditableArea::GetText() const
{
    return GetScene().GetHeadingText();
}

void SVSceneHeadingEditableArea::GetAttributedText(SVAttributedString& out) const
{
    out = sv::scenearea::OneRunText(GetText(), sv::GetSceneHeadingFontSpec(GetPane()->GetFont(), false));
}

int SVSceneHeadingEditableArea::GetFieldKind() const
{
    return sv::scenefield::kHeading;
}

// Upper-cased in the same way as GetEditedText, so a stored "Int. House" and a typed "INT. HOUSE"
// come out alike and a difference in case alone does not count.
std::string SVSceneHeadingEditableArea::GetComparedText() const
{
    std::string stored = GetText();
    sv::ToUpper(stored);
    return stored;
}

void SVSceneHeadingEditableArea::GetEditedText(std::string& out) const
{
    SVScenePaneEditableArea::GetEditedText(out);
    sv::ToUpper(out);
}

void SVSceneHeadingEditableArea::GetEditedAttributedText(SVAttributedString& out) const
{
    std::string text;
    GetEditedText(text);
    // Line breaks go first, since the heading is a single paragraph.
    out = SVCharsetDetector(WithoutLineBreaks(text), SVCharsetDetector::kOtherScripts).GetAttributedString();
}

void SVSceneHeadingEditableArea::SetText(const std::string& text)
{
    SVScript* script = GetPane()->GetSceneScript();
    if (!script)
        return;
    const SVUndoRecordingScope step(script, kActionID);
    const SVScene scene = GetScene();
    SVSPText* scriptText = scene.GetScriptText();
    const SVGenericRange<int> heading = scene.GetHeadingParagraphRange();
    // The range must hold at least the paragraph mark, or end - 1 would fall before start. For a
    // heading at 40 to 52, units 40 to 50 are replaced and the mark at 51 stays; at 40 to 41 the
    // range is empty and the text is inserted before the mark.
    if (!scriptText || heading.start == SVScene::kUnresolved || heading.end <= heading.start)
        return;
    // The heading paragraph's text goes; its mark, and with it the paragraph's format, stays.
    scriptText->SetText(WithoutLineBreaks(text), SVRangeSpec(heading.start, heading.end - 1), false, false);
    // The new text can change the length of the heading, so the scene list is rebuilt before
    // anyone reads scene positions again.
    script->ForceBuildSceneList();
}
