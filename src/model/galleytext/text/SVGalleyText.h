#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVPlug.h"
#include "core/kernel/SVUUID.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/regions/SVRangeRegion.h"
#include "model/galleytext/text/SVGalleyTextInterfaces.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/spelling/data/SVSpellCheckDocData.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SVAbstractParagraphDataMgr;
class SVAbstractParagraphRun;
class SVAttributedString;
class SVChangeTracker;
class SVDrawPrepMgr;
class SVElementList;
class SVEmbeddedImage;
class SVEmbeddedRef;
class SVEmbeddedRefMsgHandler;
class SVFontDesc;
class SVFontSpec;
class SVGalleyScrapText;
class SVGalleyTextDelegate;
class SVGalleyTextScroller;
class SVGalleyUndo;
class SVGraphics;
class SVKeyEvent;
class SVMemObject;
class SVMouseListener;
class SVPaintSurface;
class SVParagraphDesc;
struct SVParagraphFormats;
class SVParagraphSpec;
class SVPositionSpec;
class SVUndoRecordingScope;
class SVRangeSpec;
class SVSentence;
class SVStyleSheetID;
class SVTabStop;
class SVUndoMgr;

// Whether a text shows the characters styled hidden.
enum class SVGalleyHiddenText : int { kShow = 0, kHide = 1 };

// The text object over one engine document: the text interface of the program's editable texts.
// Every engine operation runs under the text's lock (linked texts share one); the mutating
// operations apply themselves to the linked text first when one is set. Offsets count UTF-16
// units; std::string texts are UTF-8.
//
// The class is large; its definitions are split by topic:
//   SVGalleyText.cpp             construction, set-up, destruction, members
//   SVGalleyTextLock.cpp         the lock, ShouldLock
//   SVGalleyTextBatches.cpp      change batches, change notices, the listener, offset shifts
//   SVGalleyTextRead.cpp         reading text, sentences, words, paragraph searches and visits
//   SVGalleyTextEdit.cpp         changing text
//   SVGalleyTextSelection.cpp    selection and caret
//   SVGalleyTextFonts.cpp        character formats
//   SVGalleyTextParagraphs.cpp   paragraph formats, style sheets, elements, tabs, spacing
//   SVGalleyTextAttributes.cpp   document attributes and flags, colours, scale
//   SVGalleyTextGeometry.cpp     page area, layout, pages, rectangles, hit testing
//   SVGalleyTextScrolling.cpp    scrolling (with SVGalleyTextScroller)
//   SVGalleyTextDrawing.cpp      drawing, graphics and view
//   SVGalleyTextKeys.cpp         keys and mouse
//   SVGalleyTextLinked.cpp       the linked text, paragraph data, the delegate
//   galleytext/undo/             undo steps (CreateUndo) and tracked changes
//   galleytext/embeds/           embedded objects: inserting, finding, visiting; their data uses
//   galleytext/scrap/            clipboard scraps: copying a range into one, pasting one
class SVGalleyText : public SVGalleyWrapper,
                     public SVTextInterface,
                     public SVScrollable,
                     public SVUndoable,
                     public SVKeyListener,
                     public SVPlug<SVGalleyText>,
                     public SVThemes::SVTheme,
                     public SVLockable,
                     public std::enable_shared_from_this<SVGalleyText> {
public:
    // ---- construction, set-up, destruction (SVGalleyText.cpp) ----

    // A stand-alone empty text with its own engine document, owned by whoever made it.
    SVGalleyText();
    // The general form: owner (a document or null), opaque owner data, change tracker (may be
    // null), whether a scroller is made, and whether the document is set up now (Init).
    SVGalleyText(void* owner, std::int64_t ownerData, SVChangeTracker* tracker, bool makeScroller, bool setUp);
    // A text over an existing engine document, which it does not own.
    explicit SVGalleyText(memory_ref existing, bool setUp = true);
    // A new text whose content is a copy of another text's.
    explicit SVGalleyText(const SVGalleyText& source);
    SVGalleyText& operator=(const SVGalleyText&) = delete;
    ~SVGalleyText() override;

    // Installs the text object's engine procedures and attributes (done by the constructors that
    // are asked to set up).
    virtual void Init();

    SVGalleyText* AsGalleyText() override { return this; }

    virtual void* GetOwner() const;
    std::int64_t GetOwnerData() const { return mOwnerData; }
    SVChangeTracker* GetChangeTracker() const { return mChangeTracker; }
    void SetChangeTracker(SVChangeTracker* tracker) { mChangeTracker = tracker; }
    SVGalleyTextScroller* GetScroller() const { return mScroller.get(); }
    const SVUUID& GetUUID() const { return mUUID; }
    int GetDocumentLeading() const { return mDocumentLeading; }
    void SetDocumentLeading(int leading) { mDocumentLeading = leading; }

    // ---- the lock (SVGalleyTextLock.cpp) ----

    Lock GetLock() const override;
    void SetLock(Lock lock) override;
    std::recursive_timed_mutex& GetMutex() const override;
    // The flag given, or false while drawing is held by a change batch: the draw mode handed to
    // engine calls.
    bool ShouldLock(bool flag) const;

    // ---- change batches and notices (SVGalleyTextBatches.cpp) ----

    void BeginUpdate() override;
    // The outermost end lays out what the batch changed and the pages shown; the pages after are
    // laid out at the next idle time (Idle) or by the first question that needs them.
    void EndUpdate(int mode) override;
    // Lays out the pages an ended batch left for later; answers whether any were left.
    bool CompleteDeferredLayout();
    // The outermost batch now open ends without laying out anything, as though nothing were
    // shown: a text read from a file is laid out when it is first shown, printed or asked about.
    void LeaveBatchLayoutForLater();
    bool IsUpdating() const override;
    bool BeginChange(int redrawMode) override;
    // ORs change kinds into the pending kinds and sends them to the listener when the engine's
    // change count moved since the last notice (kind 8 without flushing), or at once with mode 1.
    void NoteChange(int flags, int mode);
    // The notice every engine change runs: kind 1 text, 4 layout (also 16, 65).
    virtual void ChangeNotice(int kind, bool flag);
    void SetTextListener(SVTextListener* listener) { mTextListener = listener; }
    SVTextListener* GetTextListener() const { return mTextListener; }
    // After every insertion (amount > 0) or deletion (amount <= 0) at the offset: the paragraph
    // data, the smart ranges and the spelling data's ignored ranges move with it, then
    // InsertDelete runs.
    virtual void OffsetsShifted(int offset, int amount, int extra);
    // After OffsetsShifted: the text processors' ranges move and the processors hear of the
    // change. While the text is built at its end (BeginAppendingAtEnd), insertions that each
    // follow the one before are told as one, when something else changes the text or the
    // appends finish: to a processor the joined insertion marks the same text as the pieces.
    void ShiftProcessorRanges(int offset, int amount);
    // The last step of OffsetsShifted; empty here.
    virtual void InsertDelete(int offset, int amount);

    // ---- reading text (SVGalleyTextRead.cpp) ----

    int GetTextSize() const override;
    std::string ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                           int expandMode) const override;
    std::u16string ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                int expandMode) const override;
    char16_t GetCharacterAt(const int& offset) const override;
    SVAttributedString GetAttributedString(const SVRangeSpec& range, int flags) const;
    void GetAttributedText(SVAttributedString& out) const;
    SVFontSpec GetFontSpec(const SVRangeSpec& range) const;
    SVSentence GetSentence(const SVPositionSpec& position) const;
    int GetSentenceStart(int offset) const;
    SVGenericRange<int> GetWordRangeAfterCaret() const;
    SVGenericRange<int> GetWordRangeBeforeCaret() const;
    bool IsSeparator(int offset) const;
    int GetOffsetInParagraph(const SVPositionSpec& position) const;
    // The first paragraph at or after the position with the style (-1 when none); the search
    // gives up at a paragraph of the stop style (a default id: none).
    int FindParagraphWithStyle(const SVStyleSheetID& id, bool skipCurrent, const SVStyleSheetID& stop, bool* found,
                               int position) const;
    int FindPreviousParagraphWithStyle(const SVStyleSheetID& id, int position) const;
    // The start of the first paragraph with the style that holds an offset of [range.start,
    // range.end] (-1 when none): one pass over the paragraph-format runs from the range's start,
    // so a range with no such paragraph costs a look at each of its format runs only.
    int FindParagraphWithStyleIn(const SVStyleSheetID& id, const SVGenericRange<int>& range) const;
    // Each paragraph range of the range, forward (0) or backward (1), until the visitor stops;
    // any other direction visits nothing.
    void VisitParagraphRanges(int direction, const SVGenericRange<int>& range,
                              const std::function<SVVisitorStatus(const SVGenericRange<int>&)>& visitor) const;
    template <class Spec>
    void VisitRangesInRange(int direction, const SVGenericRange<int>& range,
                            const std::function<SVVisitorStatus(const SVGenericRange<int>&)>& visitor) const;
    // The height of the laid-out text, laid out first.
    int GetTextHeight() const;
    int GetLineCount() const override;

    // ---- changing text (SVGalleyTextEdit.cpp) ----

    virtual void SetSVText(const std::u16string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret);
    void SetText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) override;
    void InsertText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret);
    void SetTextFromUTF8(const std::string& text, const SVAttributedString* runs, const SVRangeSpec& range);
    SVGenericRange<int> InsertString(const std::string& text, const SVRangeSpec& range) override;
    void TypeText(const std::string& text);
    int DeleteText(const SVRangeSpec& range, short writer) override;
    void RemoveText(const SVRangeSpec& range);
    void PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer) override;
    SVGenericRange<int> PasteTextRange(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked,
                                       short writer);
    void ApplyAttributedString(const SVAttributedString& string, const SVRangeSpec& range, bool insert);
    void SetAttributedText(const SVAttributedString& string);
    void StraightenQuotes(const SVRangeSpec& range);
    // Swaps the case of the ASCII letters of the range in place, each character keeping its
    // character format (tracked-change marks included); every other unit stays as it is. The
    // range stays selected. While changes are tracked the swap is tracked as a replacement:
    // suspend the tracker first for an untracked one. Answers whether any unit changed.
    bool SwapAsciiLetterCase(const SVRangeSpec& range);
    void ClearFormatting(const SVRangeSpec& range);
    // A new stand-alone text holding a copy of the range with its formats; with the flag the
    // copy's adornment style is reset over the whole copy.
    std::unique_ptr<SVGalleyText> CreateTextFromRange(const SVRangeSpec& range, bool applyDefaultFont) const;
    // CreateTextFromRange into a text that is as a new one (new, or renewed by RenewAsNew): the
    // copy it makes is the copy a new text takes.
    void CopyRangeInto(SVGalleyText& copy, const SVRangeSpec& range, bool applyDefaultFont) const;
    // Empties the text for use again as a new one: its characters, formats, runs, typing format,
    // attributes, page area, paragraph data, tracker, leading, smart and ignored ranges become
    // those of `fresh`, a new text nothing has changed, as its engine document's record (but for
    // the identity and the counts of changes made). False, the text then not to be used again,
    // when it holds what emptying would not take back: a linked text, an object, a batch open,
    // extra drawings, a listener, a delegate, a handler of its own or a scale other than fresh's.
    bool RenewAsNew(const SVGalleyText& fresh);
    // The acceptable image files of the drop, one after another from the offset, each through
    // InsertDroppedImage; a file that cannot be read is left out.
    void DropImages(const DropData& data, int offset) override;
    void ClearTable() override;
    bool CanEdit() const override;

    // ---- selection and caret (SVGalleyTextSelection.cpp) ----

    // Sets the selection of the text and of its linked text; posts nothing.
    void SetSelection(const SVRangeSpec& range, bool redraw) override;
    bool MoveSelection(int kind, int direction, bool extend) override;
    // Moves the end that is not the anchor by a signed count.
    void ExtendSelection(int delta, bool redraw) override;
    void ClampSelection();
    int GetVisibleFocusPosition() const;
    void SetActive(bool active) override;
    bool IsInactive() const override;
    bool IsActive() const;
    void ScrollToPosition(const SVPositionSpec& position);
    void ScrollToSelection();

    // ---- character formats (SVGalleyTextFonts.cpp) ----

    SVFontDesc GetFontDesc(const SVRangeSpec& range) const override;
    bool DoSetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable);
    virtual bool ApplyFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision = false);
    bool ApplyFontDescDirect(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable);
    void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) override;
    virtual void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool flag);
    // The number of the engine's character-format record of the character at the offset (clamped
    // into the text): characters with the same number have the same character format.
    int GetFontRecordAt(int offset) const;
    // Whether the characters at the offsets have one such record (GetFontRecordAt of each), in
    // one look at the engine's runs.
    bool HaveOneFontRecord(std::initializer_list<int> offsets) const;
    // Whether the character formats of the range agree on one style bit (below bit 28), as the
    // valid styles of GetFontDesc(range) tell it, and then whether the bit is on: a look at the
    // bit's slot of each format run the read would take, not a whole read of each format.
    std::optional<bool> GetCommonStyleBit(std::uint64_t bit, const SVRangeSpec& range) const;

    // ---- paragraph formats, style sheets, elements, tabs, spacing (SVGalleyTextParagraphs.cpp) ----

    SVParagraphDesc GetParagraphDesc(const SVRangeSpec& range) const override;
    void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) override;
    // This text's own SetParagraphDesc at a paragraph whose format GetParagraphDesc has just read
    // there as current: the change is weighed against current instead of a second read of the
    // same format. A text with a linked text reads it again, after the linked text's change.
    void SetParagraphDescFrom(const SVParagraphDesc& desc, const SVParagraphDesc& current, const SVRangeSpec& range);
    // The paragraphs take desc's paragraph style sheet whole, even where they have it already,
    // then desc's own fields: nothing of their former format stays (a paragraph read from a file
    // is its element's format and what the file writes). Without a sheet, SetParagraphDesc.
    void ResetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range);
    // Makes room for that many more paragraph formats, paragraph runs and paragraph identities
    // in one step, so that a text built paragraph by paragraph (a file being read) does not grow
    // those lists again and again; 0 goes back to the lists' own growth.
    void ReserveParagraphFormats(int count);
    // Building a text at its end, as a file is read into an empty text: each paragraph and run
    // goes straight into the engine, with no undo step, no change notice and nothing drawn per
    // call. Only for a text whose changes nothing else follows: no linked text, no tracked
    // changes, no format steps (CanAppendAtEnd).
    virtual bool CanAppendAtEnd() const;
    // The part of CanAppendAtEnd that holds for every text: no linked text, no tracked changes.
    bool CanBuildAtEnd() const;
    // A new paragraph at the end (after a paragraph end with withBreak, else the text's last
    // paragraph itself): with a style sheet in desc, that sheet and desc's fields; without, the
    // fields of desc that differ from the format it takes from the paragraph before, and none of that paragraph's tab stops: what SetParagraphDesc at the end
    // and the removal of each inherited stop would leave.
    void AppendParagraphAtEnd(const SVParagraphDesc& desc, bool withBreak);
    // The engine format of a new paragraph after a break at the end, made before the break goes
    // in, so that break, format and the paragraph's text go into the engine in one insertion
    // (AppendNewParagraphAtEnd).
    struct NewParagraph {
        par_info format;
        // Whether the format differs from the one the paragraph takes from the paragraph before.
        bool changes = false;
        // Whether the paragraph's text takes the typing format that the caret settles under the
        // new format (a format with a style sheet: SVTextAppendedFormats::PrepareParagraph), as
        // text appended after the format went on takes it; the break keeps the typing format
        // before.
        bool typingSettles = false;
    };
    // What AppendParagraphAtEnd(desc, true) would give the new paragraph; false, with nothing
    // prepared, when desc names a style sheet (the sheet goes the whole editing way there).
    bool PrepareNewParagraphAtEnd(const SVParagraphDesc& desc, NewParagraph& prepared);
    // A paragraph end, then the text of the new paragraph after it with the prepared format, in
    // one engine insertion; the text formatted as AppendTextAtEnd formats it, the caret after it.
    // Answers the offset where the text begins. A paragraph whose typing format settles goes in
    // as break, format and text one after another would leave it: in one insertion when the text
    // holds characters and no paragraph end, the text then taking the settled typing format.
    int AppendNewParagraphAtEnd(const NewParagraph& paragraph, std::u16string_view text);
    // Text at the end, as an insertion there formats it (the typing format, else the format of
    // the character before); the caret goes after it.
    void AppendTextAtEnd(std::u16string_view text);
    void AppendTextAtEnd(const std::string& text);
    // Before the appends: the processors hear of consecutive insertions at the end as one.
    void BeginAppendingAtEnd();
    // After the appends: the one change notice that the insertions would have sent.
    void FinishAppendingAtEnd();
    SVStyleSheetID GetStyleSheetID(const SVRangeSpec& range) const override;
    // The paragraph style sheet of the paragraph at the offset (clamped into the text), as
    // GetStyleSheetID(SVRangeSpec(offset)).GetParagraphStyleID() answers it, without reading the
    // character format there or making the engine's list of ranges.
    std::int32_t GetParagraphStyleIDAt(int offset) const;
    // Virtual so that a text that guards its edits (the script text's token) is reached through
    // a pointer to this class; the text's own steps call this class's version.
    virtual void SetStyleSheetID(const SVStyleSheetID& id, const SVRangeSpec& range);
    void DefineStyle(const SVFontSpec& font, const SVParagraphSpec& paragraph, bool relayout) override;
    void ApplyStyleSheetAt(const SVStyleSheetID& style, const SVPositionSpec& position, bool keepBreaks) override;
    bool HasParagraphStyle(const SVStyleSheetID& id) const;
    void AddParagraphStyle(const SVStyleSheetID& id, const SVParagraphSpec& spec);
    // Defines the style of every element with a paragraph style, then lays the text out once;
    // without layOut the lines are only marked for the layout that next needs them.
    void ApplyElements(const SVElementList& elements, bool layOut = true);
    // When neither text holds characters nor a linked text: this text takes copies of every
    // style, paragraph style and font of `source`, as though each had been defined here. Answers
    // false, changing nothing, otherwise.
    bool CopyStylesOf(const SVGalleyText& source);
    // CopyStylesOf for a text emptied of the characters it held, to be used again as a new text:
    // only the identities of the copied paragraph formats stay registered, and the engine
    // document's record is as a new document's (gal_renew_empty_formats). False when either text
    // holds characters or a linked text, or the engine copies nothing; the text may then have
    // forgotten its identities and is not to be used again.
    bool RenewStylesOf(const SVGalleyText& source);
    // Deletes the whole text for a RenewStylesOf to follow: the formats no run uses any more stay
    // in their lists, which that replaces, instead of being removed one by one. Answers the
    // number of characters deleted.
    int DeleteAllBeforeRenewal(short writer);
    // DeleteAllBeforeRenewal in the engine (gal_empty_before_renewal), for a text nobody records
    // the edits of: the characters go as SVGalleyText::DeleteText over the whole text takes them,
    // for all that the renewal keeps, and the text notes the change and posts the notices as
    // that deletion does. False, changing nothing, where that deletion does more (an undo
    // manager, a linked text, a delegate, a tracked change) or the engine leaves the text to it.
    // A subclass's own part of DeleteText is its caller's to answer for.
    bool EmptyBelowEditingBeforeRenewal();
    std::vector<SVTabStop> GetTabStops(const SVRangeSpec& range) const;
    void SetTabStop(const SVTabStop& stop, const SVRangeSpec& range, bool redraw = false);
    int GetSpacingInLines(const SVPositionSpec& position) const;
    // The formats of the paragraph whose characters are [start, end) (its break left out; start
    // <= end), in one read of the engine where it can: each field as GetParagraphDesc(range),
    // GetStyleSheetID at start and GetSpacingInLines at start give it.
    SVParagraphFormats ReadParagraphFormats(int start, int end) const;
    void SetSpacingInLines(int lines, const SVPositionSpec& position);
    virtual int GetExtraSpaceBefore(int offset) const;

    // ---- attributes, flags, colours, scale (SVGalleyTextAttributes.cpp) ----

    bool IsReadOnly() const override;
    void SetReadOnly(bool readOnly);
    bool ShouldDisplayHiddenText() const;
    void SetShouldDisplayHiddenText(SVGalleyHiddenText mode);
    virtual bool SupportsHiddenText() const;
    bool UsesSmartQuotes() const;
    // The two switches are virtual for the same reason as SetStyleSheetID.
    virtual void SetSmartQuotes(bool on);
    bool GetShowInvisibles() const;
    virtual void SetShowInvisibles(bool on);
    void SetEngineFlag8(bool on);
    bool AreImagesShown() const;
    void SetShowImages(bool show);
    // Marks the range (clamped to the text) as image text that is left out while the text hides
    // its images (hidden), or clears the mark; drawn at once unless a change batch holds drawing.
    // A display state: no undo step records it.
    void SetImageHiddenStyle(const SVGenericRange<int>& range, bool hidden);
    // Whether the character at the offset carries that mark.
    bool HasImageHiddenStyle(int offset) const;
    // Whether a page is being printed (engine attribute 0x200000): page drawing leaves out the
    // desk, the margin bands and the outline, and omitted scenes take no room. Setting it
    // lays the text out again.
    bool IsPrintingPage() const;
    void SetPrintingPage(bool on);
    bool GetAttribute0x80() const override;
    void SetAttribute0x80(bool on) override;
    bool GetAttribute0x800() const override;
    void SetAttribute0x800(bool on) override;
    void SetAttribute0x4000000(bool on) override;
    // Sets the suppress-modified flag; answers its previous value.
    bool SetLockFlag(bool on);
    bool GetLockFlag() const { return mSuppressModified; }
    void SetFitPageToView(int value);
    int GetFitPageToView() const { return mFitPageToView; }

    virtual SVColor GetBackgroundColor() const;
    virtual SVColor GetDefaultBackgroundColor() const;
    virtual void SetBackgroundColor(const SVColor& color);
    virtual SVColor GetTextColor() const;
    virtual SVColor GetDefaultTextColor() const;
    virtual void SetTextColor(const SVColor& color);
    SVColor GetInvisiblesColor() const { return mInvisiblesColor; }
    virtual void SetInvisiblesColor(const SVColor& color);

    int GetScale() const override;
    void SetScale(int thousandths) override;
    virtual int GetEngineScale() const;
    virtual void SetEngineScale(int thousandths);
    static SVGenericRect<int> ScaleRect(const SVGenericRect<int>& rect, double factor);

    // The text's spelling data: the occurrences and words the writer chose to ignore.
    SVSpellCheckDocData& GetSpellCheckDocData() { return mSpellCheckDocData; }
    const SVSpellCheckDocData& GetSpellCheckDocData() const { return mSpellCheckDocData; }

    virtual std::string GetWatermarkText() const;
    // Replaces the watermark text; with notify, tells the watermark's observers.
    virtual void SetWatermarkText(const std::string& text, bool notify);

    // ---- page area, layout, pages, rectangles, hit testing (SVGalleyTextGeometry.cpp) ----

    SVGenericRect<int> GetPageRect() const;
    void SetPageRect(const SVGenericRect<int>& rect);
    // The page area of a text that nobody shows, being set up: set with the scroll values as
    // SetPageRect sets them, but the lines are only marked for the layout that next needs them.
    // The text must be at its top, where a layout keeps it (it is not clamped).
    void SetPageRectLeavingLayout(const SVGenericRect<int>& rect);
    // Moves the page sideways to a left edge, its lines with it as in a scroll, asking for no
    // redisplay and no new scroll values: a view of the text beside another of a different width
    // puts the page where its own width wants it while it draws or handles an event, and puts the
    // text's own edge back after.
    void MovePageLeftEdge(int left);
    SVGenericRect<int> GetViewRect() const override;
    SVGenericRect<int> GetVisibleRect() const;
    void SetVisibleRect(const SVGenericRect<int>& rect);
    SVGenericRect<int> GetPaintSurfaceRect() const;
    int GetPageGap() const;
    void SetPageGap(int gap);
    virtual int CountPages(int flag);
    bool HasPage(int page) const;
    virtual int GetPageIndexAt(const SVPositionSpec& position, int flag) const;
    int GetTopVisiblePage() const;
    int GetLastVisiblePage() const;
    virtual std::string GetPageLabel(int page, int flag) const;
    virtual std::string GetPageLabelAt(const SVPositionSpec& position, int flag) const;
    virtual int PageLabelToIndex(const std::string& label) const;
    // The engine-to-view conversion of a rectangle.
    SVGenericRect<int> GetCharRect(const SVGenericRect<int>& engineRect) const;
    SVGenericRect<int> GetTextRect(const SVRangeSpec& range, bool viewCoordinates, bool fullLineHeight) const;
    SVGenericRect<int> GetLineRect(const SVPositionSpec& position) const;
    // The top and bottom of the laid-out line holding the position, in page coordinates, as
    // GetLineRect answers them, without measuring the line's characters (x and width are 0).
    SVGenericRect<int> GetLineExtent(const SVPositionSpec& position) const;
    SVGenericRect<int> GetLineRect(int option1, int option2, const SVPositionSpec& position) const override;
    // The height of GetLineRect(position), found without measuring where the line's characters
    // lie when its first and last characters' segments span one height.
    int GetLineHeight(const SVPositionSpec& position) const;
    // Walks the laid-out lines in one pass from the line holding start, as gal_walk_lines steps
    // (to each line's end, past a line-ending mark there), stopping after the text end or before
    // a line starting at or past end, and sums each line's GetLineHeight into sum. False, with sum
    // untouched, where no such walk can be made: a start outside the text, a linked text (whose
    // end of chain answers the heights), paragraphs found by the document's own hook.
    bool SumWalkedLineHeights(int start, int end, int& sum) const;
    SVGenericRect<int> GetCaretRect(const SVPositionSpec& position) const override;
    SVGenericRect<int> GetCharacterRect(int option1, int option2, const SVPositionSpec& position) const override;
    virtual SVGenericRect<int> GetPositionRect(int option1, int option2, const SVPositionSpec& position) const;
    // 3 outside the text's area, 1 on the selection, 2 over text, 0 over an embedded object.
    int HitTest(const SVGenericPoint<int>& point) const;
    int GetOffsetAtViewPoint(const SVGenericPoint<int>& point) const;
    void InvalidateRange(const SVRangeSpec& range) override;
    // The range invalidated and the text laid out, as LayOutPending does.
    void Relayout(const SVRangeSpec& range);
    // Lays out what waits for a layout, then brings the scroll extent and the display up to date.
    void LayOutPending();
    // Whether any format of the text carries an embedded object (used or not).
    bool HasEmbeddedObjects() const;
    void RecentrePage();

    // ---- scrolling (SVGalleyTextScrolling.cpp) ----

    void SetViewRect(const SVGenericRect<int>& rect) override;
    void ScrollToRange(int mode, const SVRangeSpec& range) override;
    void Scroll(int horizontal, int vertical) override;
    SVGenericPoint<int> GetScrollPosition() const override;
    void ScrollRangeIntoView(int mode, const SVRangeSpec& range);
    virtual void ScrollBy(int horizontal, int vertical);
    virtual void ScrollTowards(const SVGenericPoint<int>& point);
    bool GetHorizontalAutoScroll() const;
    void SetHorizontalAutoScroll(bool on);
    bool GetVerticalAutoScroll() const;
    void SetVerticalAutoScroll(bool on);
    // Whether the text may scroll sideways at all (its horizontal auto-scroll): a view whose
    // horizontal scrolling is locked keeps it off.
    bool IsHorizontalScrollEnabled() const { return GetHorizontalAutoScroll(); }
    void SetHorizontalScrollEnabled(bool enabled) { SetHorizontalAutoScroll(enabled); }
    // Recomputes the text's extent for its scroller and posts "Check to see if max scroll changed".
    void UpdateScrollExtent();

    // ---- drawing, graphics, view (SVGalleyTextDrawing.cpp) ----

    virtual void Draw();
    virtual void Draw(SVGraphics& graphics);
    // The decorations of one page before its text (isLast: the last page drawn); answers whether
    // it drew them. Plain texts draw none.
    virtual bool DrawPage(SVGraphics& graphics, int page, const SVGenericRect<int>& rect, bool isLast);
    SVGraphics GetGraphics() override;
    virtual SVGraphics CreateGraphics();
    virtual SVDrawPrepMgr* GetDrawPrepMgr() const;
    void SetDrawPrepMgr(SVDrawPrepMgr* manager) { mDrawPrepMgr = manager; }
    SVPaintSurface GetPaintSurface() const override;
    void SetPaintSurface(const SVPaintSurface& surface, bool force) override;
    void InvalidateDisplay();
    void InvalidateView() override;
    void Refresh() override;
    void Idle() override;
    using ExtraDrawing = std::function<void(SVGraphics&, const SVGenericRect<int>&)>;
    // Registers a callback run whenever the text draws the range; answers its key for removal.
    int AddExtraDrawing(const SVGenericRange<int>& range, ExtraDrawing callback);
    void RemoveExtraDrawing(int key);
    int GetViewScale() const override;

    // ---- keys and mouse (SVGalleyTextKeys.cpp) ----

    bool HandleKeyEvent(const SVKeyEvent& event) override;
    void HandleKey(const SVKeyEvent& event) override;
    // Types the key or runs its editing action; answers whether it was handled.
    bool CharTyped(const SVKeyEvent& event);
    void SetMouseListener(std::shared_ptr<SVMouseListener> listener) override;
    std::shared_ptr<SVMouseListener> GetMouseListener() const { return mMouseListener; }
    // Engine click tracking: verb 0 press, 1 drag, 2 release; the linked text's selection follows.
    // A release then runs the mouse-up action.
    void TrackClick(const SVGenericPoint<int>& point, int verb, int modifiers);
    // What the next mouse release runs once (an embedded object's press leaves it there); a later
    // press replaces it.
    using MouseUpAction = std::function<void()>;
    void SetMouseUpAction(MouseUpAction action) { mMouseUpAction = std::move(action); }
    bool HasMouseUpAction() const { return static_cast<bool>(mMouseUpAction); }
    // Runs the action, cleared first, so that it runs once; nothing without one.
    void RunMouseUpAction();

    // ---- linked text, paragraph data, delegate (SVGalleyTextLinked.cpp) ----

    std::shared_ptr<SVGalleyText> GetLinkedText() const { return mLinkedText; }
    // The linked text takes this text's lock. A link that would lead back to this text throws
    // std::invalid_argument.
    void SetLinkedText(std::shared_ptr<SVGalleyText> linked);
    virtual void CreateLinkedText();
    virtual void SyncLinkedText();
    virtual void ReleaseLinkedText();
    virtual std::shared_ptr<SVAbstractParagraphDataMgr> GetParagraphDataMgr() const;
    void SetParagraphDataMgr(std::shared_ptr<SVAbstractParagraphDataMgr> manager);
    // Replaces the delegate; while it is alive, the undo step being recorded gets change code 1108
    // with a pointer to a std::shared_ptr<SVGalleyTextDelegate> (valid during the call).
    void SetDelegate(std::weak_ptr<SVGalleyTextDelegate> delegate);
    std::shared_ptr<SVGalleyTextDelegate> GetDelegate() const { return mDelegate.lock(); }
    using RunRemovalTest = std::function<bool(const SVAbstractParagraphRun&)>;
    using RunRemovalNotice = std::function<void(const SVAbstractParagraphRun&)>;
    void SetRunRemovalCallbacks(RunRemovalTest test, RunRemovalNotice notice);
    const RunRemovalTest& GetRunRemovalTest() const { return mRunRemovalTest; }
    const RunRemovalNotice& GetRunRemovalNotice() const { return mRunRemovalNotice; }
    std::list<std::string> GetTypeList() const;
    void SetTypeList(const std::list<std::string>& types);
    std::list<std::string> GetList() const override;

    // ---- smart ranges (SVGalleyTextBatches.cpp) ----

    // Ranges of this text that move with its edits: an insertion inside a range (or at one of
    // its ends) grows it, or collapses it when the region's flag is set; a deletion takes out of
    // each range what it removed. A speaker block that becomes a dual-dialogue column takes the
    // ranges inside it along, and expanding gives them back.
    SVRangeRegion& GetSmartRanges() { return mSmartRanges; }
    const SVRangeRegion& GetSmartRanges() const { return mSmartRanges; }

    // ---- picture sizing (galleytext/embeds/) ----

    // The height of a page less its top and bottom margins, which a picture may not exceed; -1
    // (no limit) for a text that is not laid out on pages.
    virtual int GetUsablePageHeight() const;

    // ---- undo and tracked changes (galleytext/undo/) ----

    // The owner's undo manager when the owner is one (every document is). The owner pointer
    // carries no type, so such an owner hands itself over with SetOwnerUndoMgr when it makes the
    // text; null (the default) records no undo.
    SVUndoMgr* GetUndoMgr() const override;
    void SetOwnerUndoMgr(SVUndoMgr* manager) { mOwnerUndoMgr = manager; }
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override;
    virtual std::unique_ptr<SVGalleyUndo> CreateUndo(int type);
    bool IsTrackingChanges() const;
    bool HasTrackedChanges() const;
    SVGenericRange<int> AcceptTrackedChanges(const SVGenericRange<int>& range);
    SVGenericRange<int> RejectTrackedChanges(const SVGenericRange<int>& range);
    // Marks the range deleted by the writer (below 1: the current writer); text the same writer
    // inserted goes for good. Answers the characters removed. A script text also reaches the
    // texts of its embedded objects.
    virtual int TrackDeleteText(const SVGenericRange<int>& range, short writer, int direction);
    // The insert-text hook's work (engine slot 35) while changes are tracked, for the first
    // typed unit: Backspace and Delete mark the selection, or the character before or after the
    // caret (a whole cluster; an embedded object's two units), deleted by the writer and put the
    // caret past it, answering 0 (nothing to insert); a key typed over a selection marks the
    // selection deleted and puts the caret after it, answering 1 (insert the key there). A
    // paragraph end that closes the range before the text end stays unmarked. Arrow keys, other
    // keys at a caret and texts that do not track answer 1; Backspace at 0 and Delete at the end
    // answer 0 and change nothing. A writer below 1 is the current writer.
    int TrackTypedKey(char16_t key, short writer);
    // Called by the engine before and after it scrolls the text (slot 17).
    virtual void WillScroll() {}
    virtual void DidTrackDelete(const SVGenericRange<int>& range, int caret, const std::string& writerName);
    // Opens the undo step of the switch (1101 on, 1100 off); switching off first accepts (or
    // rejects) every pending change through ResolvePendingChanges; then sets the tracker's state.
    virtual void SetTrackChangesState(unsigned char state, bool acceptPending);
    SVGenericRange<int> ExpandTrackedRange(const SVGenericRange<int>& range, style_info* out) const;

protected:
    // Accepts (rejects) every pending change of the whole text when tracking is switched off; a
    // text with embedded texts of its own resolves those too.
    virtual void ResolvePendingChanges(bool accept);

public:
    // ---- embedded objects (galleytext/embeds/) ----

    // One image of a drop (DropImages) inserted at the offset; answers the offset after it, or
    // the offset itself when it did not go in. A plain text inserts the object; the script text
    // inserts it as its own image insertion.
    virtual int InsertDroppedImage(const SVEmbeddedImage& image, int offset);

    using ColumnTextVisitor = std::function<SVVisitorStatus(SVGalleyText& column)>;
    // A style dive meets the embedded object of the record at the offset. A plain text answers
    // false (the object's run is text to it). A script text answers true: it hands the column
    // texts of a dual dialogue to the visitor, left first, until it answers stop, and passes over
    // every other object.
    virtual bool VisitEmbeddedColumns(memory_ref record, int offset, const ColumnTextVisitor& visitor);


    // Inserts the object at the position (in the linked text first) as a new engine record of
    // type 12 and answers the record; null when the position does not resolve. The text is
    // redrawn when draw is set and drawing is not held; shareOnCopy false makes a copy of the
    // text copy the record instead of sharing it. A linked-data object records its data use.
    memory_ref InsertEmbeddedRef(const SVEmbeddedRef& object, const SVPositionSpec& position, bool draw = true,
                                 bool shareOnCopy = true);
    // The same with the object's stream form already written into the bytes (a caller that keys
    // other data by them writes the object once).
    memory_ref InsertEmbeddedRef(const SVEmbeddedRef& object, const SVMemObject& written, const SVPositionSpec& position,
                                 bool draw = true, bool shareOnCopy = true);
    // Deletes a non-empty selection first, then inserts at the position (moved with the deletion).
    memory_ref InsertEmbeddedRefAt(const SVEmbeddedRef& object, const SVPositionSpec& position, bool draw = true,
                                   bool shareOnCopy = true);
    // Replaces the selection with the object.
    memory_ref InsertEmbeddedRefAtSelection(const SVEmbeddedRef& object);
    // The object at the offset with its kind and record; an empty reference where there is none.
    SVEmbeddedRef GetEmbeddedRef(int offset) const;
    // The engine record of the object at the offset; null where there is none.
    memory_ref GetEmbedRecordAt(int offset) const;
    // Whether the character format at the offset stands for an object: where it does not,
    // GetEmbedRecordAt finds none, in a look at one format instead of a walk for objects.
    bool HasObjectFormatAt(int offset) const;
    // Whether a character format of the range (clamped to the text) stands for an object: where
    // none does, a visit of the range finds no object, in a look at the range's runs.
    bool HasObjectFormatIn(const SVGenericRange<int>& range) const;
    // The object whose rectangle holds the point (view co-ordinates); kind 0 when none.
    SVEmbeddedRef GetEmbeddedRefAtPoint(const SVGenericPoint<int>& point) const;
    // The first object of the kind (9: any) at or after the offset whose style refcon matches (0:
    // any); offset becomes its place. When none: an empty reference, offset the text size.
    SVEmbeddedRef FindNextEmbeddedRef(int& offset, int kind, std::int64_t styleRefcon = 0) const;
    SVEmbeddedRef FindEmbeddedRef(int& offset, int kind) const;
    using EmbeddedRefVisitor = std::function<void(SVEmbeddedRef& object, int offset)>;
    using EmbeddedRefStatusVisitor = std::function<SVVisitorStatus(SVEmbeddedRef& object, int offset)>;
    // Each object that starts in the range, forward (0) or backward (1); any other direction
    // visits nothing.
    void VisitEmbeddedRefs(int direction, const SVGenericRange<int>& range, const EmbeddedRefVisitor& visitor) const;
    void VisitEmbeddedRefsWithStatus(int direction, const SVGenericRange<int>& range,
                                     const EmbeddedRefStatusVisitor& visitor) const;
    // Exchanges the text's message handler with the given one.
    void SetEmbeddedMsgHandler(std::unique_ptr<SVEmbeddedRefMsgHandler>& handler);
    SVEmbeddedRefMsgHandler* GetEmbeddedMsgHandler() const;
    // The data use of a linked-data object by this text and by the process-wide owner.
    void RegisterEmbeddedData(const gal_embed_rec& record);
    // One data use fewer by this text.
    void UnregisterEmbeddedData(const gal_embed_rec& record);
    // Every data use by this text.
    void ReleaseEmbeddedData();

    // ---- clipboard scraps (galleytext/scrap/) ----

    // A new empty scrap of this text's kind; given a scrap just read, the new one takes its format
    // number.
    virtual std::unique_ptr<SVGalleyScrapText> CreateScrap(const SVGalleyScrapText* read = nullptr) const;
    // Fills the scrap from the range: a copy of the range as the scrap's text (its adornment style
    // reset when flags has bit 1), the smart copy/paste state of the range, and this text's
    // identity.
    virtual void PrepareTextForScrap(SVGalleyScrapText& scrap, const SVRangeSpec& range, int flags);
    // With kScrapLeavesLastCharacterOut in the flags the scrap's text is the copy of the range
    // without its last character, which the copy with it, that character then deleted, would be:
    // when the range holds more than that character, the character has the format of the one
    // before it and the text holds no hyperlinks. The rest of the scrap is filled from the whole
    // range; the caller tells the text left shorter from its size.
    static constexpr int kScrapLeavesLastCharacterOut = 8;
    // With kScrapFillsItsText the scrap holds a text as a new one (CopyRangeInto), which the copy
    // fills instead of a new text.
    static constexpr int kScrapFillsItsText = 16;
    // The scrap of this text's kind that the block holds as an object, read whole: "Corrupted
    // file" for a block without a whole scrap; null when the text makes none. The scrap may have
    // no text.
    std::unique_ptr<SVGalleyScrapText> ReadScrap(const SVMemObject& block) const;
    // A new scrap made by CreateScrap and filled by PrepareTextForScrap, owned by the caller; out
    // stays null when the text makes none.
    void CopyRangeToScrap(std::unique_ptr<SVGalleyScrapText>& out, const SVRangeSpec& range, int flags);
    // Replaces the range with the scrap's text between the pre-paste and post-paste passes and
    // answers the range the pasted text occupies (unresolved when nothing was pasted). With
    // smartParagraphs a scrap that allows it may add paragraph breaks around the insertion;
    // finishFlag is handed to FinishScrapPaste.
    virtual SVGenericRange<int> ScrapPaste(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool smartParagraphs,
                                           bool finishFlag);
    // The pre-paste pass: adjusts the scrap's text for the offset (the smart spaces) and answers
    // the offset at which it is inserted, also left in offset.
    virtual int PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset);
    // The post-paste pass, with the offset at which the scrap's text was inserted: the pasted
    // paragraphs take the paragraph styles of the scrap's text.
    virtual void FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool flag);
    // Reads the scrap that the block holds as a stream object and pastes it over the range. A
    // block without a whole, readable scrap pastes nothing and throws: the stream's "Corrupted
    // file", or the engine's read error for a damaged text.
    SVGenericRange<int> ScrapMemoryPaste(const SVMemObject& scrap, const SVRangeSpec& range) override;

    // ---- resolving specs ----

    SVGenericRange<int> GetRange(const SVRangeSpec& range) const override;
    int GetPosition(const SVPositionSpec& position) const override;
    virtual SVGenericRange<int> ResolveRange(const SVRangeSpec& range) const;
    virtual int ResolvePosition(const SVPositionSpec& position) const;

protected:
    // The paragraph whose format carries the identity; unresolved when none does.
    SVGenericRange<int> ImpGetParagraphRange(const SVUUID& id) const override;
    using SVGalleyWrapper::ImpGetParagraphRange;

    // Key-typing hooks of CharTyped. AfterCharTyped runs after an editing key inside the key's
    // undo step, so what it changes is undone with the key.
    virtual bool HandleKeyDown(const SVKeyEvent& event);
    virtual void WillTypeOverSelection(const SVKeyEvent& event);
    virtual void AfterCharTyped(const SVKeyEvent& event);
    virtual void DidHandleKey(const SVKeyEvent& event);
    // Sets the engine selection (and the linked text's); the flag goes to the engine.
    virtual void DoSetSelection(const SVGenericRange<int>& range, bool flag);
    // Posts a notification with this text as sender unless the text is a silent scratch text.
    virtual void PostNotification(const std::string& name);

    // The style runs of the range with their formats, for the tracked-change operations.
    struct TrackedRun {
        int start;
        int end;
        style_info format;
    };
    std::vector<TrackedRun> ReadTrackedRuns(const SVGenericRange<int>& range) const;
    // Removes the ranges (sorted, apart), last first, each reported to the undo step; answers the
    // units removed.
    int RemoveTrackedRanges(const std::vector<SVGenericRange<int>>& ranges);

private:
    friend class SVGalleyTextTestAccess;

    void* mOwner = nullptr;
    std::int64_t mOwnerData = 0;
    SVChangeTracker* mChangeTracker = nullptr;
    std::unique_ptr<SVGalleyTextScroller> mScroller;
    std::shared_ptr<SVGalleyText> mLinkedText;
    Lock mLock;
    int mUpdateCount = 0;
    bool mLayoutDeferred = false;
    bool mBatchLayoutLeft = false;
    // The insertions at the end the processors have not heard of yet (ShiftProcessorRanges).
    bool mJoiningShifts = false;
    int mJoinedShiftStart = 0;
    int mJoinedShiftAmount = 0;
    int mPendingChanges = 0;
    long mChangeCountSeen = 0;
    SVTextListener* mTextListener = nullptr;
    SVUUID mUUID;
    SVDrawPrepMgr* mDrawPrepMgr = nullptr;
    std::unique_ptr<SVPaintSurface> mPaintSurface;
    std::shared_ptr<SVMouseListener> mMouseListener;
    std::shared_ptr<SVAbstractParagraphDataMgr> mParagraphDataMgr;
    std::weak_ptr<SVGalleyTextDelegate> mDelegate;
    RunRemovalTest mRunRemovalTest;
    RunRemovalNotice mRunRemovalNotice;
    std::list<std::string> mTypeList;
    SVColor mTextColor;
    SVColor mInvisiblesColor;
    int mDocumentLeading = 1;
    bool mReadOnly = false;
    bool mSuppressModified = false;
    int mFitPageToView = 0;
    struct ExtraDrawingEntry {
        int key;
        SVGenericRange<int> range;
        ExtraDrawing callback;
    };
    std::vector<ExtraDrawingEntry> mExtraDrawings;
    int mNextExtraDrawingKey = 1;
    SVRangeRegion mSmartRanges;
    SVSpellCheckDocData mSpellCheckDocData;

    // Members that topic files add below keep to their own block, one per topic, so that work on
    // different topics never touches the same lines.
    // [read]
    // [edit]
    // Set on a linked text while it repeats a change of the text it is linked from: it opens no
    // undo step, reports nothing to one, and passes the change on no further (linked texts may
    // point at each other).
    bool mRepeatingLinkedChange = false;
    // Runs the change on the linked text, when there is one that is not repeating a change itself.
    void RepeatOnLinkedText(const std::function<void(SVGalleyText&)>& change);
    // The range resolved, its ends in order and inside the text; false when it is unresolved.
    bool ResolveEditRange(const SVRangeSpec& range, SVGenericRange<int>& out) const;
    // The engine draw mode of a change: drawn only when asked and drawing is not held.
    int16_t EngineDrawMode(bool draw) const;
    // The undo step of a changing call: one of the action (SVGalleyUndoCodes) that the returned
    // scope closes, or the step already open, which it joins; none while the change is repeated
    // on this text as the linked text.
    std::unique_ptr<SVUndoRecordingScope> OpenUndoStep(int action);
    // Hands a change code and its data to the undo step being recorded, unless repeating.
    void NoteEditForUndo(int code, const void* data);
    // The undo reports of a removal of the range and of an insertion of count units at offset.
    void NoteRemovalForUndo(const SVGenericRange<int>& range);
    void NoteInsertionForUndo(int offset, int count);
    bool IsTrackingNow() const;
    // The writer number, the current writer's for 0 (or less).
    short ResolveWriter(short writer) const;
    // Removes the range (a tracked deletion while changes are tracked); answers the engine's
    // count. Reports the removal to the undo step first.
    int RemoveRange(const SVGenericRange<int>& range, short writer, int16_t drawMode);
    // Inserts text as data at the offset, marked as the writer's tracked addition while changes
    // are tracked; answers the number of units inserted.
    int InsertAt(const std::u16string& text, int offset, short writer, int16_t drawMode);
    // Replaces the range with the text on this text and its linked text; the caret goes after
    // the text. Answers the range the text now occupies.
    SVGenericRange<int> ReplaceRangeText(const std::u16string& text, const SVGenericRange<int>& range,
                                         int16_t drawMode);
    // Marks the range as added by the writer now, and not deleted.
    void MarkTrackedAddition(const SVGenericRange<int>& range, short writer);
    // Typed characters through the document's insert-text hook (slot 35): -1 when the hook took
    // them, else whether the engine changed the text or the selection.
    int InsertTyped(const std::u16string& chars, int16_t modifiers, int16_t drawMode, short writer);
    // [selection]
    // [fonts]
    // The range clamped to the text with its ends in order; false when the spec does not resolve.
    bool ResolveFormatRange(const SVRangeSpec& range, gal_select_pair& pair) const;
    // Whether the pair is the caret of an insertion-point selection: the place of the typing format.
    bool IsTypingCaret(const gal_select_pair& pair) const;
    // The engine's format of the range (the typing format at the caret) and its mask of common units.
    void ReadStyle(const gal_select_pair& pair, style_info& value, style_info& mask) const;
    // [paragraphs]
    // What a paragraph-format change writes: the fields of the format that differ from the
    // current one, and the paragraph style sheet when it changes.
    struct ParagraphChange {
        par_info value;
        par_info mask;
        std::int64_t sheet = 0;
        bool sheetChanges = false;
        bool fieldsChange = false;
    };
    ParagraphChange MakeParagraphChange(const SVParagraphDesc& desc, const SVParagraphDesc& current) const;
    void ApplyParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range, bool wholeSheet,
                            const SVParagraphDesc* current = nullptr);
    // The engine format of the paragraph at the end of the text.
    par_info LastParagraphFormat() const;
    // AppendNewParagraphAtEnd of a paragraph whose typing format settles.
    int AppendSettlingParagraphAtEnd(const NewParagraph& paragraph, std::u16string_view text);
    // A new paragraph's format from the one it inherits: the change's fields, no tab stops, the
    // alter procedure told as a format change tells it; false when nothing differs.
    bool ChangeParagraphFormat(par_info& format, const ParagraphChange& change);
    // Removes every tab stop of the paragraph at the offset, one by one.
    void ClearTabStopsAt(int offset);
    // Width of the page area: the origin of the right indent's engine form.
    std::int64_t GetLayoutWidth() const;
    // The ranges of the paragraphs the pair touches (at least the one holding its start), marks
    // included, in text order.
    std::vector<gal_select_pair> GetParagraphPairs(const gal_select_pair& pair) const;
    // The line height of the paragraph at the offset: the style metrics there, else measured from
    // its font; at least 1.
    std::int64_t GetParagraphLineHeight(int offset) const;
    // Tells the undo step that the formats of the pair are about to change.
    void NoteFormatChange(const gal_select_pair& pair);
    // The same for the whole paragraphs the pair touches.
    void NoteParagraphFormatChange(const gal_select_pair& pair);
    // [attributes]
    // [geometry]
    void InvalidateOwnRange(const SVRangeSpec& range); // this text only, not its linked text
    // SetPageRect without the layout and the display: false when the area already was the rect.
    bool PlacePageRect(const SVGenericRect<int>& rect);
    // [scrolling]
    friend class SVGalleyTextScroller; // posts the scroll notifications as the text
    void UpdateScrollSteps(); // the scroller's steps alone, without a layout
    template <class Operation>
    auto WithScroller(Operation&& operation) const;
    // [drawing]
    bool mPortFromSurface = false; // the engine draws into the paint surface's port
    bool mBlinkQueued = false;     // a caret blink waits in the draw-preparation manager's queue
    void BlinkCaret();
    // [keys]
    // [linked]
    // [undo]
    SVUndoMgr* mOwnerUndoMgr = nullptr;
    // Reports the caret before and after a one-character tracked deletion of the range to the
    // undo step (the start and end codes), when the deletion marks text the writer had not
    // inserted and that was not deleted yet.
    void NoteCaretForUndo(const SVGenericRange<int>& range, int direction, short writer);
    // Sets the tracked-change fields of the mask over the ranges to the value's.
    void SetTrackedFields(const std::vector<SVGenericRange<int>>& ranges, const style_info& value,
                          const style_info& mask);
    // [embeds]
    // The text of the program's object of the record in an extraction form (0, 1, 2), as its most
    // derived class reads it; false, leaving out, for an engine object of another type or data
    // that does not read.
    bool GetEmbeddedObjectText(memory_ref record, int form, std::u16string& out) const;
    // The first (or, with last, the final) object that starts in [from, to): false when none.
    bool FindObjectStart(int from, int to, bool last, memory_ref& record, int& offset, style_info* format) const;
    // The handler of the embedded objects (the abstract type is in this folder, so that the text
    // can own and destroy it; SetEmbeddedMsgHandler and GetEmbeddedMsgHandler are in
    // SVGalleyText.cpp).
    std::unique_ptr<SVEmbeddedRefMsgHandler> mEmbeddedMsgHandler;
    MouseUpAction mMouseUpAction;
};

template <class Spec>
void SVGalleyText::VisitRangesInRange(int direction, const SVGenericRange<int>& range,
                                      const std::function<SVVisitorStatus(const SVGenericRange<int>&)>& visitor) const {
    VisitParagraphRanges(direction, range, visitor);
}
