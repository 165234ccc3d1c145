/*
 * Decides whether the galley control's commands are enabled and which state their items show.
 * ValidateUserInterfaceItem puts menu items through a focus test first; both routes meet in
 * validateUserInterfaceItem, which answers paste from the clipboard and sends the rest to
 * UpdateCommand. That asks a pane command handler, then a switch on the command id, then the text
 * edit. The answer travels through the item's holder, so it is cleared before the pass and read
 * after it.
 */
#include "ui/fields/SCGalleyControl.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/commands/SVCommand.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVTextPaneCommandHandler.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCCommandBOOLImp.h"

#include <charconv>
#include <string>

namespace {

// Hands what the format handler tells a UI object on to the item's holder, so that the holder
// keeps the validation's answer.
class HolderForwarder : public SVCommandUIObjectImp {
public:
    // The item is held by reference, so a forwarder must not outlive it; UpdateCommand keeps its
    // forwarder within one call.
    explicit HolderForwarder(SVCommandUIObject& item) : mItem(item) {}
    void SetTitle(const std::string& title) override { mItem.SetTitle(title); }
    std::string GetTitle() const override { return mItem.GetTitle(); }
    void SetEnabled(bool enabled) override { mItem.SetEnabled(enabled); }
    void SetState(int state) override { mItem.SetState(state); }
    void SetChecked(bool checked) override { mItem.SetChecked(checked); }
    int GetCommandID() const override { return mItem.GetCommandID(); }
    bool IsToolbarItem() const override { return mItem.IsToolbarItem(); }

private:
    SVCommandUIObject& mItem;
};

// The whole number a title starts with; -1 when it starts with none.
int TitleNumber(const std::string& title)
{
    // from_chars skips no leading spaces and stops at the first character that is not a digit: "12
    // pt" gives 12, while " 12" and "Other" give -1. A number too large for an int also gives -1.
    int value = -1;
    const auto [end, error] = std::from_chars(title.data(), title.data() + title.size(), value);
    return error == std::errc() && end != title.data() ? value : -1;
}

constexpr int kHighlightByName = 0x48744E6F;

} // namespace

bool SCGalleyControl::validateUserInterfaceItem(SVCommandUIObject& item)
{
    if (item.GetCommandID() == kPasteCommand) {
        const bool pastable = ClipboardHolds(sv::pasteboard::kPlainText) || ClipboardHolds(sv::pasteboard::kScrap);
        item.SetEnabled(pastable);
        return pastable;
    }
    // Clears what an earlier pass left, so that a command nobody answers in UpdateCommand comes
    // back as disabled.
    if (const std::shared_ptr<SVCommandUIObjectImp>& imp = item.GetImp())
        imp->SetValidationAnswer(false);
    UpdateCommand(item);
    return item.GetImp() && item.GetImp()->GetValidationAnswer();
}

bool SCGalleyControl::validateMenuItem(SVCommandUIObject& item)
{
    if (!hasFocus()) {
        item.SetEnabled(false);
        return false;
    }
    // With the focus held, these two are enabled without asking UpdateCommand.
    if (item.GetCommandID() == kInsertImageCommand || item.GetCommandID() == kRevertParagraphCommand) {
        item.SetEnabled(true);
        return true;
    }
    return validateUserInterfaceItem(item);
}

bool SCGalleyControl::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    return item.IsToolbarItem() ? validateUserInterfaceItem(item) : validateMenuItem(item);
}

bool SCGalleyControl::validateCommand(int commandID)
{
    bool enabled = false;
    // The holder is given the address of the local flag, so the answer is read from there and not
    // from validateMenuItem's return value; a command left unanswered stays false.
    SVCommandUIObject item(std::make_shared<SCCommandBOOLImp>(&enabled, commandID));
    validateMenuItem(item);
    return enabled;
}

void SCGalleyControl::UpdateCommand(SVCommandUIObject& item)
{
    SVGalleyText* text = galleyText();
    SCCocoaGalleyTextEdit* edit = galleyTextEdit().get();
    SVTextPaneCommandHandler handler(edit, text);
    HolderForwarder forward(item);
    SVCommandUIObjectImp* ui = &forward;
    // The first of the two that takes the command ends the search, so the switch sees just the ids
    // that both decline.
    if (handler.UpdateCommand(ui) || handler.UpdateParagraphFormatCommand(ui))
        return;
    const int id = item.GetCommandID();
    const bool writable = text && !text->IsReadOnly();
    const std::string title = item.GetTitle();
    switch (id) {
    case 2101:
        handler.UpdateOtherSpaceBeforeCommand(ui);
        return;
    case 50051:
        handler.UpdateSpaceBeforeCommand(ui, TitleNumber(title));
        return;
    case 401:
    case 403:
    case 404:
    case 1900:
    case 1901:
    case 1902:
    case 1903:
    case 1904:
    case 1905:
    case 1906:
    case 1907:
    case 1908:
        handler.UpdateStyleCommand(ui, SVGalleyCmdHandler::StyleBitForCommand(id));
        return;
    case 1800:
    case 50012:
        handler.UpdateFontSizeCommand(ui, TitleNumber(title));
        // Set after the handler's call, so that a read-only or missing text disables the item
        // whatever the handler set.
        item.SetEnabled(writable);
        return;
    case 50001:
        handler.UpdateFontCommand(ui, title);
        item.SetEnabled(writable);
        return;
    case 5006:
    case 50061:
        handler.UpdateTextColorCommand(ui, SVColorMenuMgr::GetColorForName(title));
        return;
    case 50062: {
        const SVFontDesc desc = handler.GetSelectionFontDesc();
        item.SetEnabled(true);
        // State 1 marks a text colour that is valid for the selection but not in the palette, for
        // which FindPaletteIndex gives a negative index.
        item.SetState(desc.IsTextColorValid() && SVColorMenuMgr::FindPaletteIndex(desc.GetTextColor()) < 0 ? 1 : 0);
        return;
    }
    case 5010:
    case 50101:
        handler.UpdateHighlightColorCommand(ui, SVColorMenuMgr::GetColorForName(title));
        return;
    case 50103: {
        const SVFontDesc desc = handler.GetSelectionFontDesc();
        // A white background counts as no highlight and is looked up in the palette as NoColor.
        const SVColor background =
            desc.GetBackgroundColor() == SVColor::White() ? SVColor::NoColor() : desc.GetBackgroundColor();
        item.SetEnabled(true);
        item.SetState(desc.IsBackgroundColorValid() && SVColorMenuMgr::FindPaletteIndex(background) < 0 ? 1 : 0);
        return;
    }
    case kHighlightByName:
        item.SetEnabled(true);
        item.SetState(SVColorMenuMgr::GetColorForName(title) == SVColorMenuMgr::GetDefaultColor() ? 1 : 0);
        return;
    case 1464:
        item.SetEnabled(true);
        return;
    case kRevertParagraphCommand:
        item.SetEnabled(writable);
        return;
    default:
        // Without a text edit the item keeps the answer it came with, which
        // validateUserInterfaceItem has set to false.
        if (edit)
            edit->UpdateCommand(item);
        return;
    }
}
