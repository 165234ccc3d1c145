/*
 * Turns scenes, paragraph indexes and notes into character ranges and shows them in a text pane.
 * Scene and paragraph requests end in NavigateToRange, which switches on hidden text where needed,
 * then selects and scrolls. Notes take their own path, because they scroll to the start of the
 * paragraph but select the anchor.
 */
#include "model/panes/navigators/SVScriptTextPaneNavigator.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

namespace {

// Start and end of the range selected when a paragraph index lies past the last paragraph.
constexpr int kUnresolvedParagraph = 0x7fffffff;

} // namespace

SVTextDisplay* SVScriptTextPaneNavigator::GetDisplay() const
{
    return dynamic_cast<SVTextDisplay*>(mPane);
}

// Null when the pane is no text display or its text is no script text; the public methods then
// return without doing anything.
SVSPText* SVScriptTextPaneNavigator::GetScriptText() const
{
    SVTextDisplay* display = GetDisplay();
    return display ? dynamic_cast<SVSPText*>(display->GetText()) : nullptr;
}

void SVScriptTextPaneNavigator::NavigateToScene(int sceneIndex)
{
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    auto* script = dynamic_cast<SVScript*>(text->GetScript());
    const SVScene scene = script ? script->GetScene(sceneIndex) : SVScene();
    const int start = scene.IsValid() ? scene.GetRange().start : 0;
    // A scene whose start is unresolved is treated like an invalid one: caret at 0.
    NavigateToRange({start == SVScene::kUnresolved ? 0 : start, start == SVScene::kUnresolved ? 0 : start, false});
}

void SVScriptTextPaneNavigator::NavigateToParagraph(int paragraphIndex)
{
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    if (paragraphIndex < 0) {
        NavigateToRange({0, 0, false});
        return;
    }
    const int size = text->GetTextSize();
    int start = 0;
    int paragraph = 0;
    // Counts breaks from the start, so the cost grows with the text. In "ab\rcd" index 0 gives {0,
    // 3}, with the break included.
    for (int offset = 0; offset < size; ++offset) {
        if (text->GetCharacterAt(offset) != u'\r')
            continue;
        if (paragraph == paragraphIndex) {
            NavigateToRange({start, offset + 1, false});
            return;
        }
        ++paragraph;
        start = offset + 1;
    }
    // Handles a last paragraph without a closing break: index 1 in "ab\rcd" gives {3, 5}. After a
    // final break start equals size, so the empty remainder does not count as a paragraph.
    if (paragraph == paragraphIndex && start < size) {
        NavigateToRange({start, size, false});
        return;
    }
    NavigateToRange({kUnresolvedParagraph, kUnresolvedParagraph, false});
}

void SVScriptTextPaneNavigator::NavigateToRange(const SVGenericRange<int>& range)
{
    SVTextDisplay* display = GetDisplay();
    SVSPText* text = GetScriptText();
    if (!display || !text)
        return;
    // Lives until the method returns, so it spans the hidden-text switch, the selection and the
    // scrolling.
    const SVDrawPrepGuard guard(display, true);
    // A range that holds a paragraph that can hide is shown with hidden text.
    text->VisitElementParagraphs(1, range, [text](const SVGenericRange<int>&, SVElement::ClassType, const SVElement& element) {
        const SVParagraphSpec* spec = element.GetParagraphSpec();
        if (!spec || !spec->GetCanHide())
            return kVisitorContinue;
        // One paragraph that can hide is enough, so the visit stops. This must come before the
        // selection and scrolling below, which need the paragraph to be displayed.
        text->SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
        return kVisitorStop;
    });
    display->SetSelection(SVRangeSpec(range), true);
    display->ScrollToRange(0, SVRangeSpec(range));
}

void SVScriptTextPaneNavigator::NavigateToScriptNote(int noteID, bool reveal)
{
    SVTextDisplay* display = GetDisplay();
    SVSPText* text = GetScriptText();
    const std::shared_ptr<SVScriptNoteMgr> notes = text ? text->GetScriptNoteMgr() : nullptr;
    const SVScriptNoteRunsMgr* runs = notes && notes->GetScriptNote(noteID) ? notes->GetRunsMgr() : nullptr;
    const auto run = runs ? runs->GetRun(noteID) : nullptr;
    if (!display || !run)
        return;
    const SVGenericRange<int> range = run->GetRange();
    if (reveal) {
        // Walks back to just after the previous break, or to 0. With a break at 4 and an anchor
        // starting at 8, the caret goes to 5 and the pane scrolls there.
        int paragraphStart = range.start;
        while (paragraphStart > 0 && text->GetCharacterAt(paragraphStart - 1) != u'\r')
            --paragraphStart;
        display->SetSelection(SVRangeSpec(paragraphStart), true);
        display->ScrollToRange(1, SVRangeSpec(paragraphStart));
    }
    // Comes last so that the anchor, not the caret used for scrolling, stays selected.
    display->SetSelection(SVRangeSpec(range), true);
}

