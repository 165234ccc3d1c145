#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"

#include <cstdint>
#include <optional>
#include <string>

class SVCommandUIObjectImp;
class SVGalleyText;

// Validates and performs the character and paragraph commands of one Galley text: style bits,
// font, size, colours, alignment, line spacing, leading, space before, page break, change of case,
// invisibles, the outline shown in the script, copy, cut, paste and image insertion. It borrows
// the text (null allowed: every operation then does nothing and every item validates disabled)
// and keeps nothing else, so callers make one for each validation or action.
//
// The character format of the selection is sampled over its first 10,000 characters at most, and
// validation samples the selection's character and paragraph formats once for the handler's
// lifetime, as one menu opening or toolbar pass sees them; the handler's own changes sample again.
class SVGalleyCmdHandler {
public:
    // Undo actions of the steps the operations open.
    static constexpr int kPasteUndo = 4;
    static constexpr int kFontSizeUndo = 6;
    static constexpr int kStyleUndo = 7;
    static constexpr int kAlignmentUndo = 8;
    static constexpr int kLineSpacingUndo = 9;
    static constexpr int kLeadingUndo = 10;
    static constexpr int kCutUndo = 13;
    static constexpr int kPageBreakUndo = 20;
    static constexpr int kChangeCaseUndo = 22;
    static constexpr int kSpaceBeforeUndo = 23;
    // The most characters of the selection whose format is sampled.
    static constexpr int kFormatSampleLength = 10000;
    // Every style bit a font description defines (the plain-text item's mask).
    static constexpr std::uint64_t kAllStyleBits = 0xFFFFFFF;
    static constexpr char kHideInvisibles[] = "Hide Invisibles";
    static constexpr char kShowInvisibles[] = "Show Invisibles";
    static constexpr char kHideOutline[] = "Hide Outline in Script";
    static constexpr char kShowOutline[] = "Show Outline in Script";
    static constexpr char kShowHideOutlineNotice[] = "Show/Hide Outline in Script";
    static constexpr int kLargestFontSize = 200;
    static constexpr int kLargestSpaceBefore = 30;

    explicit SVGalleyCmdHandler(SVGalleyText* text) : mText(text) {}
    SVGalleyCmdHandler(const SVGalleyCmdHandler&) = default;
    SVGalleyCmdHandler& operator=(const SVGalleyCmdHandler&) = default;
    virtual ~SVGalleyCmdHandler() = default;

    // The style bit a style command selects; 0 (plain text) for any other id.
    static std::uint64_t StyleBitForCommand(int commandID);

    // ---- performing ----
    virtual SVGalleyText* GetText() const { return mText; }
    void SetAlignment(int alignment);
    void AlignLeft() { SetAlignment(0); }
    void AlignCenter() { SetAlignment(1); }
    void AlignRight() { SetAlignment(2); }
    void AlignFull() { SetAlignment(3); }
    void SetLineSpacing(int spacing);
    void SingleSpace() { SetLineSpacing(0); }
    void OneAndOneHalfSpace() { SetLineSpacing(0x18000); }
    void DoubleSpace() { SetLineSpacing(0x20000); }
    void SetLeading(int leading);
    void VeryTightLeading() { SetLeading(-2); }
    void TightLeading() { SetLeading(-1); }
    void RegularLeading() { SetLeading(0); }
    void LooseLeading() { SetLeading(1); }
    // The space before the selection's paragraphs as a number of lines (of the line height at the
    // selection start); negative counts change nothing.
    void SetSpaceBefore(int lines);
    // Asks for a number of lines, 0 to 30; a cancelled dialog changes nothing.
    void SetOtherSpaceBefore();
    // Toggles the bits on the selection: off when the sampled style word has any of them, else on;
    // 0 makes the selection plain.
    void SetStyle(std::uint64_t bits);
    void Bold() { SetStyle(1); }
    void Italic() { SetStyle(2); }
    void Underline() { SetStyle(4); }
    void AllCaps() { SetStyle(32768); }
    // The size the title starts with; a title that starts with no positive number changes nothing.
    void SetFontSize(const std::string& title);
    // Asks for a size; the answer is clamped to 1..200, and an empty or non-numeric one, or a
    // cancelled dialog, changes nothing.
    void SetOtherFontSize();
    // The script font dialog, which applies the chosen font itself.
    void ShowFontDialog();
    // Swaps upper and lower case of the ASCII letters of the selection in place, untracked; other
    // characters, and the tracked-change marks of every character, stay as they are. One undo step.
    void ToggleCase();
    // Toggles "new page" on the paragraph at the selection start and brings the selection into view.
    void InsertPageBreak();
    void ToggleInvisibles();
    void ToggleOutlineInScript();
    // Puts the selection on the clipboard; answers whether the text gave a scrap.
    bool Copy();
    // Copy, then, only once the scrap is on the clipboard, deletes the selection (widened by the
    // smart extension). One undo step.
    void Cut();
    // The clipboard's Galley scrap pasted at the selection (undo step 4): the range it now
    // occupies, unresolved (start 0x7fffffff) when there is none. A damaged scrap changes nothing
    // and throws "Corrupted file".
    virtual SVGenericRange<int> PasteScrap();
    // The scrap, else the plain text, pasted at the selection (undo step 4); unresolved when the
    // clipboard holds neither.
    virtual SVGenericRange<int> Paste();
    // An image inserted at the selection through the image insertion command.
    void InsertImage();

    // ---- validating ----
    // Dispatches the ids this handler validates on its own (1405, 402, 5012, 1451, 5013); false
    // for any other id.
    bool UpdateCommand(SVCommandUIObjectImp* ui);
    // Dispatches the paragraph rows that every text view and the board's text control validate
    // alike: outline in script (1470) and invisibles (1102), whose toolbar item also shows its state,
    // alignment (412–415), line spacing (2000, 2003, 2001) and leading (2615–2618); false for any
    // other id.
    bool UpdateParagraphFormatCommand(SVCommandUIObjectImp* ui);
    void UpdateSelectionCommand(SVCommandUIObjectImp* ui);
    void UpdateEditCommand(SVCommandUIObjectImp* ui);
    void UpdateWritableCommand(SVCommandUIObjectImp* ui);
    virtual void UpdateInsertImageCommand(SVCommandUIObjectImp* ui);
    void UpdateAlignmentCommand(SVCommandUIObjectImp* ui, int alignment);
    void UpdateLineSpacingCommand(SVCommandUIObjectImp* ui, int spacing);
    void UpdateLeadingCommand(SVCommandUIObjectImp* ui, int leading);
    void UpdateSpaceBeforeCommand(SVCommandUIObjectImp* ui, int lines);
    void UpdateOtherSpaceBeforeCommand(SVCommandUIObjectImp* ui);
    void UpdatePageBreakCommand(SVCommandUIObjectImp* ui);
    void UpdateStyleCommand(SVCommandUIObjectImp* ui, std::uint64_t bits);
    void UpdateFontCommand(SVCommandUIObjectImp* ui, const std::string& name);
    void UpdateFontSizeCommand(SVCommandUIObjectImp* ui, int size);
    void UpdateTextColorCommand(SVCommandUIObjectImp* ui, const SVColor& color);
    void UpdateHighlightColorCommand(SVCommandUIObjectImp* ui, const SVColor& color);
    void UpdateInvisiblesCommand(SVCommandUIObjectImp* ui);
    void UpdateOutlineInScriptCommand(SVCommandUIObjectImp* ui);

    // The selection's character format over its first 10,000 characters.
    SVFontDesc GetSelectionFontDesc() const;

protected:
    // The selection's paragraph format.
    SVParagraphDesc GetSelectionParagraphDesc() const;
    // A paragraph desc applied to the selection as one undo step, then "Text Changed".
    void ApplyParagraphDesc(const SVParagraphDesc& desc, int undoAction);
    // Whether the text is there and writable.
    bool IsWritable() const;
    // The text with its selection, null when there is none or the selection is empty.
    SVGalleyText* TextWithSelection(SVGenericRange<int>& selection) const;
    // What validation reads of the selection, sampled on first use.
    const SVFontDesc& SampledFontDesc() const;
    const SVParagraphDesc& SampledParagraphDesc() const;
    int SampledSpaceBeforeLines() const;
    // After a change the samples are taken again.
    void ForgetSamples() const;

private:
    SVGalleyText* mText;
    mutable std::optional<SVFontDesc> mFontSample;
    mutable std::optional<SVParagraphDesc> mParagraphSample;
    mutable std::optional<int> mSpaceBeforeSample;
};

// The handler of texts that take images: pastes with images, tags and rich text run the paste
// command, and the insert-image item is enabled whenever there is a text.
class SVGalleyCmdHandlerWithImages : public SVGalleyCmdHandler {
public:
    using SVGalleyCmdHandler::SVGalleyCmdHandler;

    void UpdateInsertImageCommand(SVCommandUIObjectImp* ui) override;
    // With the Galley scrap, file names or rich text on the clipboard, the paste command pastes
    // (one undo step) and the answer is the selection; otherwise the base paste.
    SVGenericRange<int> Paste() override;
};
