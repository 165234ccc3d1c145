// The text view's commands: their validation, the format actions on the selection and the road
// of the ids the view does not decide (the controller's, then the pane's command factory). Every
// rule and action builds a text pane command handler of its own over the pane and the text.
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/commands/SVHeldCommandItem.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVSessionCommandVeto.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVColorMenuCommand.h"
#include "model/textcommands/SVShowHideImagesCommand.h"
#include "model/textcommands/SVTextPaneCommandHandler.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVZoomLevels.h"
#include "platform/commands/SCCommandValidation.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace range = sv::textinterface::range;

namespace {

using Controller = SCGalleyTextViewController;

constexpr int kHighlightByName = sv::session_veto::kCommandHtNo;
constexpr int kHighlightCustom = sv::session_veto::kCommandHtBy;
constexpr char kHighlighterColorChanged[] = "Highlighter Color Changed";
constexpr char kUndualDialogue[] = "Undual Dialogue";
constexpr char kDualDialogue[] = "Dual Dialogue";
constexpr char kCloseDualDialogueEditor[] = "Close Dual Dialogue Editor";
constexpr char kEditDualDialogue[] = "Edit Dual Dialogue";
// The undo action of a font chosen by name.
constexpr int kSetFontUndo = 5;
// Edit → Use Selection for Find.
constexpr int kUseSelectionForFindCommand = 1405;

// The action of the controller that runs an id it validates; null for the ids it does not run
// (the view mode segment is the pane's command).
const char* ControllerAction(int id)
{
    // Named ids are matched first; whatever is left counts as a zoom level if it lies between the
    // first and last zoom command, both included. PerformCommand relies on null to mean that the
    // id belongs elsewhere.
    switch (id) {
    case Controller::kZoomInCommand:
        return "zoomIn:";
    case Controller::kZoomOutCommand:
        return "zoomOut:";
    case Controller::kToggleRulerCommand:
        return "toggleRuler:";
    case Controller::kToggleAltsCommand:
        return "toggleShowAlts:";
    case Controller::kStructureLinesCommand:
        return "toggleStructureLines:";
    case Controller::kTypewriterCommand:
        return "toggleTypewriterView:";
    case Controller::kTypewriterRectCommand:
        return "changeTypewriterViewFrame:";
    case Controller::kTypewriterLineCommand:
        return "changeTypewriterViewLine:";
    case Controller::kTypewriterNoneCommand:
        return "changeTypewriterViewNone:";
    default:
        return id >= sv::zoom::kFirstZoomCommand && id <= sv::zoom::kLastZoomCommand ? "changeZoomLevel:" : nullptr;
    }
}

// The ids that the view's controller validates.
bool IsControllerCommand(int id)
{
    // The view mode segment has to be added by hand: it has no controller action, so testing
    // ControllerAction alone would leave its validation to the pane.
    return ControllerAction(id) != nullptr || id == Controller::kViewModeSegmentCommand;
}

// The style bits of the style items.
bool IsStyleCommand(int id)
{
    // Two separate blocks of ids, both turned into bits by StyleBitForCommand. Validation and
    // running share this test, so an id added here takes effect in both.
    return id == 401 || id == 402 || id == 403 || id == 404 || (id >= 1900 && id <= 1908);
}

// The palette colour an item's title names; the palette's "None" names the automatic colour,
// black text on white.
SVColor TextColorOfTitle(const std::string& title)
{
    // NoColor is replaced here so that the callers always have a real colour to apply or compare.
    const SVColor color = SVColorMenuMgr::GetColorForName(title);
    return color == SVColor::NoColor() ? SVColor::Black() : color;
}

// The same lookup as for text, but the automatic colour is white, so "None" on a highlight item
// means a white background.
SVColor BackgroundColorOfTitle(const std::string& title)
{
    const SVColor color = SVColorMenuMgr::GetColorForName(title);
    return color == SVColor::NoColor() ? SVColor::White() : color;
}

// Whether a menu item names the colour: a palette colour, or the automatic one ("None").
bool IsPaletteColor(const SVColor& color, const SVColor& automatic)
{
    // The automatic colour is tested by itself because it stands for "None", which the palette
    // lookup reports as NoColor. A negative index means the colour is not in the palette.
    return color == automatic || SVColorMenuMgr::FindPaletteIndex(color) >= 0;
}

// Whether the dual dialogue toggle at the selection undoes one: one open for editing, one at
// the selection start, or, for a caret where no new one can be made, one just before it.
bool TogglesOff(SVSPText& text, bool applies)
{
    const SVGenericRange<int> selection = text.GetRange(range::SELECTION);
    if (text.IsDualDialogueInEdit() || text.IsDualDialogueAt(selection.start, false))
        return true;
    // With the caret at 10, nothing insertable there and a dual dialogue just before it, the
    // result is true. A selection from 10 to 14 in the same place gives false, because only a
    // caret looks backwards.
    return selection.start == selection.end && !applies && text.IsDualDialogueAt(selection.start, true);
}

} // namespace

// Builds a new handler on every call from the current pane and text. The handler gets the pane as
// a raw pointer and does not own it, so it should be used at once and not kept.
SVTextPaneCommandHandler SCGalleyTextView::MakeCommandHandler() const
{
    return SVTextPaneCommandHandler(mPane.get(), GetGalleyText());
}

// Keeps one handler while a run of items is validated, so that a whole menu does not build one for
// each item. The reference is good only until ForgetValidationHandler runs, so callers must not
// store it.
SVTextPaneCommandHandler& SCGalleyTextView::ValidationHandler()
{
    SVGalleyText* text = GetGalleyText();
    const SVGenericRange<int> selection = text ? text->GetRange(range::SELECTION) : SVGenericRange<int>();
    // The handler is replaced when the text object or either end of the selection differs. Going
    // from 5–5 to 5–9 rebuilds it, while asking again at 5–9 returns the same one. Without a text,
    // an empty default range is compared.
    if (!mValidationHandler || mValidationText != text || mValidationSelection.start != selection.start
        || mValidationSelection.end != selection.end) {
        // Read before the handler is replaced: one already held has its timer pending, so only the
        // first of a run queues another. The zero timer fires once control is back in the event
        // loop, and passing this as context cancels it if the view is destroyed.
        const bool queued = mValidationHandler != nullptr;
        mValidationHandler = std::make_shared<SVTextPaneCommandHandler>(MakeCommandHandler());
        mValidationText = text;
        mValidationSelection = selection;
        if (!queued)
            QTimer::singleShot(0, this, [this] { ForgetValidationHandler(); });
    }
    return *mValidationHandler;
}

// ---- validation ----

bool SCGalleyTextView::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}

// Finds who decides the item's state, first match wins: the controller, the command handler's own
// two updates, the style ids, the switch below, and last the pane. An id handled early never
// reaches the later steps, so their order matters when adding one.
void SCGalleyTextView::UpdateCommand(SVCommandUIObject& item)
{
    if (!item.GetImp())
        return;
    // The handler and the pane take this wrapper, while the controller and the direct SetEnabled
    // and SetState calls use the item itself.
    SVHeldCommandItem held(item);
    SVCommandUIObjectImp* const ui = &held;
    const int id = item.GetCommandID();
    if (IsControllerCommand(id)) {
        // A controller id stops here even without a controller; it is disabled rather than offered
        // to the pane.
        if (mController)
            mController->UpdateCommand(item);
        else
            item.SetEnabled(false);
        return;
    }
    SVTextPaneCommandHandler& handler = ValidationHandler();
    // A true result means the id was dealt with. The second call is made only if the first
    // declines.
    if (handler.UpdateCommand(ui) || handler.UpdateParagraphFormatCommand(ui))
        return;
    if (IsStyleCommand(id)) {
        handler.UpdateStyleCommand(ui, SVGalleyCmdHandler::StyleBitForCommand(id));
        return;
    }
    // May be null, so the cases below either test it before using it or hand it on.
    SVGalleyText* text = GetGalleyText();
    const std::string title = item.GetTitle();
    switch (id) {
    case 1413:
        handler.UpdatePageBreakCommand(ui);
        return;
    case 1401:
    case 1271:
    case 1464:
        item.SetEnabled(true);
        return;
    // The value is not in the id but in the item's title: all spacing items share this id, and a
    // title of "12" is checked as 12. The font size items work the same way.
    case 50051:
        handler.UpdateSpaceBeforeCommand(ui, sv::ParseInt(title));
        return;
    case 2101:
        handler.UpdateOtherSpaceBeforeCommand(ui);
        // Comes after the handler's update, so the enabled state depends only on whether there is
        // a text.
        item.SetEnabled(text != nullptr);
        return;
    case 50012:
    case 1800:
        handler.UpdateFontSizeCommand(ui, sv::ParseInt(title));
        return;
    case 50001:
        handler.UpdateFontCommand(ui, title);
        return;
    case 50061:
    case 5006:
        handler.UpdateTextColorCommand(ui, TextColorOfTitle(title));
        return;
    case 50101:
    case 5010:
        handler.UpdateHighlightColorCommand(ui, BackgroundColorOfTitle(title));
        return;
    case 50062:
    case 50103: {
        item.SetEnabled(text != nullptr);
        const SVFontDesc desc = handler.GetSelectionFontDesc();
        const bool isText = id == 50062;
        const SVColor color = isText ? desc.GetTextColor() : desc.GetBackgroundColor();
        const SVColor automatic = isText ? SVColor::Black() : SVColor::White();
        // The custom colour item is marked when the selection's colour is one that no palette item
        // names. Black text gives 0, since black is the automatic text colour; a mixed shade
        // outside the palette gives 1.
        item.SetState(text && !IsPaletteColor(color, automatic) ? 1 : 0);
        return;
    }
    case kHighlightByName:
        item.SetEnabled(true);
        // Marks the item whose colour is the current default highlighter, whatever the selection
        // holds. SetHighlightColor is what moves that mark.
        item.SetState(BackgroundColorOfTitle(title) == SVColorMenuMgr::GetDefaultColor() ? 1 : 0);
        return;
    case 5009:
    case 5008:
        UpdateDualDialogueCommand(item);
        return;
    case 5007:
        handler.UpdateWritableCommand(ui);
        return;
    case 1471:
        SVShowHideImagesCommand(text).Update(item);
        return;
    default:
        if (mPane)
            mPane->UpdateCommand(held);
        return;
    }
}

// Sets both the enabled state and the title of the two dual dialogue items, since their wording
// changes with the selection.
void SCGalleyTextView::UpdateDualDialogueCommand(SVCommandUIObject& item)
{
    // The cast gives null both for a missing text and for a text of another kind, so in either
    // case the item is disabled.
    auto* script = dynamic_cast<SVSPText*>(GetGalleyText());
    if (!script) {
        item.SetEnabled(false);
        return;
    }
    const int start = script->GetRange(range::SELECTION).start;
    if (item.GetCommandID() == 5009) {
        // Used twice: it enables the item, and it tells TogglesOff whether a caret should also
        // look just before itself.
        const bool applies = script->CanInsertDualDialogue(SVPositionSpec(start), true);
        item.SetEnabled(applies);
        item.SetTitle(TogglesOff(*script, applies) ? kUndualDialogue : kDualDialogue);
        return;
    }
    // An open editor keeps the item enabled wherever the selection is, so that it can be closed
    // from anywhere.
    const bool open = script->IsDualDialogueInEdit();
    item.SetEnabled(open || script->IsDualDialogueAt(start, false));
    item.SetTitle(open ? kCloseDualDialogueEditor : kEditDualDialogue);
}

// ---- running commands ----

bool SCGalleyTextView::PerformCommand(SVCommandUIObject& sender)
{
    const int id = sender.GetCommandID();
    // An id with a controller action ends here. If there is no controller the result is false and
    // nothing further is tried.
    if (const char* action = ControllerAction(id))
        return mController && mController->PerformAction(action, sender);
    if (id == kUseSelectionForFindCommand) {
        FindSelection();
        return true;
    }
    // The pane is asked only when RunFormatCommand does not know the id, so an id added to that
    // switch no longer reaches the pane.
    return RunFormatCommand(sender) || ProcessCommandFactoryCommand(id);
}

// True means that the id is one of these actions, not that the text changed: without a pane a
// format action does nothing and still returns true.
bool SCGalleyTextView::RunFormatCommand(SVCommandUIObject& sender)
{
    const int id = sender.GetCommandID();
    const std::string title = sender.GetTitle();
    const auto format = [this](const char* what, const std::function<void(SVTextPaneCommandHandler&)>& step) {
        RunFormat(what, step, true);
    };
    if (IsStyleCommand(id)) {
        SetStyle(id);
        return true;
    }
    switch (id) {
    case 412:
    case 413:
    case 414:
    case 415:
        ChangeAlignment(id);
        return true;
    case 2000:
        format("Single space", [](SVTextPaneCommandHandler& h) { h.SingleSpace(); });
        return true;
    case 2003:
        format("One and a half space", [](SVTextPaneCommandHandler& h) { h.OneAndOneHalfSpace(); });
        return true;
    case 2001:
        format("Double space", [](SVTextPaneCommandHandler& h) { h.DoubleSpace(); });
        return true;
    case 2615:
    case 2616:
    case 2617:
    case 2618:
        // The offset is counted from 2617: 2615 gives -2, 2616 gives -1, 2617 gives 0 and 2618
        // gives 1. The four ids must therefore stay consecutive.
        format("Leading", [id](SVTextPaneCommandHandler& h) { h.SetLeading(id - 2617); });
        return true;
    case 50051:
        format("Space before", [&title](SVTextPaneCommandHandler& h) { h.SetSpaceBefore(sv::ParseInt(title)); });
        return true;
    case 2101:
        format("Other space before", [](SVTextPaneCommandHandler& h) { h.SetOtherSpaceBefore(); });
        return true;
    case 50012:
        format("Font size", [&title](SVTextPaneCommandHandler& h) { h.SetFontSize(title); });
        return true;
    case 1800:
        format("Other font size", [](SVTextPaneCommandHandler& h) { h.SetOtherFontSize(); });
        return true;
    case 50001:
        SetFontByName(title);
        return true;
    case 1451:
        // Passes false to leave out the forced redraw; the whole view is invalidated afterwards
        // instead.
        RunFormat("Font dialog", [](SVTextPaneCommandHandler& h) { h.ShowFontDialog(); }, false);
        InvalidateAll();
        return true;
    case 5012:
        format("Toggle case", [](SVTextPaneCommandHandler& h) { h.ToggleCase(); });
        return true;
    case 1102:
        format("Invisibles", [](SVTextPaneCommandHandler& h) { h.ToggleInvisibles(); });
        return true;
    case 1470:
        format("Outline in script", [](SVTextPaneCommandHandler& h) { h.ToggleOutlineInScript(); });
        return true;
    case 1413:
        format("Page break", [](SVTextPaneCommandHandler& h) { h.InsertPageBreak(); });
        return true;
    case 5013:
        format("Insert image", [](SVTextPaneCommandHandler& h) { h.InsertImage(); });
        return true;
    case 1471:
        // This command works on the text and needs no handler, so it bypasses RunFormat and has to
        // ask for the redraw itself.
        RunTextAction("Show or hide images", [this] { SVShowHideImagesCommand(GetGalleyText()).Execute(); });
        ForceRedrawChanges();
        return true;
    case 50061:
        SetTextColor(TextColorOfTitle(title));
        return true;
    case 50062:
        SetCustomColor();
        return true;
    case 50101:
    case kHighlightByName:
        SetHighlightColor(BackgroundColorOfTitle(title));
        return true;
    case 50103:
    case kHighlightCustom:
        SetCustomHighlightColor();
        return true;
    case 1464:
        // Applies the highlighter colour chosen last, without asking for one.
        SetHighlightColor(SVColorMenuMgr::GetDefaultColor());
        return true;
    default:
        return false;
    }
}

// The frame for the handler-based format actions: it checks for a pane with text, runs the step
// under RunTextAction and then redraws if asked. Steps may use mPane without testing it because of
// the check here.
void SCGalleyTextView::RunFormat(const char* what, const std::function<void(SVTextPaneCommandHandler&)>& step,
                                 bool redraw)
{
    if (!mPane || !mPane->HasText())
        return;
    RunTextAction(what, [&] {
        // Made afresh rather than taken from ValidationHandler, whose handler is kept for
        // validation only and may be dropped in between.
        SVTextPaneCommandHandler handler = MakeCommandHandler();
        step(handler);
    });
    if (redraw)
        ForceRedrawChanges();
}

bool SCGalleyTextView::ProcessCommandFactoryCommand(int commandID)
{
    return RunPaneCommand(commandID);
}

void SCGalleyTextView::ProcessViewSegment(int commandID)
{
    // An id of 0 stands for no command and is ignored. The result of the pane command is not
    // passed on.
    if (commandID != 0)
        RunPaneCommand(commandID);
}

// Raising changes the stacking order and activating asks for keyboard input; the view then takes
// the focus within its window.
void SCGalleyTextView::BringWindowToFront()
{
    if (QWidget* shown = window()) {
        shown->raise();
        shown->activateWindow();
    }
    setFocus(Qt::OtherFocusReason);
}

void SCGalleyTextView::ChangeAlignment(int tag)
{
    // Needed because the "changeAlignment:" action passes on whatever id its segment carries. The
    // four tags map to 0 to 3 below, so 412 gives 0 and 415 gives 3.
    if (tag < 412 || tag > 415)
        return;
    if (tag == 413)
        BringWindowToFront();
    RunFormat("Alignment", [tag](SVTextPaneCommandHandler& h) { h.SetAlignment(tag - 412); }, true);
}

void SCGalleyTextView::SetStyle(int commandID)
{
    const std::uint64_t bits = SVGalleyCmdHandler::StyleBitForCommand(commandID);
    RunFormat("Style", [this, bits](SVTextPaneCommandHandler& h) {
        h.SetStyle(bits);
        const SVGenericRange<int> stored = mPane->GetStoredRange();
        // With only a caret there are no characters to show the new style, so the pane's current
        // font is refreshed instead.
        if (stored.start == stored.end)
            mPane->RefreshCurrentFont();
    }, true);
}

// Works on the text directly instead of through a handler, and therefore checks for a text itself
// and forces no redraw.
void SCGalleyTextView::SetFontByName(const std::string& name)
{
    RunTextAction("Font", [this, &name] {
        SVGalleyText* text = GetGalleyText();
        if (!text)
            return;
        // Must stay alive across the SetFontDesc call, so that the change is recorded under the
        // font undo action.
        const SVUndoRecordingScope step(text, kSetFontUndo);
        text->SetFontDesc(SVFontDesc::OnlyName(name), range::SELECTION, true, true);
    });
}

void SCGalleyTextView::SetTextColor(const SVColor& color)
{
    RunTextAction("Text colour", [this, &color] { SVColorMenuCommand(GetGalleyText(), color).Execute(); });
}

void SCGalleyTextView::SetHighlightColor(const SVColor& color)
{
    // The default is set and announced before the text is touched, so the choice is remembered
    // even if there is nothing to colour. Command 1464 and the mark on the highlight items both
    // read it.
    SVColorMenuMgr::SetDefaultColor(color);
    SVNotificationCenter::GetInstance().PostNotification(kHighlighterColorChanged, nullptr);
    RunTextAction("Highlight colour", [this, &color] { SVHiliteColorMenuCommand(GetGalleyText(), color).Execute(); });
}

// Returns true only when a colour was picked. Without a text, a factory or a manager it returns
// false, and callers must then leave chosen unused.
bool SCGalleyTextView::AskForColor(bool background, SVColor& chosen) const
{
    SVGalleyText* text = GetGalleyText();
    const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
    if (!text || !factory)
        return false;
    const std::unique_ptr<SVColorMenuMgr> manager = factory->CreateColorMenuMgr();
    const SVFontDesc desc = MakeCommandHandler().GetSelectionFontDesc();
    // The selection's present colour is handed to the dialog along with the place for the answer;
    // the manager is tested first because the factory may give none.
    return manager && manager->GetCustomColorFromDialog(background ? desc.GetBackgroundColor() : desc.GetTextColor(), chosen);
}

void SCGalleyTextView::SetCustomColor()
{
    SVColor chosen;
    if (AskForColor(false, chosen))
        SetTextColor(chosen);
}

void SCGalleyTextView::SetCustomHighlightColor()
{
    SVColor chosen;
    if (AskForColor(true, chosen))
        SetHighlightColor(chosen);
}

// Does nothing when the holder has no dialog, though PerformCommand still reports the command as
// done.
void SCGalleyTextView::FindSelection()
{
    if (SVFindDialog* dialog = SVFindDialogHolder::GetFindDialog())
        dialog->FindSelection();
}

void SCGalleyTextView::ForceRedrawChanges()
{
    // Only a pane with text is asked to draw its changes; the repaint request below is made in
    // every case.
    if (mPane && mPane->HasText())
        mPane->DisplayInView();
    NeedsDisplay();
}

// Registers the view's actions by name. Apart from "performCommand", which returns the outcome of
// its routing, they return true even when the call found nothing to do. The lambdas hold a bare
// this, so they must not be run after the view is gone.
void SCGalleyTextView::AddCommandActions()
{
    AddAction("performCommand", [this](SVCommandUIObject& sender) { return PerformCommand(sender); });
    AddAction("changeAlignment:", [this](SVCommandUIObject& segment) {
        ChangeAlignment(segment.GetCommandID());
        return true;
    });
    AddAction("setStyle:", [this](SVCommandUIObject& segment) {
        SetStyle(segment.GetCommandID());
        return true;
    });
    AddAction("processViewSegmentedControl:", [this](SVCommandUIObject& segment) {
        ProcessViewSegment(segment.GetCommandID());
        return true;
    });
    // The colour comes from the item's title alone, so this works for an item with any id.
    AddAction("highlightText", [this](SVCommandUIObject& item) {
        SetHighlightColor(BackgroundColorOfTitle(item.GetTitle()));
        return true;
    });
    AddAction("highlightCustomColor", [this](SVCommandUIObject&) {
        SetCustomHighlightColor();
        return true;
    });
    AddAction("findSelection:", [this](SVCommandUIObject&) {
        FindSelection();
        return true;
    });
}
