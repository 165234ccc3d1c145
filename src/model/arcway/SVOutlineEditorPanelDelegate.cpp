/*
 * Gives the lane strip's delegate its neutral behaviour: notifications do nothing, layout queries
 * change nothing, and both element choosers pass the panel's script to the installed dialog
 * factory.
 */
#include "model/arcway/SVOutlineEditorPanelDelegate.h"

#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanel.h"
#include "model/arcway/SVOutlineElementDialogFactory.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"

namespace {

// Null when the panel has no board or the board has no script; both choosers test for it.
SVScript* ScriptOf(const SVArcwayPanel& panel)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = panel.GetBoard();
    return board ? board->GetArcwayScript() : nullptr;
}

} // namespace

void SVOutlineEditorPanelDelegate::LaneAdded(SVArcwayPanel&, int) {}

void SVOutlineEditorPanelDelegate::LayoutChanged(SVArcwayPanel&) {}

int SVOutlineEditorPanelDelegate::GetControlsWidth(SVArcwayPanel&) { return 0; }

SVGenericRect<int> SVOutlineEditorPanelDelegate::AdjustLabelRect(SVArcwayPanel&, const SVGenericRect<int>& box)
{
    return box;
}

SVElement SVOutlineEditorPanelDelegate::SelectElementFromDialog(SVArcwayPanel& panel, const SVStyleSheetID& id)
{
    SVOutlineElementDialogFactory* factory = SVOutlineElementDialogFactory::GetInstance().get();
    SVScript* script = ScriptOf(panel);
    // Without a factory or a script the answer is a default-constructed element, which callers
    // have to tell from a real choice.
    return factory && script ? factory->EditElement(*script, id) : SVElement();
}

SVElement SVOutlineEditorPanelDelegate::SelectElementFromDialog(SVArcwayPanel& panel, SVElement&& templateElement)
{
    SVOutlineElementDialogFactory* factory = SVOutlineElementDialogFactory::GetInstance().get();
    SVScript* script = ScriptOf(panel);
    // The template is passed on only when the dialog can be opened; otherwise the caller's element
    // is left untouched.
    return factory && script ? factory->AddElement(*script, std::move(templateElement)) : SVElement();
}

void SVOutlineEditorPanelDelegate::FocusLane(SVArcwayPanel&, int) {}
