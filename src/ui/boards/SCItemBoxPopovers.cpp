/*
 * Links script windows and their text views to the item-box popover through two hooks, a maker and
 * a links shower, which are set together and cleared together. A request from a link marker climbs
 * from the text view's window to the script window controller, takes the popover from there and
 * hands it a datasource built from the view's script.
 */
#include "ui/boards/SCItemBoxPopovers.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphLinks.h"
#include "platform/commands/SCResponder.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewHost.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

namespace {

// The window's controller comes after the window in its responder chain.
SCScriptWindowController* ControllerOf(QWidget& widget)
{
    // The cap of 64 steps ends the walk even if the responder chain loops back on itself. A window
    // that is no SCResponder gives null at once.
    int steps = 0;
    for (SCResponder* responder = dynamic_cast<SCResponder*>(widget.window()); responder && steps < 64;
         responder = responder->GetNextResponder(), ++steps) {
        if (auto* controller = dynamic_cast<SCScriptWindowController*>(responder))
            return controller;
    }
    return nullptr;
}

void ShowLinks(SCGalleyTextView& view, const QRect& marker, const std::set<SVUUID>& ids)
{
    // The casts let null through, so a view outside a script window, or one without a script text,
    // simply shows nothing.
    auto* popover = qobject_cast<SCItemBoxPopoverController*>(sv::ui::WindowItemBoxPopover(view));
    auto* text = dynamic_cast<SVSPText*>(view.GetGalleyText());
    auto* script = text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
    if (!popover || !script)
        return;
    SVItemBoxPopoverDatasource source;
    source.mBoard = script->GetBoard(SVSPParagraphRunLinks::kPlotwallBoard, 0);
    // The ids and the rectangle are captured by value: the popover keeps the source past this
    // call, when the references may be dead.
    source.mGetListItemIDs = [ids] { return ids; };
    const SVGenericRect<int> rect{marker.x(), marker.y(), marker.width(), marker.height()};
    source.mGetRect = [rect] { return rect; };
    popover->resetInView(&view, 0, std::move(source));
}

} // namespace

QWidget* sv::ui::WindowItemBoxPopover(QWidget& widget)
{
    SCScriptWindowController* controller = ControllerOf(widget);
    return controller ? controller->GetItemBoxPopoverController() : nullptr;
}

void sv::ui::InstallItemBoxPopovers()
{
    SCScriptWindowController::SetItemBoxPopoverMaker([](SCScriptWindowController& window) -> QWidget* {
        return new SCItemBoxPopoverController(window.GetMainWindow());
    });
    SCGalleyTextViewHost::SetLinksShower(ShowLinks);
}

void sv::ui::ReleaseItemBoxPopovers()
{
    SCScriptWindowController::SetItemBoxPopoverMaker(nullptr);
    SCGalleyTextViewHost::SetLinksShower(nullptr);
}
