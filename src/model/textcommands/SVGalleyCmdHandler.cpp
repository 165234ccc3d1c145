/*
 * Carries out and validates the commands of a Galley text: paragraph and character formats, page
 * breaks, letter case, invisibles, the clipboard and images. An editing command fetches the text,
 * does nothing without one, and changes the selection inside an undo recording scope. The Update
 * methods set an item's state from samples of the selection, which are read on first use and kept
 * until ForgetSamples drops them ahead of an edit. SVGalleyCmdHandlerWithImages accepts more
 * clipboard formats and enables the insert-image item.
 */
#include "model/textcommands/SVGalleyCmdHandler.h"

#include "core/files/SVFileSpec.h"
#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/NumberRangeFilter.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVTrackingSuspension.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVNumberFormat.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "model/commands/SVInsertImageCommand.h"
#include "model/commands/SVPasteCommand.h"
#include "model/commands/SVTextCommand.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace range = sv::textinterface::range;

// The answer of the paste methods when there is no text or nothing usable on the clipboard.
const SVGenericRange<int> kNothingPasted{kUnresolvedRangeStart, kUnresolvedRangeStart, false};

// The label of the font size dialog and the wording of the space-before dialog.
constexpr char kSizeLabel[] = "Size";
constexpr char kSpaceBeforePrompt[] = "Lines before the paragraph:";
constexpr char kSpaceBeforeTitle[] = "Other Space Before";
constexpr char kOK[] = "OK";
constexpr char kScriptChanged[] = "Script Changed";
// The placement of a page break brought into view.
constexpr int kPageBreakPlacement = 2;
// Image files the insert-image dialog offers.
const std::vector<std::string> kImageExtensions{"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp"};
constexpr char kInsertImageTitle[] = "Insert Image";

// The style commands and the bits they select.
constexpr std::array<std::pair<int, std::uint64_t>, 12> kStyleCommands{{
    {402, 1},
    {403, 2},
    {404, 4},
    {1900, 128},
    {1901, 256},
    {1902, 512},
    {1903, 2048},
    {1904, 4096},
    {1905, 8192},
    {1906, 32768},
    {1907, 65536},
    {1908, 131072},
}};

void SetOn(SVCommandUIObjectImp* ui, bool on)
{
    ui->SetState(on ? 1 : 0);
}

void PostFrom(SVGalleyText* text, const std::string& name)
{
    SVNotificationCenter::GetInstance().PostNotification(name, text);
}

// Suspends change tracking of the text's tracker while it lives.

// Whether the text starts with a decimal integer (after blanks and an optional sign).
bool StartsWithNumber(const std::string& text)
{
    // For an empty or blank text this is npos, which fails the size test below, so nothing is read
    // out of range. "-12" passes; a lone "-" or "- 5" does not.
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at != std::string::npos && (text[at] == '-' || text[at] == '+'))
        ++at;
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

} // namespace

std::uint64_t SVGalleyCmdHandler::StyleBitForCommand(int commandID)
{
    // 1903 gives 2048. An id that is not in the table gives 0, which SetStyle and
    // UpdateStyleCommand take to mean plain text, so a caller has to tell the two apart.
    for (const auto& [id, bit] : kStyleCommands) {
        if (id == commandID)
            return bit;
    }
    return 0;
}

// ---- reading the selection --------------------------------------------------------------------

SVFontDesc SVGalleyCmdHandler::GetSelectionFontDesc() const
{
    SVGalleyText* text = GetText();
    if (!text)
        return SVFontDesc();
    SVGenericRange<int> selection = text->GetRange(range::SELECTION);
    // Limits the cost on a long selection: it is judged by its first kFormatSampleLength
    // positions, and a format that changes further on goes unnoticed.
    if (selection.end - selection.start > kFormatSampleLength)
        selection.end = selection.start + kFormatSampleLength;
    return text->GetFontDesc(SVRangeSpec(selection.start, selection.end));
}

SVParagraphDesc SVGalleyCmdHandler::GetSelectionParagraphDesc() const
{
    SVGalleyText* text = GetText();
    // Unlike the font sample, this one covers the whole selection.
    return text ? text->GetParagraphDesc(range::SELECTION) : SVParagraphDesc();
}

const SVFontDesc& SVGalleyCmdHandler::SampledFontDesc() const
{
    // Items validated one after another share this one read. The reference points into the cached
    // sample, so it must not be kept across ForgetSamples.
    if (!mFontSample)
        mFontSample = GetSelectionFontDesc();
    return *mFontSample;
}

const SVParagraphDesc& SVGalleyCmdHandler::SampledParagraphDesc() const
{
    // Without a text the default description is cached too, and it stays until the samples are
    // dropped.
    if (!mParagraphSample)
        mParagraphSample = GetSelectionParagraphDesc();
    return *mParagraphSample;
}

int SVGalleyCmdHandler::SampledSpaceBeforeLines() const
{
    if (!mSpaceBeforeSample) {
        SVGalleyText* text = GetText();
        // Measured at the start of the selection; whether the whole selection agrees is told by
        // the paragraph sample's IsSpaceBeforeValid.
        mSpaceBeforeSample = text ? text->GetSpacingInLines(range::SELECTION_START_POSITION) : 0;
    }
    return *mSpaceBeforeSample;
}

void SVGalleyCmdHandler::ForgetSamples() const
{
    // The three go together, since an edit may touch what each of them shows; one left behind
    // would give its items the state from before the edit.
    mFontSample.reset();
    mParagraphSample.reset();
    mSpaceBeforeSample.reset();
}

SVGalleyText* SVGalleyCmdHandler::TextWithSelection(SVGenericRange<int>& selection) const
{
    // Null means either no text or an empty selection. In the first case the caller's range is
    // left untouched, in the second it is filled in all the same.
    SVGalleyText* text = GetText();
    if (!text)
        return nullptr;
    selection = text->GetRange(range::SELECTION);
    return selection.start < selection.end ? text : nullptr;
}

bool SVGalleyCmdHandler::IsWritable() const
{
    // False without a text as well, so callers need no null check of their own.
    SVGalleyText* text = GetText();
    return text && !text->IsReadOnly();
}

// ---- paragraph formats ------------------------------------------------------------------------

void SVGalleyCmdHandler::ApplyParagraphDesc(const SVParagraphDesc& desc, int undoAction)
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // Shared by alignment, line spacing and leading, which differ in the description and in the
    // action their step is recorded under.
    const SVUndoRecordingScope step(text, undoAction);
    text->SetParagraphDesc(desc, range::SELECTION);
    // The notice goes out once the text has changed but before the scope closes.
    PostFrom(text, SVGalleyTextNotifications::kTextChanged);
}

void SVGalleyCmdHandler::SetAlignment(int alignment)
{
    ApplyParagraphDesc(SVParagraphDesc::OnlyAlignment(alignment), kAlignmentUndo);
}

void SVGalleyCmdHandler::SetLineSpacing(int spacing)
{
    ApplyParagraphDesc(SVParagraphDesc::OnlySpacing(spacing), kLineSpacingUndo);
}

void SVGalleyCmdHandler::SetLeading(int leading)
{
    ApplyParagraphDesc(SVParagraphDesc::OnlyLeading(leading), kLeadingUndo);
}

void SVGalleyCmdHandler::SetSpaceBefore(int lines)
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    // A negative count is ignored, whereas 0 is a valid request and goes through.
    if (!text || lines < 0)
        return;
    const SVUndoRecordingScope step(text, kSpaceBeforeUndo);
    // The line height is the one at the selection start; the space goes on the selection.
    text->SetSpacingInLines(lines, range::SELECTION_START_POSITION);
    PostFrom(text, SVGalleyTextNotifications::kTextChanged);
}

void SVGalleyCmdHandler::SetOtherSpaceBefore()
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    const int current = text->GetSpacingInLines(range::SELECTION_START_POSITION);
    const InputDialogResult answer = ShowInputDialog(kSpaceBeforePrompt, kSpaceBeforeTitle, std::to_string(current),
                                                     kOK, NumberRangeFilter(0, kLargestSpaceBefore));
    if (answer.IsCancelled())
        return;
    // Clamped although the dialog has a filter, so the count lies within the range whatever was
    // entered, and SetSpaceBefore never gets a negative one from here.
    SetSpaceBefore(std::clamp(answer.GetInt(), 0, kLargestSpaceBefore));
}

void SVGalleyCmdHandler::InsertPageBreak()
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    {
        const SVUndoRecordingScope step(text, kPageBreakUndo);
        // The command is a toggle: a paragraph that starts a new page already loses its break.
        const bool newPage = GetSelectionParagraphDesc().GetNewPage();
        const int start = text->GetRange(range::SELECTION).start;
        // An empty range at the selection's start, so that of several selected paragraphs just the
        // first takes the break.
        text->SetParagraphDesc(SVParagraphDesc::OnlyNewPage(!newPage), SVRangeSpec(start, start));
        // The notification is posted for a script text whose script is a subject; another Galley
        // text changes without it.
        if (auto* script = dynamic_cast<SVSPText*>(text)) {
            if (auto* owner = dynamic_cast<SVSubject*>(script->GetScript()))
                SVNotificationCenter::GetInstance().PostNotification(kScriptChanged, owner);
        }
    }
    // Scrolls after the block above has closed the undo scope, so the step holds the change alone.
    text->ScrollRangeIntoView(kPageBreakPlacement, range::SELECTION);
}

// ---- character formats ------------------------------------------------------------------------

void SVGalleyCmdHandler::SetStyle(std::uint64_t bits)
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // The current style decides the direction of the toggle, so it is read before anything
    // changes.
    const SVFontDesc current = GetSelectionFontDesc();
    const SVUndoRecordingScope step(text, kStyleUndo);
    SVFontDesc change;
    // The valid mask names the styles to write and the style word their new values. Zero bits ask
    // for plain text, so each style is named and none is set. With a sampled style of 3, bits 2
    // write 0 under mask 2 and leave style 1 as it was.
    if (bits == 0) {
        change.SetStyle(0);
        change.SetValidStyles(kAllStyleBits);
    } else if ((current.GetStyle() & bits) != 0) {
        // The sampled style word decides, whatever the valid mask says of a mixed selection.
        change.SetStyle(0);
        change.SetValidStyles(bits);
    } else {
        // Reached when none of the asked bits is set. If bits combined several styles, one of them
        // already set would have been enough to clear them all.
        change.SetStyle(bits);
        change.SetValidStyles(bits);
    }
    text->SetFontDesc(change, range::SELECTION, true, true);
}

void SVGalleyCmdHandler::SetFontSize(const std::string& title)
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // A title that gives no size (nothing parses, or nothing positive) changes nothing.
    const int size = sv::ParseInt(title);
    if (size < 1)
        return;
    const SVUndoRecordingScope step(text, kFontSizeUndo);
    text->SetFontDesc(SVFontDesc::OnlySize(size), range::SELECTION, true, true);
}

void SVGalleyCmdHandler::SetOtherFontSize()
{
    if (!GetText())
        return;
    // Where the selection mixes sizes the sampled size is not valid, and the dialog opens with an
    // empty box instead of a misleading number.
    const SVFontDesc current = GetSelectionFontDesc();
    const std::string label = kSizeLabel;
    const InputDialogResult answer =
        ShowInputDialog("&" + label + ":", label, current.IsSizeValid() ? std::to_string(current.GetSize()) : "", kOK,
                        NumberRangeFilter(1, kLargestFontSize));
    if (answer.IsCancelled())
        return;
    // An entry without a number changes nothing; a number is kept to the sizes the text takes.
    if (!StartsWithNumber(answer.GetText()))
        return;
    // Turned back into text because SetFontSize takes a menu title. An entry of 0 that gets this
    // far becomes 1, where SetFontSize by itself would ignore it.
    SetFontSize(std::to_string(std::clamp(sv::ParseInt(answer.GetText()), 1, kLargestFontSize)));
}

void SVGalleyCmdHandler::ShowFontDialog()
{
    RunScriptFontDialog();
}

void SVGalleyCmdHandler::ToggleCase()
{
    ForgetSamples();
    SVGenericRange<int> selection;
    SVGalleyText* text = TextWithSelection(selection);
    if (!text)
        return;
    // The three guards end in reverse order: tracking resumes first, then the undo scope closes,
    // and the batch of updates ends last.
    SVTextUpdateGuard batch(text, 1);
    const SVUndoRecordingScope step(text, kChangeCaseUndo);
    // The change of case is no change of the writer's text: it is not tracked, and the tracked
    // deletions and insertions of the selection keep their marks.
    const SVTrackingSuspension untracked(text->GetChangeTracker());
    text->SwapAsciiLetterCase(SVRangeSpec(selection.start, selection.end));
}

void SVGalleyCmdHandler::ToggleInvisibles()
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // Changes how the text is shown and not its contents, so there is no undo step and the format
    // samples remain good.
    text->SetShowInvisibles(!text->GetShowInvisibles());
    text->InvalidateDisplay();
}

void SVGalleyCmdHandler::ToggleOutlineInScript()
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // The setter takes the hidden-text mode, not a bool, hence the choice between two constants.
    text->SetShouldDisplayHiddenText(text->ShouldDisplayHiddenText() ? SVGalleyHiddenText::kHide
                                                                     : SVGalleyHiddenText::kShow);
    text->InvalidateDisplay();
    // Sent after the mode has changed, so a listener that asks the text gets the new state.
    PostFrom(text, kShowHideOutlineNotice);
}

// ---- the clipboard ----------------------------------------------------------------------------

bool SVGalleyCmdHandler::Copy()
{
    SVGalleyText* text = GetText();
    if (!text)
        return false;
    // Changes nothing in the text, so it needs no undo step, does not ask whether the text is
    // read-only, and keeps the samples.
    return SVCopyCommand(text).CopyRangeToClipboard(range::SELECTION, SVGalleyScrapText::kOriginCopy);
}

void SVGalleyCmdHandler::Cut()
{
    ForgetSamples();
    SVGenericRange<int> selection;
    SVGalleyText* text = TextWithSelection(selection);
    if (!text)
        return;
    const SVUndoRecordingScope step(text, kCutUndo);
    // What did not reach the clipboard is not deleted.
    if (!SVCopyCommand(text).CopyRangeToClipboard(range::SELECTION, SVGalleyScrapText::kOriginCut))
        return;
    // The clipboard has the plain selection, but the deletion takes this extended range, so the
    // two need not be equally long.
    const SVGenericRange<int> widened = text->GetRange(SVSmartExtendRangeSpec(range::SELECTION));
    // A script text has its own way of cutting; other Galley texts get a plain deletion.
    if (auto* script = dynamic_cast<SVSPText*>(text))
        script->CutText(SVRangeSpec(widened.start, widened.end));
    else
        text->DeleteText(SVRangeSpec(widened.start, widened.end), 0);
}

SVGenericRange<int> SVGalleyCmdHandler::PasteScrap()
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    // The clipboard is not read without a text, so the single null test below covers both a
    // missing text and a missing scrap.
    const std::unique_ptr<SVMemObject> scrap = text ? SVClipboard::GetData(sv::pasteboard::kScrap) : nullptr;
    if (!scrap)
        return kNothingPasted;
    // Opened once there is something to paste, so an empty clipboard starts no step.
    const SVUndoRecordingScope step(text, kPasteUndo);
    return text->ScrapMemoryPaste(*scrap, range::SELECTION);
}

SVGenericRange<int> SVGalleyCmdHandler::Paste()
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return kNothingPasted;
    // The scrap comes first and plain text is the fallback. The class name in the call picks this
    // class's PasteScrap even when a subclass has one of its own.
    if (SVClipboard::HasData(sv::pasteboard::kScrap))
        return SVGalleyCmdHandler::PasteScrap();
    if (const std::unique_ptr<SVMemObject> plain = SVClipboard::GetData(sv::pasteboard::kPlainText)) {
        // The length comes from the block, so the data needs no terminating zero and may contain
        // zeros. A negative size counts as 0; converted directly it would become a huge length.
        const std::string chars(reinterpret_cast<const char*>(plain->GetData()),
                                static_cast<std::size_t>(std::max<std::int64_t>(plain->GetSize(), 0)));
        const SVUndoRecordingScope step(text, kPasteUndo);
        return text->InsertString(chars, range::SELECTION);
    }
    return kNothingPasted;
}

void SVGalleyCmdHandler::InsertImage()
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // The factory holder can be empty, and then the command quietly does nothing.
    const SVCommonDialogFactory::Holder& dialogs = SVCommonDialogFactory::GetInstance();
    if (!dialogs)
        return;
    const std::unique_ptr<SVChooseDialog> choose = dialogs->NewChooseDialog(kInsertImageTitle, kOK, kImageExtensions);
    // The order matters: the dialog has to exist before it runs, and the file is asked for after a
    // run that was not cancelled.
    if (!choose || !choose->Run() || !choose->GetFile())
        return;
    // The command gets a weak reference, which refers to the text only if a shared_ptr owns it. No
    // undo scope is opened at this level.
    SVInsertImageCommand(text->weak_from_this(), *choose->GetFile()).Execute();
}

// ---- validation -------------------------------------------------------------------------------

bool SVGalleyCmdHandler::UpdateCommand(SVCommandUIObjectImp* ui)
{
    // True means the id was handled and the item set; false leaves the item untouched, so the
    // caller can look elsewhere.
    switch (ui->GetCommandID()) {
    case 1405:
        UpdateSelectionCommand(ui);
        return true;
    case 402:
        UpdateStyleCommand(ui, 1);
        return true;
    case 5012:
        UpdateEditCommand(ui);
        return true;
    // Enabled even without a text, unlike the other items here.
    case 1451:
        ui->SetEnabled(true);
        return true;
    case 5013:
        UpdateInsertImageCommand(ui);
        return true;
    default:
        return false;
    }
}

bool SVGalleyCmdHandler::UpdateParagraphFormatCommand(SVCommandUIObjectImp* ui)
{
    const int id = ui->GetCommandID();
    switch (id) {
    case 1470:
        UpdateOutlineInScriptCommand(ui);
        // The update just above has set the title, and a toolbar button takes its state from it:
        // it is on while the title offers to hide the outline. The order of the two must stay.
        if (ui->IsToolbarItem())
            ui->SetState(ui->GetTitle() == kHideOutline ? 1 : 0);
        return true;
    case 1102:
        UpdateInvisiblesCommand(ui);
        if (ui->IsToolbarItem())
            ui->SetState(ui->GetTitle() == kHideInvisibles ? 1 : 0);
        return true;
    case 412:
    case 413:
    case 414:
    case 415:
        // The ids run in step with the alignment values: 412 is 0 and 415 is 3.
        UpdateAlignmentCommand(ui, id - 412);
        return true;
    case 2000:
        UpdateLineSpacingCommand(ui, 0);
        return true;
    case 2003:
        UpdateLineSpacingCommand(ui, 0x18000);
        return true;
    case 2001:
        UpdateLineSpacingCommand(ui, 0x20000);
        return true;
    case 2615:
    case 2616:
    case 2617:
    case 2618:
        // Centred on 2617, so the four ids give leadings of -2, -1, 0 and 1.
        UpdateLeadingCommand(ui, id - 2617);
        return true;
    default:
        return false;
    }
}

void SVGalleyCmdHandler::UpdateSelectionCommand(SVCommandUIObjectImp* ui)
{
    SVGalleyText* text = GetText();
    if (!text) {
        ui->SetEnabled(false);
        return;
    }
    const SVGenericRange<int> selection = text->GetRange(range::SELECTION);
    // A bare caret has equal ends and leaves the item disabled.
    ui->SetEnabled(selection.start < selection.end);
}

void SVGalleyCmdHandler::UpdateEditCommand(SVCommandUIObjectImp* ui)
{
    // For commands that change the selection: the text has to be writable before the selection is
    // even looked at.
    if (!IsWritable()) {
        ui->SetEnabled(false);
        return;
    }
    UpdateSelectionCommand(ui);
}

void SVGalleyCmdHandler::UpdateWritableCommand(SVCommandUIObjectImp* ui)
{
    ui->SetEnabled(IsWritable());
}

void SVGalleyCmdHandler::UpdateInsertImageCommand(SVCommandUIObjectImp* ui)
{
    // Disabled whatever the text; SVGalleyCmdHandlerWithImages has its own version that can enable
    // the item.
    ui->SetEnabled(false);
}

void SVGalleyCmdHandler::UpdateAlignmentCommand(SVCommandUIObjectImp* ui, int alignment)
{
    ui->SetEnabled(GetText() != nullptr);
    const SVParagraphDesc& desc = SampledParagraphDesc();
    // Over paragraphs with different alignments the value is not valid, and then none of the
    // alignment items is on. Line spacing and leading below follow the same rule.
    SetOn(ui, desc.IsAlignmentValid() && desc.GetAlignment() == alignment);
}

void SVGalleyCmdHandler::UpdateLineSpacingCommand(SVCommandUIObjectImp* ui, int spacing)
{
    ui->SetEnabled(GetText() != nullptr);
    const SVParagraphDesc& desc = SampledParagraphDesc();
    SetOn(ui, desc.IsSpacingValid() && desc.GetSpacing() == spacing);
}

void SVGalleyCmdHandler::UpdateLeadingCommand(SVCommandUIObjectImp* ui, int leading)
{
    ui->SetEnabled(GetText() != nullptr);
    const SVParagraphDesc& desc = SampledParagraphDesc();
    SetOn(ui, desc.IsLeadingValid() && desc.GetLeading() == leading);
}

void SVGalleyCmdHandler::UpdateSpaceBeforeCommand(SVCommandUIObjectImp* ui, int lines)
{
    SVGalleyText* text = GetText();
    ui->SetEnabled(text != nullptr);
    if (!text) {
        ui->SetChecked(false);
        return;
    }
    // The line count is that of the selection's start alone, so the sample's validity is needed to
    // keep a mixed selection from checking an item.
    const bool valid = SampledParagraphDesc().IsSpaceBeforeValid();
    ui->SetChecked(valid && SampledSpaceBeforeLines() == lines);
}

void SVGalleyCmdHandler::UpdateOtherSpaceBeforeCommand(SVCommandUIObjectImp* ui)
{
    SVGalleyText* text = GetText();
    if (!text) {
        ui->SetEnabled(false);
        SetOn(ui, false);
        return;
    }
    const bool valid = SampledParagraphDesc().IsSpaceBeforeValid();
    const int lines = SampledSpaceBeforeLines();
    // On for what the fixed choices from 0 to 3 lines do not cover: 4 lines, for example, or a
    // selection with mixed spacing.
    SetOn(ui, !valid || lines < 0 || lines > 3);
}

void SVGalleyCmdHandler::UpdatePageBreakCommand(SVCommandUIObjectImp* ui)
{
    ui->SetEnabled(GetText() != nullptr);
    // The text is tested first, so without one the item is off and no sample is taken.
    SetOn(ui, GetText() && SampledParagraphDesc().GetNewPage());
}

void SVGalleyCmdHandler::UpdateStyleCommand(SVCommandUIObjectImp* ui, std::uint64_t bits)
{
    if (!IsWritable()) {
        ui->SetEnabled(false);
        return;
    }
    ui->SetEnabled(true);
    const SVFontDesc& desc = SampledFontDesc();
    // A style has to be both set and valid throughout the sample to show as on; of several bits,
    // one is enough. Zero bits stand for the plain item, which is on when each style is valid and
    // none is set.
    if (bits != 0)
        SetOn(ui, (bits & desc.GetValidStyles() & desc.GetStyle()) != 0);
    else
        SetOn(ui, desc.GetStyle() == 0 && desc.GetValidStyles() == kAllStyleBits);
}

void SVGalleyCmdHandler::UpdateFontCommand(SVCommandUIObjectImp* ui, const std::string& name)
{
    if (!IsWritable()) {
        ui->SetEnabled(false);
        return;
    }
    ui->SetEnabled(true);
    const SVFontDesc& desc = SampledFontDesc();
    // A sample with more than one font has no valid name, so none of the font items is on.
    SetOn(ui, desc.IsFontValid() && desc.GetName() == name);
}

void SVGalleyCmdHandler::UpdateFontSizeCommand(SVCommandUIObjectImp* ui, int size)
{
    if (!IsWritable()) {
        ui->SetEnabled(false);
        return;
    }
    ui->SetEnabled(true);
    const SVFontDesc& desc = SampledFontDesc();
    SetOn(ui, desc.IsSizeValid() && desc.GetSize() == size);
}

void SVGalleyCmdHandler::UpdateTextColorCommand(SVCommandUIObjectImp* ui, const SVColor& color)
{
    ui->SetEnabled(GetText() != nullptr);
    const SVFontDesc& desc = SampledFontDesc();
    // The item for no colour is matched as black, so over black text both it and a black item are
    // on.
    const SVColor wanted = color == SVColor::NoColor() ? SVColor::Black() : color;
    SetOn(ui, GetText() && desc.IsTextColorValid() && desc.GetTextColor() == wanted);
}

void SVGalleyCmdHandler::UpdateHighlightColorCommand(SVCommandUIObjectImp* ui, const SVColor& color)
{
    ui->SetEnabled(GetText() != nullptr);
    const SVFontDesc& desc = SampledFontDesc();
    // The same for the highlight, with white in place of no colour.
    const SVColor wanted = color == SVColor::NoColor() ? SVColor::White() : color;
    SetOn(ui, GetText() && desc.IsBackgroundColorValid() && desc.GetBackgroundColor() == wanted);
}

void SVGalleyCmdHandler::UpdateInvisiblesCommand(SVCommandUIObjectImp* ui)
{
    SVGalleyText* text = GetText();
    ui->SetEnabled(text != nullptr);
    // The title names what the command would do next, so it offers to hide while the marks show.
    // UpdateParagraphFormatCommand reads it back for the toolbar state.
    ui->SetTitle(text && text->GetShowInvisibles() ? kHideInvisibles : kShowInvisibles);
}

void SVGalleyCmdHandler::UpdateOutlineInScriptCommand(SVCommandUIObjectImp* ui)
{
    SVGalleyText* text = GetText();
    // Having a text is not enough here: it must also be able to hold hidden text.
    ui->SetEnabled(text && text->SupportsHiddenText());
    ui->SetTitle(text && text->ShouldDisplayHiddenText() ? kHideOutline : kShowOutline);
}

// ---- with images ------------------------------------------------------------------------------

void SVGalleyCmdHandlerWithImages::UpdateInsertImageCommand(SVCommandUIObjectImp* ui)
{
    // A text is enough to enable the item, with or without a selection.
    ui->SetEnabled(GetText() != nullptr);
}

SVGenericRange<int> SVGalleyCmdHandlerWithImages::Paste()
{
    ForgetSamples();
    SVGalleyText* text = GetText();
    if (!text)
        return kNothingPasted;
    // One of these three formats sends the whole paste to SVPasteCommand; which of them is used is
    // decided there.
    if (SVClipboard::HasData(sv::pasteboard::kScrap) || SVClipboard::HasData(sv::pasteboard::kFileNames)
        || SVClipboard::HasData(sv::pasteboard::kRichText)) {
        SVPasteCommand(text).Execute();
        // The answer is the selection as the paste leaves it, not a range handed back by the
        // command.
        return text->GetRange(range::SELECTION);
    }
    // No scrap was found above, so the base method is left with plain text or nothing.
    return SVGalleyCmdHandler::Paste();
}
