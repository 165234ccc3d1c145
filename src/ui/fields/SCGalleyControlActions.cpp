/*
 * Turns formatting actions into functions on the field and its text and runs most of them through
 * performDrawAction. That method brackets the drawing, asks the host to prepare an undo step if
 * the function reports a change, and schedules a repaint. Simple formats go through WithHandler,
 * which always reports a change; fonts, colours and images report what their operation returns or
 * what the text size shows. The display toggles, toggleCase and the menu's Cut and Paste take
 * their own path, without performDrawAction. The colour panels run first and pass a confirmed
 * colour to the ordinary setters.
 */
#include "ui/fields/SCGalleyControl.h"

#include "core/files/SVFileSpec.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/commands/SVInsertImageCommand.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVColorMenuCommand.h"
#include "model/textcommands/SVTextPaneCommandHandler.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"

namespace {

constexpr int kSetFontUndo = 5;

// The colour panel of the colour manager, starting from the selection's text or background
// colour; false when there is no manager or the writer cancelled.
bool ChooseCustomColor(SVGalleyText* text, bool background, SVColor& chosen)
{
    // Without a registered factory there is no panel, and the false result reads to the callers
    // just like a cancelled one.
    const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
    if (!text || !factory)
        return false;
    const std::unique_ptr<SVColorMenuMgr> manager = factory->CreateColorMenuMgr();
    const SVFontDesc desc = text->GetFontDesc(sv::textinterface::range::SELECTION);
    return manager && manager->GetCustomColorFromDialog(background ? desc.GetBackgroundColor() : desc.GetTextColor(),
                                                        chosen);
}

// A text function that runs one operation of the pane's format command handler.
template <class Operation>
SCGalleyControl::TextFunction WithHandler(Operation operation)
{
    // The handler lives for one operation only. The result is true even if nothing was altered, so
    // aligning left a paragraph that is already left still reaches prepareUndoForItemControl.
    return [operation](SVGalleyTextEdit& edit, SVGalleyText& text) {
        SVTextPaneCommandHandler handler(&edit, &text);
        operation(handler);
        return true;
    };
}

} // namespace

void SCGalleyControl::performDrawAction(const TextFunction& function)
{
    // The local shared pointer keeps the field alive for the whole action, including functions
    // that open a dialog.
    const std::shared_ptr<SCCocoaGalleyTextEdit> edit = galleyTextEdit();
    SVGalleyText* text = galleyText();
    if (!edit || !text)
        return;
    Guarded("Format action", true, [&] {
        // The guard encloses the change and the undo preparation. update() only schedules a
        // repaint, so painting comes after the guard has closed.
        const SVDrawPrepGuard bracket(edit.get(), true);
        if (function(*edit, *text))
            prepareUndoForItemControl();
        update();
    });
}

void SCGalleyControl::alignLeft() { performDrawAction(WithHandler([](auto& h) { h.AlignLeft(); })); }
void SCGalleyControl::alignCenter() { performDrawAction(WithHandler([](auto& h) { h.AlignCenter(); })); }
void SCGalleyControl::alignRight() { performDrawAction(WithHandler([](auto& h) { h.AlignRight(); })); }
void SCGalleyControl::alignFull() { performDrawAction(WithHandler([](auto& h) { h.AlignFull(); })); }

void SCGalleyControl::changeAlignment(int tag)
{
    switch (tag) {
    case 412:
        alignLeft();
        break;
    case 413:
        alignCenter();
        break;
    case 414:
        alignRight();
        break;
    case 415:
        alignFull();
        break;
    default:
        break;
    }
}

void SCGalleyControl::singleSpace() { performDrawAction(WithHandler([](auto& h) { h.SingleSpace(); })); }
void SCGalleyControl::oneAndOneHalfSpace() { performDrawAction(WithHandler([](auto& h) { h.OneAndOneHalfSpace(); })); }
void SCGalleyControl::doubleSpace() { performDrawAction(WithHandler([](auto& h) { h.DoubleSpace(); })); }

void SCGalleyControl::setLeading(int leading)
{
    performDrawAction(WithHandler([leading](auto& h) { h.SetLeading(leading); }));
}

void SCGalleyControl::spaceBefore(int lines)
{
    performDrawAction(WithHandler([lines](auto& h) { h.SetSpaceBefore(lines); }));
}

void SCGalleyControl::spaceBeforeOther()
{
    performDrawAction(WithHandler([](auto& h) { h.SetOtherSpaceBefore(); }));
}

void SCGalleyControl::setOtherSize()
{
    performDrawAction(WithHandler([](auto& h) { h.SetOtherFontSize(); }));
}

void SCGalleyControl::setStyle(int tag)
{
    const std::uint64_t bits = SVGalleyCmdHandler::StyleBitForCommand(tag);
    performDrawAction([bits](SVGalleyTextEdit& edit, SVGalleyText& text) {
        SVTextPaneCommandHandler(&edit, &text).SetStyle(bits);
        // Read after the style was applied. With a caret at 4 to 4, the typing font takes the new
        // style for the next key; with 4 to 9 selected, it is left alone.
        const SVGenericRange<int> selection = edit.GetSelection();
        if (selection.start == selection.end)
            edit.SetTypingFont(text.GetFontDesc(sv::textinterface::range::SELECTION));
        return true;
    });
}

void SCGalleyControl::setSize(const std::string& title)
{
    performDrawAction(WithHandler([title](auto& h) { h.SetFontSize(title); }));
}

void SCGalleyControl::performSetFont(const std::string& fontName)
{
    performDrawAction([fontName](SVGalleyTextEdit&, SVGalleyText& text) {
        // Opened before the change so that the font change falls inside the recording; it closes
        // after the result has been computed.
        const SVUndoRecordingScope step(&text, kSetFontUndo);
        SVFontDesc desc;
        desc.SetName(fontName);
        return text.ApplyFontDesc(desc, sv::textinterface::range::SELECTION, true);
    });
}

void SCGalleyControl::setTextColor(const SVColor& color)
{
    performDrawAction([color](SVGalleyTextEdit&, SVGalleyText& text) {
        SVColorMenuCommand command(&text, color);
        // The command's own result decides whether the host is asked to prepare an undo step,
        // unlike the WithHandler actions.
        return command.Execute();
    });
}

void SCGalleyControl::setColor(const std::string& name)
{
    const SVColor color = SVColorMenuMgr::GetColorForName(name);
    // Text needs a visible colour, so a name that yields no colour becomes black.
    // textBackgroundColor passes no colour on unchanged.
    setTextColor(color == SVColor::NoColor() ? SVColor::Black() : color);
}

void SCGalleyControl::setHighlightColor(const SVColor& color)
{
    performDrawAction([color](SVGalleyTextEdit&, SVGalleyText& text) {
        // The default is set before the notification goes out, so an observer that reads it gets
        // the new colour. Both happen even if the command then changes nothing.
        SVColorMenuMgr::SetDefaultColor(color);
        SVNotificationCenter::GetInstance().PostNotification(kHighlighterColorChanged);
        SVHiliteColorMenuCommand command(&text, color);
        return command.Execute();
    });
}

void SCGalleyControl::textBackgroundColor(const std::string& name)
{
    setHighlightColor(SVColorMenuMgr::GetColorForName(name));
}

void SCGalleyControl::insertImage(const SVFileSpec& file)
{
    // The command takes a weak pointer, so neither it nor the function adds an owner to the text.
    const std::weak_ptr<SVGalleyText> weak = mText;
    performDrawAction([weak, file](SVGalleyTextEdit&, SVGalleyText&) {
        SVInsertImageCommand command(weak, file);
        return command.Execute();
    });
}

void SCGalleyControl::toggleTextInvisibles()
{
    // Bypasses performDrawAction, so the host is not asked for an undo step and the repaint has to
    // be requested here.
    SVTextPaneCommandHandler(galleyTextEdit().get(), galleyText()).ToggleInvisibles();
    update();
}

void SCGalleyControl::toggleHiddenTextRuns()
{
    SVTextPaneCommandHandler(galleyTextEdit().get(), galleyText()).ToggleOutlineInScript();
    update();
}

void SCGalleyControl::toggleCase()
{
    SVTextPaneCommandHandler(galleyTextEdit().get(), galleyText()).ToggleCase();
    update();
}

void SCGalleyControl::pasteFromMenu()
{
    SVNotificationCenter::GetInstance().PostNotification(kPlotwallWasEdited);
    // The call names the base class on purpose: a plain executeCommand would reach this class's
    // override, which calls pasteFromMenu again without end. cutFromMenu depends on the same
    // qualification.
    SCSceneSummaryEditView::executeCommand(kPasteCommand);
}

void SCGalleyControl::cutFromMenu()
{
    SVNotificationCenter::GetInstance().PostNotification(kPlotwallWasEdited);
    SCSceneSummaryEditView::executeCommand(kCutCommand);
}

void SCGalleyControl::setCustomColor()
{
    SVColor chosen;
    // The panel closes before setTextColor starts, so no drawing guard is held while the writer is
    // choosing.
    if (ChooseCustomColor(galleyText(), false, chosen))
        setTextColor(chosen);
}

void SCGalleyControl::textCustomBackgroundColor()
{
    SVColor chosen;
    if (ChooseCustomColor(galleyText(), true, chosen))
        setHighlightColor(chosen);
}

void SCGalleyControl::insertImage()
{
    performDrawAction([](SVGalleyTextEdit& edit, SVGalleyText& text) {
        // The change is judged by the text's size: going from 120 to 121 reports one, while a
        // cancelled dialog leaves 120 and asks for no undo step.
        const int before = text.GetTextSize();
        SVTextPaneCommandHandler(&edit, &text).InsertImage();
        return text.GetTextSize() != before;
    });
}
