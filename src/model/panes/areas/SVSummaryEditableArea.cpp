/*
 * Edits a card's summary as attributed text, so its runs go into the editor and come back. The
 * rectangle is fitted twice by the card pane: GetRect adjusts the summary box, then the base class
 * calls AdjustRect for the editor.
 */
#include "model/panes/areas/SVSummaryEditableArea.h"

#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/panes/SVIndexCardPane.h"
#include "model/panes/SVSceneFieldKind.h"

SVSummaryEditableArea::SVSummaryEditableArea(SVIndexCardPane& pane, int sceneIndex,
                                             const SVGenericPoint<int>& clickPoint)
    : SVScenePaneEditableArea(pane, sceneIndex, clickPoint, sv::GetSceneSummaryFontSpec(pane.GetFont(), false)),
      mCardPane(pane)
{
}

SVGenericRect<int> SVSummaryEditableArea::GetRect()
{
    SVGenericRect<int> rect = GetPane()->GetSummaryRect(GetSceneIndex());
    AdjustSummaryBox(rect);
    return rect;
}

void SVSummaryEditableArea::AdjustRect(SVGenericRect<int>& rect)
{
    mCardPane.AdjustSummaryEditorRect(rect);
}

void SVSummaryEditableArea::AdjustSummaryBox(SVGenericRect<int>& rect)
{
    mCardPane.AdjustSummaryRect(rect);
}

std::string SVSummaryEditableArea::GetText() const
{
    return GetScene().GetSummaryText();
}

void SVSummaryEditableArea::GetAttributedText(SVAttributedString& out) const
{
    out = GetScene().GetSummary();
}

int SVSummaryEditableArea::GetFieldKind() const
{
    return sv::scenefield::kSummary;
}

void SVSummaryEditableArea::SetAttributedText(const SVAttributedString& text)
{
    const SVScene scene = GetScene();
    scene.SetSummary(text);
    // Posted after the summary is set, so a listener that reads the scene finds the new text.
    sv::PostScenePropertiesChanged(scene);
}
