/*
 * Carries one in-place edit from click to write-back. StartDelayedEditing arms a one-shot timer
 * whose action, or a direct call, reaches BeginEditing, which fills the pane's editor with the
 * field's text and notes which scene it belongs to. EndEditing commits and then closes, while
 * CloseWithoutCommit skips the commit. The editor belongs to the pane, so mOpen records that this
 * area opened it. Subclasses supply the rectangle, the stored text and the write-back.
 */
#include "model/panes/areas/SVScenePaneEditableArea.h"

#include "core/services/events/SVMouseSettings.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "model/fields/SVGalleyTextEdit.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePane.h"
#include "model/script/SVScript.h"

#include <utility>

SVScenePaneEditableArea::SVScenePaneEditableArea(SVScenePane& pane, int sceneIndex,
                                                 const SVGenericPoint<int>& clickPoint, const SVFontSpec& font)
    : SVScenePaneArea(&pane, sceneIndex), mClickPoint(clickPoint), mFont(font)
{
}

SVScenePaneEditableArea::~SVScenePaneEditableArea() = default;

SVScene SVScenePaneEditableArea::GetScene() const
{
    // Fetched anew on each call, so the result follows the current scene list. Without a script it
    // is a default scene, and Commit tests validity before writing.
    SVScript* script = GetPane()->GetSceneScript();
    return script ? script->GetScene(GetSceneIndex()) : SVScene();
}

SVGalleyTextEdit* SVScenePaneEditableArea::GetEditor() const
{
    return GetPane()->GetEditor();
}

bool SVScenePaneEditableArea::IsOpen() const
{
    const SVGalleyTextEdit* editor = GetEditor();
    // mOpen alone is not enough: it stays true until Close, even if the editor stopped editing by
    // another route.
    return mOpen && editor && editor->IsEditing();
}

void SVScenePaneEditableArea::BeginEditing()
{
    SVGalleyTextEdit* editor = GetEditor();
    // A protected document opens no editor on its scenes.
    if (!editor || GetPane()->IsReadOnly())
        return;
    mTimer.reset();
    SVGenericRect<int> rect = GetRect();
    AdjustRect(rect);
    SVAttributedString text;
    GetAttributedText(text);
    const SVScene scene = GetScene();
    // Commit compares this offset and heading with the scene then found at the index; -1 stands
    // for no scene at the start.
    mOffsetAtBegin = scene.IsValid() ? scene.GetOffset() : -1;
    mHeadingAtBegin = scene.GetHeadingText();
    editor->Initialize(rect, text, IsMultiLine(), true);
    editor->BeginEditing();
    editor->ClickAt(GetPane()->MapEditorPoint(mClickPoint));
    mOpen = true;
}

void SVScenePaneEditableArea::StartDelayedEditing()
{
    const SVMouseSettings::Holder& mouse = SVMouseSettings::GetInstance();
    const auto interval = mouse ? mouse->GetDoubleClickInterval() : SVMouseSettings::kDefaultDoubleClickInterval;
    const SVPeriodicActionFactory::Holder& timers = SVPeriodicActionFactory::GetInstance();
    mTimer = timers ? timers->CreateOneShotInvoker(this, static_cast<int>(interval.count())) : nullptr;
}

void SVScenePaneEditableArea::BeginEditingIfFocused()
{
    // Focus is tested when the timer fires, not when it is armed, so moving the focus away in
    // between cancels the edit.
    if (GetPane()->HasFocus())
        BeginEditing();
}

int SVScenePaneEditableArea::GetKind() const
{
    return IsOpen() ? GetFieldKind() : sv::scenefield::kNone;
}

void SVScenePaneEditableArea::UpdateEditorFrame()
{
    if (!IsOpen())
        return;
    SVGenericRect<int> rect = GetRect();
    AdjustRect(rect);
    GetEditor()->Relayout(rect);
}

void SVScenePaneEditableArea::EndEditing()
{
    // Commit has to come first: it needs IsOpen to hold and reads the editor's text, and Close
    // ends both.
    Commit();
    Close();
}

void SVScenePaneEditableArea::CloseWithoutCommit()
{
    Close();
}

void SVScenePaneEditableArea::Close()
{
    // Also drops a timer that has not fired yet, so a delayed edit cannot open after the area was
    // closed.
    mTimer.reset();
    if (IsOpen())
        GetEditor()->EndEditing();
    mOpen = false;
}

void SVScenePaneEditableArea::Commit()
{
    if (!IsOpen() || GetPane()->IsReadOnly())
        return;
    // The scene list changed under the edit: the index names another scene now.
    const SVScene scene = GetScene();
    if (!scene.IsValid() || scene.GetOffset() != mOffsetAtBegin || scene.GetHeadingText() != mHeadingAtBegin)
        return;
    SVAttributedString edited;
    GetEditedAttributedText(edited);
    if (edited.GetText() == GetComparedText())
        return;
    WriteBack(edited);
}

std::string SVScenePaneEditableArea::GetComparedText() const
{
    return GetText();
}

void SVScenePaneEditableArea::GetEditedText(std::string& out) const
{
    const SVGalleyTextEdit* editor = GetEditor();
    out = editor ? editor->GetTextUTF8() : std::string();
}

void SVScenePaneEditableArea::GetEditedAttributedText(SVAttributedString& out) const
{
    if (const SVGalleyTextEdit* editor = GetEditor())
        editor->GetAttributedText(out);
}

std::string SVScenePaneEditableArea::WithoutLineBreaks(std::string text)
{
    // Each break byte gives its own blank, so "A\r\nB" becomes A, two blanks, B. The result is
    // never longer than the input, and the reserved size suffices.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The next branch matches the UTF-8 bytes E2 80 A8 and E2 80 A9; its length test keeps
            // the look-ahead inside the text, so a sequence cut short at the end is copied as it
            // is.
            result.push_back(' ');
        } else if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            result.push_back(' ');
            // With the loop's own increment this passes all three bytes of the separator.
            i += 2;
        } else {
            result.push_back(c);
        }
    }
    return result;
}
