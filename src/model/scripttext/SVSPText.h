#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/events/SVTimeHandler.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVNamedColor.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/breaks/SVPageBreakClient.h"
#include "model/pagination/locks/SVLockedPageOwner.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/macros/SVMacroHost.h"
#include "model/macros/SVMacroObject.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataOwner.h"
#include "model/scrap/SVScriptScrapHost.h"
#include "model/scripttext/embeds/SVDualDialogueObject.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPTextUndoMakers.h"
#include "model/scripttext/tokens/SVSPTextTokenPublisher.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class SVElement;
class SVElementList;
class SVEmbeddedImage;
class SVGalleyScrapText;
class SVPositionSpec;
class SVTextKeyEvent;
class SVGalleyTextDelegate;
class SVHeaderFooterTimeHandler;
class SVLockedPageMgr;
class SVMoreContinued;
class SVRevisionMgr;
class SVRangeSpec;
class SVScriptNoteMgr;
class SVScriptNoteRunsMgr;
class SVSPTextNoteHooks;
class SVSPParagraphDataMgr;
class SVSPTextData;
class SVBaseToken;
class SVSPTextCommandDelegate;
class SVSPTextOwner;
class SVSPTextSnapshotPart;
class SVTextProcessor;
class SVSPRevisionMgrDelegate;
class SVAlternateUndoMgrs;
class SVEmbeddedDualDialogue;
class SVEmbeddedRef;
class SVGalleyUndo;
class SVUndoMgrDelegate;
class SVEmbeddedRef;
class SVFontDesc;
class SVSPScrapText;
class SVMemObject;
class SVNotification;
class SVUUID;
struct SVSPPasteState;

// The text of one script: a paginated text whose paragraphs carry elements (their style
// sheets), owned by its script through a shared pointer and reaching it only through the narrow
// SVSPTextOwner. Script editing operations are methods of this class.
//
// Every edit token of the script text asks the text's current command delegate: its own local
// delegate, made with it, or one a collaboration session installs meanwhile. After every
// insertion or deletion the text keeps what it stores by position in step (OffsetsShifted, then
// InsertDelete as its last step).
class SVSPText : public SVMultiPageText,
                 public SVObserver,
                 public SVTimeHandler,
                 public SVLockedPageOwner,
                 public SVSPParagraphDataOwner,
                 public SVSPTextTokenPublisher,
                 public SVPageBreakClient,
                 public SVMacroHost,
                 public SVScriptScrapHost {
public:
    // Pasteboard types the script text takes besides those of the base text ("public.rtf" is
    // declined). The platform turns them into MIME names of its own.
    static constexpr char kItemBoxType[] = "example.scrivora.item.box";
    static constexpr char kScrapTagsType[] = "example.scrivora.scrap.galley.tags";
    static constexpr char kTextType[] = "example.scrivora.text";
    static constexpr char kDeclinedType[] = "public.rtf";

    // The dual dialogue opened for editing in place; a range start of 0x7fffffff means none.
    struct DualDialogueInEdit {
        SVGenericRange<int> range{0x7fffffff, 0, false};
        bool flag = false;
        std::uint8_t state = 0;
        SVSPText* owner = nullptr;
        SVUUID id{SVUUID::Nil()};
    };

    // The header and footer heights, and the lines the MORE and CONT'D marks add at the top and
    // at the bottom of a page.
    struct HeaderFooterExtents {
        int header = 0;
        int footer = 0;
        int topExtra = 0;
        int bottomExtra = 0;
    };

    // What the paste command remembers of the selection before it pastes.
    struct PasteSnapshot {
        SVGenericRange<int> paragraph;
        SVGenericRange<int> selection;
        std::int32_t elementType = 0;
    };

    // How long after an edit across a revision-mark boundary the visible area is redrawn.
    static constexpr std::int64_t kRevisionRedrawDelayMicroseconds = 2500;

    // The owner is never null in a constructed text.
    SVSPText(SVSPTextOwner* owner, std::uint64_t options,
             SVHeaderMgr::Defaults bands = SVHeaderMgr::Defaults::kAtOnce);
    SVSPText(const SVSPText&) = delete;
    SVSPText& operator=(const SVSPText&) = delete;
    ~SVSPText() override;

    SVSPTextOwner* GetScript() const { return mOwner; }
    void SetScript(SVSPTextOwner* owner) { mOwner = owner; }
    SVElementList& GetElementList() const;
    // The element selection for find: the names of the elements the find choices search in.
    bool IsElementSelectedForFind(const std::string& name) const { return mFindElements.count(name) != 0; }
    const std::set<std::string>& GetElementsSelectedForFind() const { return mFindElements; }
    void SetElementsSelectedForFind(std::set<std::string> names) { mFindElements = std::move(names); }
    SVMoreContinued* GetMoreContinued() const;
    // The script's automatic CONT'D processor (null when it has none).
    SVTextProcessor* GetAutoContinuedsProcessor() const;

    // A script text is never copied: raises SVAssert and changes neither text.
    void CopyFrom(const SVGalleyWrapper& other) override;

    // ---- delegates ----

    // The current command delegate (the local one unless replaced; null while detached).
    SVSPTextCommandDelegate* GetCommandDelegate() const override { return mCommandDelegate; }
    void SetCommandDelegate(SVSPTextCommandDelegate* delegate) { mCommandDelegate = delegate; }
    SVSPTextCommandDelegate& GetLocalCommandDelegate() const { return *mLocalCommandDelegate; }
    // Asks the active delegate to let the token's edit run; false without a delegate.
    bool AcquireToken(SVBaseToken& token);
    // Hands the token back to the active delegate (nothing without one).
    void ReleaseToken(SVBaseToken& token);
    // The undo-manager delegate the document swaps in (none at first).
    SVUndoMgrDelegate* GetUndoMgrDelegate() const { return mUndoMgrDelegate.get(); }
    void SwapUndoMgrDelegate(std::unique_ptr<SVUndoMgrDelegate>& delegate) { mUndoMgrDelegate.swap(delegate); }
    // The script-note manager and note runs manager of the text (none until the notes join it).
    std::shared_ptr<SVScriptNoteMgr> GetScriptNoteMgr() const { return mScriptNoteMgr; }
    std::shared_ptr<SVScriptNoteRunsMgr> GetScriptNoteRunsMgr() const { return mScriptNoteRunsMgr; }
    // Takes the note managers and the hooks the text calls at edits (not owned; one of the
    // managers); the hooks are told when the text goes away.
    void SetScriptNotes(std::shared_ptr<SVScriptNoteMgr> manager, std::shared_ptr<SVScriptNoteRunsMgr> runs,
                        SVSPTextNoteHooks* hooks);
    SVSPTextNoteHooks* GetNoteHooks() const { return mNoteHooks; }
    // Lends the text another text's note manager (a text read or written for an object of that
    // text registers its notes there); the note runs and the hooks stay the text's own.
    void SetScriptNoteMgr(std::shared_ptr<SVScriptNoteMgr> manager) { mScriptNoteMgr = std::move(manager); }
    // The parts of the script state beside the text that every undo step of the text copies and
    // restores (SVSPTextSnapshotPart.h), by key; restored in ascending key order.
    using SnapshotParts = std::map<int, std::shared_ptr<SVSPTextSnapshotPart>>;
    // Registers the part under the key, replacing the one there; a null part removes the key.
    void SetSnapshotPart(int key, std::shared_ptr<SVSPTextSnapshotPart> part);
    // The part under the key, or null.
    SVSPTextSnapshotPart* GetSnapshotPart(int key) const;
    const SnapshotParts& GetSnapshotParts() const { return mSnapshotParts; }
    // The undo step of an action code: the maker registered for the code when it makes one (the
    // classes of alternates, tracked changes, omitted scenes and revision sets register as they
    // join the text), else the script text's general step.
    std::unique_ptr<SVGalleyUndo> CreateUndo(int code) override;
    using UndoMaker = SVSPTextUndoMaker;
    // Registers the maker of the code's step, replacing the one there; an empty maker removes it.
    void SetUndoMaker(int code, UndoMaker maker);
    bool HasUndoMaker(int code) const { return UndoMakers().count(code) != 0; }
    // Registers each maker of the table whose code has none here. A text without makers shares
    // the table itself (the makers hold no state) until it registers or removes one of its own.
    void AddMissingUndoMakers(const std::shared_ptr<const SVSPTextUndoMakers>& makers);
    // The columns of the dual dialogue at an offset, supplied by the dual-dialogue object; none
    // until it is set.
    void SetDualDialogueColumns(SVElementVisitors::ColumnSource columns) { mColumns = std::move(columns); }
    // The column source every script text made from now on starts with (the dual-dialogue object
    // installs it at start-up); the columns it hands out stay valid until the next call for the
    // same text.
    static void SetDefaultDualDialogueColumns(SVElementVisitors::ColumnSource columns);

    // ---- SVSPTextTokenPublisher ----

    SVGalleyText& GetPublisherText() override { return *this; }
    const SVGalleyText& GetPublisherText() const override { return *this; }
    // True without a script too.
    bool IsScriptLoaded() const override;
    bool IsTypewriterLineSuppressed() const override { return mDisplayStates[0] || mDisplayStates[1]; }
    // Whether the range (at most two characters) is a dual dialogue both of whose columns lie
    // wholly inside one tracked change each.
    bool IsEntirelyTrackedDD(const SVGenericRange<int>& range) const override;
    void SetAutoScrollMark(bool on) override { mAutoScrollMark = on; }
    bool GetAutoScrollMark() const { return mAutoScrollMark; }
    void SetMouseUseCallback(std::function<void()> callback) override;
    // The two display states (0 and 1) in which the typewriter line is not kept.
    void SetDisplayState(int which, bool on);

    // ---- element walks (SVElementVisitors with the script's element list) ----

    virtual void VisitElements(int direction, const SVGenericRange<int>& range,
                               const SVElementVisitors::ElementVisitor& visitor) const;
    virtual void VisitElementParagraphs(int direction, const SVGenericRange<int>& range,
                                        const SVElementVisitors::ElementVisitor& visitor) const;
    virtual void VisitElementRanges(int direction, const SVElement& element, const SVGenericRange<int>& range,
                                    const SVElementVisitors::ElementVisitor& visitor) const;
    virtual void VisitNestedElementParagraphs(int direction, const SVGenericRange<int>& range,
                                              const SVElementVisitors::NestedVisitor& visitor, bool clip);
    // After an insertion or deletion at the offset, once the script is loaded and while no text
    // delegate is installed: queues the list items linked to the outline ancestors of the
    // paragraph there (no walk without a syncer), then drops the link-scope drawer.
    void ScheduleOutlineUpdates(int offset);
    using LinkScopeDrawer = std::function<void(SVGraphics&, const SVGenericRect<int>&)>;
    // The drawing of a board-item link's scope, run last when the text draws.
    void SetLinkScopeDrawer(LinkScopeDrawer drawer) { mLinkScopeDrawer = std::move(drawer); }
    bool HasLinkScopeDrawer() const { return static_cast<bool>(mLinkScopeDrawer); }

    // ---- insertion and deletion ----

    // Before the runs move with an edit: the fresh text delegate, the outline updates and the
    // script's own bookkeeping; then the base's, whose last step is InsertDelete.
    void OffsetsShifted(int offset, int amount, int extra) override;
    // After the runs moved: locked pages, tracked deletions, the dual dialogue in edit, the
    // command delegate's ranges, revision marks and the page-top break record.
    void InsertDelete(int offset, int amount) override;
    // Under the "DeleteText" token; 0 when it is refused.
    int DeleteText(const SVRangeSpec& range, short writer) override;
    // The text delegate the last edit that called for one installed (null when none).
    std::shared_ptr<SVGalleyTextDelegate> GetOwnTextDelegate() const { return mTextDelegate; }
    // The paste snapshot: selection, its paragraph and that paragraph's element class type.
    void TakePasteSnapshot();
    void DropPasteSnapshot() { mPasteSnapshot.reset(); }
    bool HasPasteSnapshot() const { return mPasteSnapshot != nullptr; }
    // {0x7fffffff, 0} without a snapshot.
    SVGenericRange<int> GetSnapshotParagraphRange() const;
    SVGenericRange<int> GetSnapshotSelectionRange() const;
    // 0 without a snapshot.
    int GetSnapshotElementType() const { return mPasteSnapshot ? mPasteSnapshot->elementType : 0; }
    bool SnapshotStartsAtParagraphStart() const;
    bool SnapshotEndsAtParagraphEnd() const;
    bool SnapshotIsInsideParagraph() const;

    // ---- copy, paste and drops (scripttext/paste/) ----

    // Fills a script scrap from the range: the common copy, the script part of the scrap, the
    // script notes, the alternates and list-item links of the runs wholly inside the range and the
    // style of the last paragraph. Any other scrap is an internal error (SVAssert). With
    // kScrapKeepsElements in the flags the scrap keeps the elements it holds (a copy of this
    // text's list given it before) instead of taking a copy of the list; with
    // kScrapTrailingStyleGiven it takes no style of the last paragraph, which its caller sets.
    void PrepareTextForScrap(SVGalleyScrapText& scrap, const SVRangeSpec& range, int flags) override;
    static constexpr int kScrapKeepsElements = 2;
    static constexpr int kScrapTrailingStyleGiven = 4;
    // Under the "ScrapPaste" token (refused: the resolved range, nothing pasted). The scrap's dual
    // dialogues are read first through the dual-dialogue hooks (those of stream version 11 and
    // lower converted); a damaged one throws "Corrupted file" before anything changes. The pre-paste, the insertion and the post-paste run inside one guard: an exception
    // anywhere closes the notification scope the pre-paste opened and drops the paste state.
    SVGenericRange<int> ScrapPaste(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool smartParagraphs,
                                   bool finishFlag) override;
    // Under the "ScrapMemoryPaste" token: the scrap the block holds, read whole first (a damaged
    // block throws "Corrupted file" and pastes nothing), then ScrapPaste.
    SVGenericRange<int> ScrapMemoryPaste(const SVMemObject& scrap, const SVRangeSpec& range) override;
    // Under the "PasteText" token; refused: the resolved range, nothing changed. Trims trailing
    // white space (keeping one character) and fits wide images to the column on a copy of the
    // source, never on the source; images with no width or height are left out.
    void PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer) override;
    SVGenericRange<int> PasteScriptText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked,
                                        short writer);
    // A scrap's text through the "PasteText" token: a board item's text (origin 2 or 3) through
    // DropItemGalleyText, any other scrap as text (trimmed when the flag is clear and the script
    // text is empty).
    SVGenericRange<int> PasteScrapText(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool flag);
    // The pre-paste step: the paste state, the scrap's preparation and revision mark, the element
    // map for a scrap of another text, the notification scope and the placement of the scrap's
    // paragraphs. Answers the insertion offset.
    int PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset) override;
    // Maps the scrap's paragraph styles to this script's elements by name, ignoring case; an
    // element unknown here is added to the script (at most kMaxElementsAddedPerPaste per paste).
    static constexpr int kMaxElementsAddedPerPaste = 64;
    void BuildElementMap(SVGalleyScrapText& scrap);
    // The post-paste step: elements, run data, alternates, dual dialogues, notifications, script
    // notes, the outline run after the paste and the tracked deletions; the flag gives pasted
    // notes new IDs. Closes the notification scope and drops the paste state on every way out.
    void FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool flag) override;
    SVSPPasteState* GetPasteState() const { return mPasteState.get(); }
    // What the dual-dialogue object does for scraps: before a paste, converting the dual
    // dialogues of a scrap of stream version 11 or below to the current form (convertOld) or
    // reading those of a newer one (check); either raises "Corrupted file" for a damaged record
    // or a column that holds a dual dialogue, and nothing is pasted. After the paste of a newer
    // scrap, re-applying the revision mark and the alternates inside each pasted dual dialogue
    // (pasted). None is set until the dual-dialogue object installs them.
    struct DualDialogueScrapHooks {
        std::function<void(SVGalleyScrapText& scrap)> convertOld;
        std::function<void(const SVGalleyScrapText& scrap)> check;
        std::function<void(SVSPText& text, SVGalleyScrapText& scrap, SVEmbeddedRef& object, int offset,
                           const SVFontDesc& revision)>
            pasted;
    };
    static void SetDualDialogueScrapHooks(DualDialogueScrapHooks hooks);
    static const DualDialogueScrapHooks& GetDualDialogueScrapHooks();
    // New alternates of this script for the alternate ids of a pasted run, each with a copy of
    // the text the first of the scraps holds for the id; an id none holds gets an empty text and
    // "Missing Alt" on standard error. Answers the new ids in the same order.
    std::vector<std::int32_t> AddPastedAlternates(const std::vector<std::int32_t>& ids,
                                                  std::initializer_list<const SVSPScrapText*> scraps);

    // Pasteboard data dropped at the position: a script scrap (with its tags), the list items of
    // "example.scrivora.item.box" moved there, else plain text and image files. Answers the
    // dropped range.
    SVGenericRange<int> DropText(const DropData& data, int position);
    // The board list item as paragraphs at the selection: its title as an outline or scene
    // heading, its content under it; the unresolved range for an unknown item.
    SVGenericRange<int> DropItem(const SVUUID& id);
    SVGenericRange<int> DropItemGalleyText(SVGalleyText& source, const SVUUID& id, int origin, const SVElement* element,
                                           bool fragment);
    // Board items dragged onto the script view ("Update Boards" with the dragged items): their
    // outline paragraphs move to the point, as one undo step (action 14).
    void HandleDropMessage(const SVGenericPoint<int>& point, const SVNotification& notification);

    // ---- change notices, timers ----

    // Starts the header/footer time refresh for a change of kind 1 or 4; for a text change gives
    // the last paragraph the General element when it has none.
    void ChangeNotice(int kind, bool flag) override;
    SVHeaderFooterTimeHandler& GetHeaderFooterTimeHandler() const { return *mHeaderFooterTimer; }
    // The page whose header (footer) time fields wait for a refresh; -1 for none.
    std::int32_t GetPendingHeaderPage() const { return mPendingHeaderPage; }
    void SetPendingHeaderPage(std::int32_t page) { mPendingHeaderPage = page; }
    std::int32_t GetPendingFooterPage() const { return mPendingFooterPage; }
    void SetPendingFooterPage(std::int32_t page) { mPendingFooterPage = page; }
    // Redraws the pending header and footer pages' time fields and clears them.
    void RefreshPendingHeaderFooterTimes();
    // The delayed redraw after an edit across revision marks: the visible area.
    void DoTimeTask() override;
    // Whether the delayed redraw waits.
    bool IsRevisionRedrawPending() const { return mRevisionRedrawPending; }

    // ---- scale (screen units at 96 per inch; the engine's are points) ----

    int GetScale() const override;
    // Nothing when the value is the current scale.
    void SetScale(int thousandths) override;
    int GetEngineScale() const override;
    void SetEngineScale(int thousandths) override;

    // ---- page geometry with MORE and CONT'D ----

    HeaderFooterExtents GetHeaderFooterExtents() const;
    // max(top margin, header height + top extra lines + header margin).
    int GetTopMarginExtent() const override;
    // max(bottom margin, footer height + bottom extra lines + footer margin).
    int GetBottomMarginExtent() const override;
    std::pair<int, int> GetMarginExtents() const override;
    // The line height of the script's MORE/CONT'D font, measured once.
    int GetMoreContinuedLineHeight() const;
    void ResetMoreContinuedLineHeight() { mMoreContinuedLineHeight = -1; }

    // ---- the linked second view ----

    // A new script text of the same script (options 0) as the linked text, with this text's page
    // area, margins, header, footer and elements.
    void CreateLinkedText() override;
    // The linked script text gets this text's content through its stream form, shares its
    // revisions and locked pages, and takes its margins and page area.
    void SyncLinkedText() override;
    // Gives the linked text its own locked pages and revisions back and releases it.
    void UnlinkText();
    void ReleaseLinkedText() override { UnlinkText(); }

    // ---- output flags, page-break state ----

    // The print option "Print Colored Text".
    bool ShouldPrintColoredText() const override;
    // The script's header fields (SVSPHeaderDisplayObject; model/scripttext/display).
    std::unique_ptr<SVHeaderDisplayObject> CreateHeaderDisplay(int kind) const override;

    bool IsLaidOutForExport() const { return mOutputFlags[0]; }
    void SetLaidOutForExport(bool on) { mOutputFlags[0] = on; }
    bool GetExportOption() const { return mOutputFlags[1]; }
    void SetExportOption(bool on) { mOutputFlags[1] = on; }
    bool IsLaidOutForPrinting() const { return mOutputFlags[2]; }
    void SetLaidOutForPrinting(bool on) { mOutputFlags[2] = on; }
    // Set while the document's print preview is open.
    bool IsInPrintPreview() const { return mInPrintPreview; }
    void SetInPrintPreview(bool on) { mInPrintPreview = on; }
    // The text offset of the first page break, recorded once by the page-top drawing; -1 when it
    // is to be recorded again.
    std::int32_t GetFirstBreakOffset() const { return mFirstBreakOffset; }
    void SetFirstBreakOffset(std::int32_t offset) { mFirstBreakOffset = offset; }

    // ---- activation and idle ----

    // The base, then for an activation the command delegate's notice.
    void SetActive(bool active) override;
    // Scrolling makes the command delegate's remembered view pair stale: it is set to zero.
    void WillScroll() override;
    // The base's idle work, then the "SelectionChanged" token with the selection.
    void Idle() override;
    // Answers the selection to the "SelectionChanged" token and, when granted, to the delegate,
    // then closes the dual dialogues in edit (the selection-changed operation commands run).
    void AnnounceSelection();
    void Draw(SVGraphics& graphics) override;
    using SVMultiPageText::Draw;
    // The script's element of the paragraph at the spec (by its style sheet), or null.
    SVElement* GetElementPtrAt(const SVRangeSpec& range) const;
    // The element GetElementPtrAt(SVRangeSpec(offset)) answers for an offset of the text, found
    // from the paragraph sheet of the paragraph's own format alone.
    SVElement* GetParagraphElementAt(int offset) const;
    // A copy of it; the default element when the paragraph's style matches none.
    SVElement GetElementAt(const SVRangeSpec& range) const;
    // Its class type, 0 when none.
    int GetElementTypeAt(const SVRangeSpec& range) const;
    // Its effective class type, 0 when none.
    int GetEffectiveElementTypeAt(const SVRangeSpec& range) const;
    // Applies the first element of the class type through the script (last two flags false).
    void ApplyElementByType(int type, const SVRangeSpec& range, bool silent, bool keepBreakChars);

    // ---- applying elements, replacing the element list (SVSPTextElements.cpp) ----

    // Refuses (one alert) a paragraph holding alternates, else DoApplyElement; answers 0.
    int ApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                     bool keepSceneNumbers);
    // Through the "ApplyElement" token, the script's ApplyElement; nothing for a null element.
    int DoApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                       bool keepSceneNumbers, bool onlyIfChanged = false);
    // Takes the elements over as the script's list: paragraphs of an element that disappears
    // become the new list's Action (its first element without one), new elements get style
    // sheets of their own; posts "elements changed". One alert for all paragraphs kept for their
    // alternates.
    void ReplaceElementList(const SVElementList& elements, bool relayout);
    // Gives every paragraph of the removed element's paragraph style the replacement; answers
    // the text size.
    int ReassignParagraphsOfElement(const SVElement& removed, const SVElement& replacement);
    // Renames the element in the document's macros (an empty old name changes nothing), through
    // the renamer the macros install.
    void ClearMacroElementName(const std::string& oldName, const std::string& newName);
    using MacroElementRenamer = std::function<void(const std::string& oldName, const std::string& newName)>;
    void SetMacroElementRenamer(MacroElementRenamer renamer) { mMacroElementRenamer = std::move(renamer); }
    // The element of the style sheet at the position; the default element when none matches.
    SVElement GetElementFromStyleAt(const SVPositionSpec& position) const;

    // ---- dual dialogue: making, expanding, editing in place ----
    // The in-edit state, the speaker blocks and the close-allowed stack are kept here
    // (SVSPText.cpp, SVSPTextElements.cpp); the operations over the dual-dialogue object are
    // defined in model/scripttext/ddedit. Results: an offset, -1 nothing to do, -2 the two
    // speaker blocks are not there, -3 an edit token was refused.

    const DualDialogueInEdit& GetDDInEdit() const { return mDDInEdit; }
    // Records the dual dialogue opened for editing in place as it comes (a remote writer's
    // state, an undo step's record); a default record: none.
    void SetDDInEdit(const DualDialogueInEdit& record) { mDDInEdit = record; ReinstallLineAdjuster(); }
    bool HasDDInEdit() const { return mDDInEdit.range.start != 0x7fffffff; }
    // 10 points above the first line of a dual dialogue open for editing (a non-empty range
    // starting at the offset), where its shaded box begins; else 0.
    int GetDualDialogueSpaceBefore(const int& offset) const override;
    // The state, or an empty one (start 0x7fffffff, end 0, nil identifier) when none is in edit.
    DualDialogueInEdit GetDualDialogueInEdit() const;
    // The state becomes (start, end, the range's flag, 0, this text).
    void SetDualDialogueInEdit(const SVGenericRange<int>& range);
    // False without a range or for an empty one. Without an offset: true. With one: true only
    // when it lies in the range (ends included), and then it moves to the range's start.
    bool IsDualDialogueInEdit(int* offset = nullptr) const;
    // The dual dialogue in edit follows an edit of delta characters at the position (negative:
    // removed): a change before it moves it, one after it leaves it, a removal over all of it
    // clears it; a change that touches it has the two speaker blocks searched again, while the
    // re-scan stack's top is true, else the range is only shifted.
    void UpdateDDInEditRange(int position, int delta);
    // Closing is suspended while the stack's top is false; the bottom entry (true) stays.
    void PushCloseDDsInEditAllowed(bool allowed) { mCloseAllowed.push_back(allowed); }
    void PopCloseDDsInEditAllowed();
    bool IsCloseDDsInEditAllowed() const { return mCloseAllowed.back(); }
    // The range re-scan stack: while its top is false an edit only shifts the range of the dual
    // dialogue in edit. The bottom entry (true) stays.
    void PushRescanDDInEditRange(bool rescan) { mRescan.push_back(rescan); }
    void PopRescanDDInEditRange();
    bool IsRescanDDInEditRange() const { return mRescan.back(); }
    // Makes the dual dialogue in edit an object again (token "EndEditDualDialogue"), forced or
    // once the selection has left it: its offset r, -1 when nothing was made (or the object was
    // selected), 0 while closing is suspended.
    int CloseDDsInEdit(bool force, bool selectObject);
    // Before locked pages read page positions: a forced close.
    void CloseDDsInEdit() override;
    // A close (not forced) with the command delegate's caret exit mode set for its duration (1:
    // a caret at the range's start counts as outside, 2: one at its end).
    int CloseDDsInEditWithMode(std::uint8_t mode);

    // Two consecutive speaker blocks (a Character cue and its Dialogue and Parenthetical
    // paragraphs, marks included) from the paragraph at the position on.
    struct SpeakerBlocks {
        SVGenericRange<int> first{0x7fffffff, 0, false};
        SVGenericRange<int> second{0x7fffffff, 0, false};
        bool firstEmpty = false;  // the first block's last paragraph is empty (mark aside)
        bool secondEmpty = false;
        bool hasFirst = false;
        bool hasSecond = false;
    };
    SpeakerBlocks FindSpeakerBlocks(int position) const;
    // The range the two blocks make together: the second block's last mark stays out unless it
    // ends the text. Unresolved ({0x7fffffff, 0}) without both blocks.
    SVGenericRange<int> GetSpeakerBlocksRange(const SpeakerBlocks& blocks) const;

    // A dual dialogue object at the offset (and, when asked, at offset - 2).
    bool IsDualDialogueAt(int offset, bool alsoBefore) const;
    // A style dive dives into the columns of a dual dialogue and passes over every other object.
    bool VisitEmbeddedColumns(memory_ref record, int offset, const ColumnTextVisitor& visitor) override;
    // The object of the two characters at the offset is one tracked deletion.
    bool IsEntirelyTrackedDeletedDD(int offset) const;
    // The command delegate's answer (the local one: not a tracked-deleted dual dialogue).
    bool CanEditDualDialogueAt(int offset);
    // An object that is not tracked-deleted at the offset, the dual dialogue in edit holding it,
    // or two speaker blocks there (alerts unless quiet).
    bool CanInsertDualDialogue(const SVPositionSpec& position, bool quiet);
    // Makes a dual dialogue of the two speaker blocks at the position (token
    // "InsertDualDialogue"); with undo in a step of action 1006.
    int InsertDualDialogue(const SVPositionSpec& position, bool quiet, short author, bool withUndo);
    // Drops the tracked-deletion points inside the object's two characters (P, P + 2), then
    // switches revision marking on for the rest of the pass and back to what it was, each switch
    // told to the revision manager's delegate.
    void PostInsertDualDialogue(int offset, SVEmbeddedDualDialogue& object);
    // Opens the dual dialogue at or after the position for editing in place (token
    // "BeginEditDualDialogue"); a resolved selection is set relative to the expansion.
    int BeginEditDualDialogue(const SVPositionSpec& position, short author, const SVGenericRange<int>& selection);
    // Turns the object back into paragraphs (token "ExpandDualDialogue"); begin edit keeps their
    // range as the dual dialogue in edit and edits them untracked and unmarked.
    int ExpandDualDialogue(SVEmbeddedDualDialogue& object, const SVPositionSpec& position, short author,
                           SVEmbeddedRef* reference, bool withUndo, bool beginEdit);
    // The toggle command's expansion at a position: the object there (or the one in edit that
    // holds it) expanded; -1 when none sits there.
    int ExpandDualDialogueAt(const SVPositionSpec& position, bool withUndo, bool beginEdit);
    // Every dual dialogue and omitted scene rewritten in the current stored form.
    void UpdateEmbeddedRefs();
    // The dual dialogue at the offset measured again (its columns may be drawn otherwise), its
    // record written back and its engine bounds set; nothing when none sits there.
    void RefitDualDialogue(int offset);
    // The bounds of a dual dialogue the read made: the key of its record's bytes, the column
    // width and parenthetical style it was measured for, and its height.
    struct ReadObjectBounds {
        std::uint64_t record = 0;
        int columnWidth = 0;
        std::int32_t parentheticalStyle = 0;
        int height = 0;
    };
    // Kept while the script is read, so that a refit while reading spares exactly the objects
    // the read made as they were made, whatever the process-wide measure cache keeps or drops.
    void KeepReadObjectBounds(const ReadObjectBounds& bounds);
    // The height kept for the record's key measured for that column width and parenthetical
    // style; -1 when the read made none such.
    int FindReadObjectHeight(std::uint64_t record, int columnWidth, std::int32_t parentheticalStyle) const;
    // Every dual dialogue turned into paragraphs before a whole-document operation, tracking
    // suspended until the collapse; a second expansion while one is outstanding does nothing.
    void ExpandAllDualDialogues();
    // Every expanded dual dialogue made again; lowers only the suspension the expansion raised.
    void CollapseAllDualDialogues();
    bool IsDualDialogueExpansionOutstanding() const { return mDDExpansion.outstanding; }
    const std::vector<SVDualDialogueObject>& GetExpandedDualDialogues() const { return mDDExpansion.objects; }
    // The expanded dual dialogues a file recorded (the legacy reader collapses them at once).
    void SetExpandedDualDialogues(std::vector<SVDualDialogueObject> objects);

    // ---- locked pages, revisions, page labels ----

    // The locked pages of the root text: those of the text this one is a second view of, else
    // its own.
    SVLockedPageMgr& GetLockedPageMgr() const;
    bool HasLockedPages() const;
    SVRevisionMgr& GetRevisionMgr() const { return *mRevisionMgr; }
    // The text this one is a second view of (null for the root text).
    SVSPText* GetLinkedUnder() const { return mLinkedUnder; }
    void SetLinkedUnder(SVSPText* root) { mLinkedUnder = root; }

    int GetRevisionLevelInRange(const SVGenericRange<int>& range) const override;
    int GetRevisionID(int listIndex) const override;
    int GetRevisionIndexOfID(int id) const override;

    // ---- tracked changes and revision marks (model/scripttext/tracking) ----

    // Accepts (rejects) every tracked change of the range under the "AcceptTrackedChanges"
    // ("RejectTrackedChanges") token, which carries the range: the columns of the dual dialogues
    // first, then the text (only runs that carry a deletion, or an addition, number), then the
    // texts of the alternates of the lines the range touches (every alternate for the whole
    // text), each in an undo step of its own text. All of it is one undo step of this text (1106,
    // 1107), or part of the step being recorded when there is one. Answers the range left; the
    // range itself when the token is refused.
    SVGenericRange<int> AcceptTrackedChanges(const SVRangeSpec& range);
    SVGenericRange<int> RejectTrackedChanges(const SVRangeSpec& range);
    // Accepts (rejects) the one tracked change of the range as one undo step (1104, 1105) under
    // the "AcceptTrackedChange" ("RejectTrackedChange") token. The column range addresses a
    // change inside the dual dialogue of a two-character range, counted through the left column
    // and on through the right one; the one-range forms send it unresolved.
    void AcceptTrackedChange(const SVGenericRange<int>& range);
    void AcceptTrackedChange(const SVGenericRange<int>& range, const SVGenericRange<int>& columnRange);
    void RejectTrackedChange(const SVGenericRange<int>& range);
    void RejectTrackedChange(const SVGenericRange<int>& range, const SVGenericRange<int>& columnRange);
    // Accepts (rejects) every change in both columns of each dual dialogue of the range, last
    // first; one whose columns end empty goes with the paragraph mark before it (when there is
    // one). Answers the range without what was removed before each of its ends.
    SVGenericRange<int> ResolveChangesInDualDialog(bool accept, const SVRangeSpec& range);
    // The range is one dual dialogue both of whose columns lie wholly inside one tracked change
    // each; the style (when given) receives the left column's change.
    bool IsEntirelyTrackedDD(const SVGenericRange<int>& range, style_info* style) const;
    // Marks the columns of the dual dialogues of the range deleted by the writer (a dual dialogue
    // left with empty columns goes), then the rest of the range; answers the characters removed.
    int TrackDeleteText(const SVGenericRange<int>& range, short writer, int direction) override;
    // Hands the deletion to the command delegate.
    void DidTrackDelete(const SVGenericRange<int>& range, int caret, const std::string& writerName) override;
    // Under the "TrackChangesStateChanged" token; switching tracking off resolves the pending
    // changes of the whole script (dual dialogues and alternates included).
    void SetTrackChangesState(unsigned char state, bool acceptPending) override;
    // Accepts (rejects) every tracked change of the texts of the alternates, each in an undo
    // step of its own text (1106, 1107; a text without undo manager is given one); the script's
    // step being recorded is told each alternate first, so that its undo puts it back.
    void ResolveAlternatesTrackedChanges(bool accept, const std::vector<std::int32_t>& ids);
    // The alternates of the lines the range touches; every alternate for the whole text.
    std::vector<std::int32_t> GetAlternatesOfRange(const SVGenericRange<int>& range) const;

    // The highest revision ID of the range (dual-dialogue columns included) into out; true when
    // one ID covers all of it.
    bool GetRevision(int& out, const SVRangeSpec& range) const;
    // Marks the range with the revision as one undoable format change; nothing when it already
    // carries exactly that revision.
    void SetRevision(int revision, const SVRangeSpec& range);
    // Clears the revision marks that name no revision set of the script.
    void RemoveUnknownRevisions();
    // Whether any text carries the ID of the revision set at the index.
    bool IsRevisionUsed(int index) const;
    // Whether the page holds text of the active revision set or a later one.
    bool IsPageRevised(int pageIndex) const;
    // Set (never cleared) on the text that shows the result of a comparison.
    bool GetComparison() const { return mComparison; }
    void SetComparison() { mComparison = true; }
    // The revision drawing's caches: the current revision ID, the remembered request (a new value
    // drops the cached ID) and the cached ID (-1 when it must be looked up again).
    std::int32_t GetCurrentRevisionID() const { return mRevisionCaches[0]; }
    void SetCurrentRevisionID(std::int32_t id) { mRevisionCaches[0] = id; }
    void SetRevisionRequest(std::int32_t request);
    std::int32_t GetRevisionRequest() const { return mRevisionCaches[1]; }
    // The cached ID while it names a revision set, else the ID given when it names one, else -1;
    // cached.
    std::int32_t LookUpRevisionID(std::int32_t id);
    std::int32_t GetCachedRevisionID() const { return mRevisionCaches[2]; }
    // The run drawing's speaker: the name found above a drawn run, case-folded, with the offsets
    // that share it (from the cue to the end of the paragraph that asked), kept for the document
    // revision it was found in, since every run of a speech asks for it again.
    struct DrawnSpeaker {
        std::uint64_t revision = 0;
        const void* elements = nullptr;
        SVGenericRange<int> block{0, 0, false};
        std::string folded;
        std::size_t length = 0;
    };
    DrawnSpeaker& GetDrawnSpeaker() const { return mDrawnSpeaker; }

    // With locked pages, the index of the page carrying exactly the label (-1 when none
    // does). Otherwise the label must be a number, read whole: the number less the page-number
    // offset less one, at least 0; -1 for a label with text after its number, a label that is no
    // number, or an index not below the page count.
    int GetPageIndex(const std::string& label) const;
    // With locked pages, whether the page's label has text after its number ("12A").
    bool IsInsertedPage(int pageIndex) const;

    // ---- keys and typing (SVSPTextKeys.cpp, SVSPTextTyping.cpp) ----

    // Cuewise's first look, the "CharTyped" token (a refused key is dropped), the base's typing
    // with the key handlers below, and Cuewise's second look. A key event that is an
    // SVTextKeyEvent brings the identity of the writer it is replayed for.
    bool CharTyped(const SVKeyEvent& event);
    // Before a typed word-ending character: the installed autocorrect hook's correction of the
    // word before the caret replaces it in one undo step, marked with the word as typed (its
    // autocorrect typo), and what follows is typed without the mark. A word that still carries
    // its own typo mark was put back by the writer and stays. Nothing happens in a read-only
    // text, over a selection or while the "Autocorrect" preference is off.
    void AutocorrectWordBeforeCaret();
    // Keys from the views arrive here and go to CharTyped.
    bool HandleKeyEvent(const SVKeyEvent& event) override;
    // Types the string at the selection as one edit, under the "TypeText" token; nothing in a
    // read-only text.
    virtual void TypeText(const std::string& text, bool flag);
    using SVMultiPageText::TypeText;
    // Inserts the text over the range without a token.
    void InsertText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret);
    // The key chain before the base types a key: element shortcuts, macro keys, Enter, Delete,
    // punctuation, Say Page Number, then the alias matcher. A read-only text takes every key.
    bool HandleKeyDown(const SVKeyEvent& event) override;
    // Saves the paragraph format typing over the selection would lose, then trims the selection.
    void WillTypeOverSelection(const SVKeyEvent& event) override;
    // Puts a saved paragraph format back, and the element a paragraph had before Delete joined
    // another to it.
    void AfterCharTyped(const SVKeyEvent& event) override;
    bool HandleElementShortcutKey(const SVTextKeyEvent& event);
    bool HandleMacroShortcutKey(const SVTextKeyEvent& event);
    bool DoCharTypedEnterKey(const SVTextKeyEvent& event);
    bool HandleDeleteKey(const SVTextKeyEvent& event);
    bool HandleDeleteKeyLogic(const SVTextKeyEvent& event);
    // Delete at a paragraph's start (or forward delete at its end) would join paragraphs of
    // different style sheets.
    bool WouldMergeDifferentElements(const SVKey& key) const;
    bool HandlePunctuationKey(const SVTextKeyEvent& event);
    // Ctrl+Shift with the key that types "?" (or a typed inverted question mark) posts
    // "Say Page Number".
    bool HandleSayPageNumberKey(const SVTextKeyEvent& event);
    bool HandleMacroTyping(const SVTextKeyEvent& event);
    // The element that follows on Enter: the element's "ReturnKey" element; Action after a
    // General paragraph that holds a dual dialogue; null when none.
    SVElement* GetTransitionElement(const SVElement* element) const;
    // A paragraph break with the successor applied, or a line break when there is none.
    void ApplyTransitionElement(const SVElement* element);
    // Tab at the script text: at the end of a paragraph (or before a parenthetical's closing
    // ")") a new paragraph with the element's Tab successor, in an empty paragraph the
    // successor in place, elsewhere nothing. Answers true (the key is used).
    bool ApplyTabTransition(bool shiftDown);
    // The caret's paragraph is empty, or a Parenthetical holding "()" or "(".
    bool IsEmptyParagraph() const;
    int InsertEmptyParagraphAtSelection(const SVPositionSpec& position, SVGalleyScrapText* scrap);
    bool ContinueSpeechAt(int position);
    void ApplyCharacterCue(const SVElement& character, const std::string& name, int position);
    // "int", "ext" or "i/e" typed in an Action or outline paragraph becomes a Scene Heading.
    bool CheckSceneIntro(int type);
    // A transition such as "CUT TO" typed with the character becomes a Transition.
    bool CheckTransition(int type, const std::string& character);
    // The prefix of a list item at the start of the line ("- ", "* ", a bullet, "..."); empty
    // when the line has none.
    std::u16string MatchListPrefix(const SVGenericRange<int>& line) const;
    bool IsCuewiseEnabled(int classType);
    void CuewiseElementChanged();
    // The selection typing replaces, trimmed by SVSelectionAdjuster.
    void AdjustSelection();
    bool IsSelectionActive() const;
    // Restore (answer 222) or open (111) an omitted scene at the position, or cancel.
    void PromptUnomitScene(int position);
    // What restoring and opening an omitted scene do; the omitted-scene object installs them.
    struct OmittedSceneActions {
        std::function<void(int position)> restore;
        std::function<void(int position)> open;
    };
    void SetOmittedSceneActions(OmittedSceneActions actions) { mOmittedSceneActions = std::move(actions); }
    const OmittedSceneActions& GetOmittedSceneActions() const { return mOmittedSceneActions; }
    // Opens the omitted scene at the offset for editing, while an omitted scene is still there.
    void EditOmittedScene(int position);

    // How the text's index cards and scene view show it, saved with the window layout: the cards
    // in a row, the parts of a scene the scene view shows, and the cards' font.
    struct CardSettings {
        std::int32_t cardsAcross = 2;
        bool showSceneTitle = true;
        bool showSummary = true;
        bool showAction = true;
        SVFontSpec font = [] {
            SVFontSpec spec = SVFontSpec::DefaultGuiFont();
            spec.SetName(SVFontSpec::kScriptFontName);
            spec.SetSize(9);
            return spec;
        }();
    };
    CardSettings& GetCardSettings() { return mCardSettings; }
    const CardSettings& GetCardSettings() const { return mCardSettings; }

    // The element the page layout names for the automatic cast list ("Cast List" until a file
    // names another).
    const std::string& GetAutoCastListElement() const { return mAutoCastListElement; }
    void SetAutoCastListElement(std::string name) { mAutoCastListElement = std::move(name); }

    // ---- text macros (SVSPTextMacros.cpp) ----

    const std::vector<SVMacroObject>& GetMacros() const override { return mMacros; }
    // Takes the macros and rebuilds the alias matcher's tables.
    void SetMacros(std::vector<SVMacroObject> macros);
    // Types the macro at the selection as one undo step; the typed word is the alias it replaces
    // (empty for a shortcut key or the prompt). Nothing in a read-only text.
    void RunMacro(const SVMacroObject& macro, const std::string& typedWord);
    bool IsMacroPromptPending() const { return mMacroPrompt != nullptr; }
    // The waiting macro replaces its entry; false when none waits.
    bool RunPendingMacro();
    int GetMacroSelectionStart() const override;
    int GetMacroTextSize() const override;
    char16_t GetMacroCharacterAt(int offset) const override;
    std::string GetMacroElementName() const override;
    bool HasPendingMacroOffer() const override { return IsMacroPromptPending(); }
    void WithdrawMacroOffer() override;
    void OfferMacro(const SVMacroObject& macro, const SVGenericRange<int>& entry) override;
    void ExecuteMacro(const SVMacroObject& macro, const SVGenericRange<int>& range,
                      const std::string& typedWord) override;

    // ---- attribute setters and colours (SVSPTextAttributes.cpp) ----

    // Each setter passes its edit token first; a refused token changes nothing.
    void SetSVText(const std::u16string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) override;
    void SetShowInvisibles(bool on) override;
    void SetSmartQuotes(bool on) override;
    void SetInvisiblesColor(const SVColor& color) override;
    // The colour becomes the Day Mode page colour (and 97.5 % of it the state box's) even when the
    // token is refused; the engine gets the page colour of the current theme.
    void SetBackgroundColor(const SVColor& color) override;
    // The colour becomes the Day Mode text colour; the engine gets the current theme's.
    void SetForegroundColor(const SVColor& color);
    void SetTextColor(const SVColor& color) override;
    using SVMultiPageText::SetFontDesc;
    // With the revision flag in revision mode the changed text joins the active revision set (the
    // token carries the format as asked); the format also reaches the columns of dual dialogues.
    void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision) override;
    void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) override;
    // A file read into the empty script text builds it at its end: its format steps still see
    // every change there (appended text takes the typing format at the caret that follows it,
    // and a paragraph's element goes in through SetParagraphDesc), and no edit token has anything
    // to guard in a text nobody has seen yet.
    bool CanAppendAtEnd() const override { return CanBuildAtEnd(); }
    void SetStyleSheetID(const SVStyleSheetID& id, const SVRangeSpec& range) override;
    // The full font of the element at the range start (the default element when none) over the
    // range; false when the element names no font or nothing changed.
    bool ApplyElementFont(const SVRangeSpec& range, bool undoable);
    void SetDualDailogueFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision);
    // Re-measures the dual dialogue at the offset after its columns (those the column source
    // handed out) changed, writes its record back and gives the engine its new bounds; the
    // dual-dialogue object installs it (none: the object keeps its record and size).
    using DualDialogueRefit = std::function<void(SVSPText& text, int offset)>;
    static void SetDualDialogueRefit(DualDialogueRefit refit);
    // Writes the columns the column source handed out for the dual dialogue at the offset back
    // through the refit (measured again, record and bounds); nothing without one.
    void RefitDualDialogueColumns(int offset);
    // Gives the engine the object's size as its bounds at the offset, so the lines around it are
    // laid out again.
    void UpdateEmbedBounds(SVEmbeddedRef& object, int offset);

    // The page, text and band colours follow the colour themes; pages take their revision tint.
    SVColor GetBackgroundColor() const override;
    SVColor GetDefaultBackgroundColor() const override;
    SVColor GetForegroundColor() const;
    SVColor GetDefaultForegroundColor() const;
    SVColor GetTextColor() const override;
    SVColor GetDefaultTextColor() const override;
    SVColor GetThemeBackgroundColor() const;
    SVColor GetBorderStrokeColor() const;
    // The page colour of the set of the highest revision on the page when page colours are shown,
    // else the background colour.
    SVColor GetRevisionPageColor(int pageIndex) const;
    // White when page colours are shown, else the theme's band colour.
    SVColor GetUnrevisedPageColor(int pageIndex) const;
    // As GetRevisionPageColor, starting from white in revision mode.
    SVColor GetRevisionModePageColor(int pageIndex) const;
    // The ID of the set of the highest revision on the page; -1 when none.
    int GetPageRevisionID(int pageIndex) const;
    SVColor GetDeskColor() const override;
    SVColor GetPageBorderColor() const override;
    SVColor GetPageBandColor(int pageIndex) const override;
    SVColor GetPageBandFallbackColor(int pageIndex) const override;
    SVColor GetPrintPageColor(int pageIndex) const override;
    bool HasRevisionPageColors() const override;

    // ---- display ----

    bool GetNeedsRedisplay() const { return mNeedsRedisplay; }
    void SetNeedsRedisplay(bool needs) { mNeedsRedisplay = needs; }
    const SVElement* GetElementBeforeDeletion() const { return mElementBeforeDeletion; }
    void SetElementBeforeDeletion(const SVElement* element) { mElementBeforeDeletion = element; }

    // "Selection Changed" announces the selection; "Script Changed" sets the script-changed
    // flag, redraws the page area and rebuilds the structure runs; "Theme changed" applies the
    // theme's colours again.
    void Notify(const SVNotification& notification) override;
    bool GetScriptChanged() const { return mScriptChanged; }
    void SetScriptChanged(bool changed) { mScriptChanged = changed; }
    // Asks the text's view to redraw the rectangle (view coordinates), inside the
    // drawing-preparation guard while the text is locked for drawing.
    void InvalidateRect(const SVGenericRect<int>& rect);
    // After a typed character inside a Character cue: the view repaints the Parenthetical and
    // Dialogue paragraphs that follow the cue, as they are laid out (nothing is laid out again).
    void RedrawSpeechBlock();

    // ---- structure lines, paragraph colours, view modes, hidden outline (scripttext/display/) ----

    // The element range of each paragraph (the paragraph and those it governs), by its start.
    using StructureRuns = std::map<int, SVGenericRange<int>>;
    bool GetShowStructureLines() const { return mShowStructureLines; }
    void SetShowStructureLines(bool show) { mShowStructureLines = show; }
    const StructureRuns& GetStructureRuns() const { return mStructureRuns; }
    // Rebuilds the structure runs in one pass over the paragraphs, once the script has loaded and
    // while the lines are shown; otherwise the runs are left as they are.
    void CalculateStructureRuns();
    // The bars beside the blocks that meet the visible range, for pages up to lastPage, in the
    // coordinates of rect (the rectangle of page lastPage as the page drawing gets it).
    void DrawStructureLines(SVGraphics& graphics, int lastPage, const SVGenericRect<int>& rect) const;
    // The colour of the lines of uncoloured blocks: the theme's page colour 10% darker on a light
    // page, 10% lighter on a dark one, each channel kept within range.
    SVColor GetStructureLineColor() const;
    // The rectangle of a range from its first line to its last (page coordinates).
    SVGenericRect<int> GetRangeRect(const SVGenericRange<int>& range) const;
    // Colours the runs of the paragraphs of outline level 2 or more in the range (widened to whole
    // paragraphs) as one undo step of action 1020; no step when no such paragraph is there.
    void SetColorForParagraphsInRange(const SVColor& color, const SVRangeSpec& range);
    static constexpr int kParagraphColorUndoAction = 1020;
    // Page and normal view set the page gap (14 points) first; speed view lays the text out again
    // in its page area first. Each keeps the visible text in view across a speed-view change.
    void SetPageView() override;
    void SetNormalView() override;
    void SetSpeedView() override;
    // The element styles hold their right indents against the width of the page area: after a
    // view or paper change they are defined again on the new page, and the text laid out once.
    void PageSizeChanged() override;
    // Runs a view change in one change batch. Where it may go into or out of speed view
    // (speedMayChange), the text visible before is scrolled back into view after such a change.
    void RunViewChange(const std::function<void()>& change, bool speedMayChange);
    // Hit-tests and handles a click (count clicks) on what the text draws beside its paragraphs:
    // the script-note markers first, then the adornments of the paragraph runs. Answers whether a
    // control took the click.
    bool IsPointInDrawnControl(const SVGenericPoint<int>& point, int clickCount);
    // Shows or hides the outline paragraphs under the "Hide Outline in Script" token, restyling
    // every paragraph with the hidden style bit: outline paragraphs get it, other paragraphs lose
    // it unless an outline paragraph linked to an item with a "PageGoal" of 9999 or more came
    // before them. Pagination tracking pauses around a change of state.
    void SetShouldDisplayHiddenText(SVGalleyHiddenText show);
    static constexpr std::uint64_t kHiddenStyleBit = 1024;
    static constexpr double kHideFollowingPageGoal = 9999;

    // ---- page decorations (scripttext/display/) ----

    // After a page's text: the continuation marks in the margin bands (outside speed view), the
    // lock mark of a locked page (not in output), the header and footer, the structure lines and
    // the command delegate's overlay. The page rectangle is the page's as the page drawing gets it.
    void DrawPageDecorations(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& pageRect);
    void DrawHeaderAndFooter(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& pageRect) override;
    // Copies the switches, texts and the font into the script's MORE/CONT'D settings.
    void SetMoreContinued(const SVMoreContinued& settings);
    // The font of a mark: the MORE/CONT'D font, for a speaker (cleaned name, empty for scene marks)
    // with the highlight's background when it is on, else the cue's colours and style; in a pass
    // that draws no colour, black.
    SVFontSpec GetMarkFont(const std::string& speaker) const;
    // The same in the colour mode given: whether the pass draws colour (not an output pass, or
    // one that prints coloured text).
    SVFontSpec GetMarkFont(const std::string& speaker, bool colourMode) const;
    // The start of the Scene Heading paragraph at or before the offset; -1 when none.
    int FindSceneStartAt(int offset) const;
    // Whether the page is drawn for print or PDF output.
    bool IsOutputPass() const;

    // The named colours that scene and paragraph colours are matched against.
    std::vector<SVNamedColor>& GetNamedColors() { return mNamedColors; }
    // The script's character highlighting (its list is replaced whole, never merged).
    const SVCharacterHighlightList& GetCharacterHighlightList() const { return mCharacterHighlights; }
    SVCharacterHighlightList& GetCharacterHighlightList() { return mCharacterHighlights; }
    void SetCharacterHighlightList(const SVCharacterHighlightList& list) { mCharacterHighlights = list; }

    // ---- paragraph runs ----

    SVSPParagraphDataMgr* GetScriptParagraphDataMgr() const { return mParagraphDataMgr.get(); }
    SVSceneNumberMgr& GetSceneNumberMgr() { return mSceneNumberMgr; }
    // The shared pointer its script holds, kept weakly for the links of the runs.
    void SetSelf(const std::shared_ptr<SVSPText>& self) { mSelf = self; }
    std::weak_ptr<SVSPParagraphDataOwner> GetWeakOwner() const { return mSelf; }

    // ---- SVSPParagraphDataOwner ----
    bool HasScript() const override { return mOwner != nullptr; }
    SVListItem* FindListItem(const SVUUID& id) const override;
    // Queues the list item for the next script-to-list-item sync through the syncer's entry
    // point; nothing without one, or while a suspension is on.
    void ScheduleListItemSync(const SVUUID& id) override
    {
        if (mListItemSync && mListItemSyncSuspensions == 0)
            mListItemSync(id);
    }
    // The entry point of a script-to-list-item syncer (none until one is set: the outline updates
    // then walk nothing).
    void SetListItemSync(std::function<void(const SVUUID&)> schedule) { mListItemSync = std::move(schedule); }
    bool HasListItemSync() const { return static_cast<bool>(mListItemSync); }
    // The notes anchored in the range whose paragraph run is missing or has lost its state
    // flag are deleted (with undo); nothing without note managers.
    void DeleteScriptNotesInRange(const SVGenericRange<int>& range) override;
    void DeleteOrphanScriptNotes(const SVRangeSpec& range);
    void RemoveAlt(int id) override { mAltManager.RemoveAlt(id); }
    // ---- SVScriptScrapHost (SVSPTextScrapHost.cpp) ----
    // Every scrap of the script text is a script scrap; one made for a scrap just read takes
    // that scrap's format number.
    std::unique_ptr<SVGalleyScrapText> CreateScrap(const SVGalleyScrapText* read = nullptr) const override;

    // Deletes the range as a cut under the "DeleteText" token: only when it is granted, the
    // notes and the alternates of the paragraphs wholly inside the same range are cleared first.
    // Answers the number of characters deleted (0 when refused).
    int CutText(const SVRangeSpec& range);

    // ---- images (SVSPTextImages.cpp) ----
    // Replaces the range with the image under the "InsertImage" token; the object's range, or
    // one with start 0x7fffffff when the token is refused.
    SVGenericRange<int> InsertEmbeddedImage(const SVEmbeddedImage& image, const SVRangeSpec& range);
    // A dropped image goes in through InsertEmbeddedImage.
    int InsertDroppedImage(const SVEmbeddedImage& image, int offset) override;
    SVGalleyText& GetScrapHostText() override { return *this; }
    bool HasScrapHostScript() const override { return mOwner != nullptr; }
    const SVElementList* GetScrapHostElements() const override;
    const SVElement* GetScrapHostElementAt(int position) const override;
    int FindScrapHostSpeaker(std::string& name, int position, bool& crossed) const override;
    // Finds the speaker of the paragraph at the position (its own text when it is a cue, else
    // the cue walking back from just before it) and inserts a Character paragraph with that name
    // at position + 1; false when no speaker is found.
    bool InsertContinuedCharacter(int position) override;
    // Inserts the text at the position and gives its paragraph the element.
    void InsertElementParagraph(const SVElement& element, const std::string& text, int position) override;
    void SetListItemSyncSuspended(bool suspended) override;

    // The texts of the alternates of the script's dialogue lines.
    SVAltManager& GetAltManager() { return mAltManager; }
    const SVAltManager& GetAltManager() const { return mAltManager; }
    // The six Cuewise lists of the script and the two separators of its scene headings.
    SVCuewiseLists& GetCuewiseLists() { return mCuewiseLists; }
    const SVCuewiseLists& GetCuewiseLists() const { return mCuewiseLists; }
    const SVElement* GetParagraphElement(int offset) const override;
    int GetCastListSortOption() const override;
    // The outline text is shown with the outline display of the text; nothing is hidden here.
    void DisplayHiddenText() override {}
    int GetSceneNumberScheme() const override { return mSceneNumberMgr.GetNumberScheme(); }
    std::unique_ptr<SVSPLinkObserver> MakeLinkObserver(SVSPParagraphRun& run, const SVUUID& itemID) override;

    // ---- SVPageBreakClient (the screenplay page-break rules) ----
    const SVElementList& GetPageBreakElements() const override { return GetElementList(); }
    SVLockedPageMgr* GetPageBreakLocks() const override { return HasLockedPages() ? &GetLockedPageMgr() : nullptr; }

    // ---- stream data (model/scripttext/streamdata) ----
    // The script-level data written and read with the text (made on first use).
    SVSPTextData& GetTextData() const;
    // The multi-page text's stream form; a read or write that fails still ends the update
    // bracket its hooks opened.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResolvePendingChanges(bool accept) override;
    // The stream hooks: the text's update bracket around reading and writing; before writing, the
    // open omitted-scene viewer stores what it shows; after the engine's data, the text's stream
    // data as one block and then the script's own block (its scene list rebuilt first when
    // writing); after reading, the automatic cast-list settings go to the script.
    void WillWrite(SVOStream& stream) const override;
    void DidWrite(SVOStream& stream) const override;
    void WriteExtraData(SVOStream& stream) const override;
    void WillRead(SVIStream& stream) override;
    void DidRead(SVIStream& stream) override;
    void ReadExtraData(SVIStream& stream) override;

private:
    const SVSPTextUndoMakers& UndoMakers() const { return mSharedUndoMakers ? *mSharedUndoMakers : mUndoMakers; }
    // The token-free work of AcceptTrackedChanges and RejectTrackedChanges.
    SVGenericRange<int> ResolveTrackedChangesInRange(bool accept, const SVGenericRange<int>& range);
    void ResolveChangeWithColumnRange(bool accept, const SVGenericRange<int>& range,
                                      const SVGenericRange<int>& columnRange);
    // The offsets of the dual dialogues wholly inside the range, in text order (none without a
    // column source).
    std::vector<int> DualDialoguesInRange(const SVGenericRange<int>& range) const;
    // The left and right column of the dual dialogue at the offset; empty when there is none.
    std::vector<SVGalleyText*> DualDialogueColumnsAt(int offset);
    // The step being recorded keeps the dual dialogue at the offset as it is; then the object
    // takes its changed columns and is measured again.
    void WriteBackDualDialogue(int offset);
    // Walks the dual dialogues of the range last first, so that removing one leaves the offsets
    // before it as they are: runs the step on each column (left, then right), writes back a dual
    // dialogue whose columns still hold text and hands the offset of an emptied one to `emptied`.
    void ChangeDualDialogueColumnsBackward(const SVGenericRange<int>& range,
                                           const std::function<void(SVGalleyText& column)>& step,
                                           const std::function<void(int offset)>& emptied);
    // Visits the columns of every dual dialogue of the range (left, then right), read only.
    void VisitDualDialogueColumnsOfRange(const SVGenericRange<int>& range,
                                         const std::function<void(SVGalleyText& column)>& visitor) const;
    // The one-change steps inside the token and undo step.
    void AcceptOneChange(const SVGenericRange<int>& range);
    void RejectOneChange(const SVGenericRange<int>& range);

    // The line adjuster of the engine's hook table: the script text's own one (with the space
    // before a dual dialogue in edit) when that range starts a page, else the standard one.
    void ReinstallLineAdjuster();
    struct MacroPrompt {
        SVMacroObject macro;
        SVGenericRange<int> entry;
    };
    struct TypingFormat {
        SVParagraphDesc format;
        SVStyleSheetID styleSheet;
    };
    // Every paragraph begun inside the text inserted since the last notice, which carries the
    // identity of the paragraph it was split from, gets one of its own; that paragraph keeps its
    // identity (the one holding its first character). Undo and redo put identities back as they
    // were, and are left alone.
    void GiveInsertedParagraphsIdentities();
    void NoteInsertionForIdentities(int offset, int amount);
    int FindHiddenRunEnd(int caret) const;
    // Where whole paragraphs of the scrap go at the position (splitting the paragraph there when
    // needed; breakLeftOut: the scrap's trailing break was already taken off for an empty
    // paragraph there); answers the insertion offset.
    int PlaceParagraphs(SVGalleyScrapText& scrap, int position, bool breakLeftOut);
    // The element-map pass and the same-source pass of the post-paste step.
    void MapPastedElements(SVGalleyScrapText& scrap, int position, int length);
    void KeepPastedElements(SVGalleyScrapText& scrap, int position, int length);
    void ContinueListPrefix(const std::u16string& prefix, const SVGenericRange<int>& line,
                            const SVGenericRange<int>& paragraph);
    void FinishEnter();
    // Replaces the selection by the text and puts the caret after it.
    void ReplaceSelection(const std::u16string& text);
    short DeletingWriter(const SVTextKeyEvent& event) const;
    bool HandleDeleteInEmptyText(const SVTextKeyEvent& event);
    void RestoreTypingFormat();
    // Sets the role in the Day Mode theme (no colour: the built-in one); answers what was set.
    void DrawContinuationMarks(SVGraphics& graphics, int page, const SVGenericRect<int>& pageRect);
    void DrawLockMark(SVGraphics& graphics, const SVGenericPoint<int>& at) const;
    SVColor SetDayModeColor(const std::string& role, const SVColor& color);
    SVColor ThemeColor(const std::string& role) const;
    SVColor DayModeColor(const std::string& role) const;
    SVColor PageColorOfRevision(int pageIndex, SVColor color) const;
    // Whether the characters at the two offsets carry different revision marks.
    bool RevisionMarksDiffer(int a, int b) const;
    bool HoldsAlternates(int offset) const;
    int ReassignParagraphs(const SVElement& removed, const SVElement& replacement, int& refused);

    LinkScopeDrawer mLinkScopeDrawer;
    std::array<bool, 3> mOutputFlags{false, false, false};
    SVSPTextOwner* mOwner;
    std::int32_t mPendingHeaderPage = -1;
    std::int32_t mPendingFooterPage = -1;
    std::int32_t mFirstBreakOffset = -1;
    // The text inserted since the last text change notice, whose new paragraphs are given
    // identities of their own when the notice comes (start -1: none).
    SVGenericRange<int> mInsertedSinceNotice{-1, -1, false};
    DualDialogueInEdit mDDInEdit;
    // The heights of the dual dialogues made while the script was read, by record key, column
    // width and parenthetical style (a few words each, kept with the text).
    std::map<std::tuple<std::uint64_t, int, std::int32_t>, int> mReadObjectHeights;
    bool mInPrintPreview = false;
    // The tracked marks of an expanded dual dialogue's two characters.
    struct DualDialogueMarks {
        std::int32_t added = 0;
        std::int32_t addedAt = 0;
        std::int32_t deleted = 0;
        std::int32_t deletedAt = 0;
    };
    // What a dual dialogue's own characters held while it is open for editing: its paragraph's
    // format and the tracked marks of its two characters, which the close gives back to the
    // object it makes (it makes it with tracking suspended, so unmarked).
    struct DualDialogueOwnFormat {
        SVParagraphDesc paragraph;
        DualDialogueMarks marks;
    };
    // By the identifier of the first expanded paragraph.
    std::unordered_map<SVUUID, DualDialogueOwnFormat, SVUUIDHash> mDDOwnFormats;
    DualDialogueMarks GetDualDialogueMarks(int offset) const;
    // Gives the object at the offset the marks again; outside an undo step nothing is recorded.
    void PutBackDualDialogueMarks(int offset, const DualDialogueMarks& marks);
    // The stored form of a dual dialogue the expansion took apart, which the collapse gives back
    // when nothing changed the paragraphs it became (SVSPTextDualDialogueAll.cpp).
    struct DualDialogueKept {
        std::vector<unsigned char> bytes; // the record's data block
        std::uint64_t key = 0;            // the measure cache's key of those bytes
        std::int64_t version = 0;         // the record's version
        std::int64_t width = 0;
        std::int64_t height = 0;
        SVGenericRange<int> expanded;     // the paragraphs it became, in the expanded text
        std::string around;               // what else lay in them when the expansion ended
        bool settled = false;             // a collapse gave these very bytes back for that state
    };
    // An object read from a record's data block whose columns its expansion pasted without
    // changing them: the next expansion of the same bytes pastes them again instead of reading.
    struct DualDialogueRead {
        std::vector<unsigned char> bytes;
        std::shared_ptr<SVEmbeddedDualDialogue> object;
        std::array<std::uint64_t, 2> revisions{}; // its column texts' engine revisions then
    };
    struct DualDialogueExpansion {
        std::vector<SVDualDialogueObject> objects;
        // By the place of each object in objects: the collapse gives them back to the object it
        // makes, which a collapse with tracking suspended would make unmarked.
        std::vector<DualDialogueMarks> marks;
        // By the place of each object in objects; empty for an expansion under tracking.
        std::vector<DualDialogueKept> kept;
        std::uint64_t revision = 0; // the text's revision when the expansion ended
        std::string elements;       // the element list's stored form then
        // The stored forms the last collapse gave back unchanged, each with what lay in its
        // paragraphs when they were expanded; the text's revision and element list after it.
        std::unordered_multimap<std::uint64_t, std::string> settled;
        std::uint64_t settledRevision = 0;
        std::string settledElements;
        // The objects the last expansion read and left whole, by the measure cache's key of
        // their bytes (SVSPTextDualDialogueAll.cpp).
        std::unordered_multimap<std::uint64_t, DualDialogueRead> reads;
        bool outstanding = false;      // ExpandAllDualDialogues ran and its collapse has not
        bool suspendedTracker = false; // the expansion raised the tracker's suspension
    };
    // The private making of a dual dialogue: with a kept stored form that is given back.
    int InsertDualDialogue(const SVPositionSpec& position, bool quiet, short author, bool withUndo,
                           const DualDialogueKept* kept);
    // The object the last expansion read from these bytes and left whole, taken out of the
    // kept ones; null when there is none.
    std::shared_ptr<SVEmbeddedDualDialogue> TakeReadDualDialogue(std::uint64_t key, const std::vector<unsigned char>& bytes);
    // The element list's stored form.
    std::string DualDialogueElementsForm();
    // What besides the engine's text the collapse copies from the paragraphs in the range into
    // the columns (paragraph runs and their alternates, notes, smart, ignored and deletion ranges),
    // in one string.
    std::string DualDialogueSurroundings(const SVGenericRange<int>& range);
    DualDialogueExpansion mDDExpansion;
    std::deque<bool> mCloseAllowed{true};
    std::deque<bool> mRescan{true};
    const SVElement* mElementBeforeDeletion = nullptr;
    bool mNeedsRedisplay = true;
    std::shared_ptr<SVRevisionMgr> mRevisionMgr;
    // The revision manager's delegate, which the manager holds weakly.
    std::shared_ptr<SVSPRevisionMgrDelegate> mRevisionDelegate;
    std::unique_ptr<SVLockedPageMgr> mLockedPageMgr;
    SVSPText* mLinkedUnder = nullptr;
    SVSceneNumberMgr mSceneNumberMgr;
    std::set<std::string> mFindElements;
    std::shared_ptr<SVSPParagraphDataMgr> mParagraphDataMgr;
    std::weak_ptr<SVSPText> mSelf;
    std::unique_ptr<SVHeaderFooterTimeHandler> mHeaderFooterTimer;
    std::unique_ptr<SVSPTextCommandDelegate> mLocalCommandDelegate;
    SVSPTextCommandDelegate* mCommandDelegate = nullptr;
    std::unique_ptr<SVUndoMgrDelegate> mUndoMgrDelegate;
    std::shared_ptr<SVScriptNoteMgr> mScriptNoteMgr;
    SnapshotParts mSnapshotParts;
    // The text's own makers, unless it shares a table of them.
    SVSPTextUndoMakers mUndoMakers;
    std::shared_ptr<const SVSPTextUndoMakers> mSharedUndoMakers;
    std::shared_ptr<SVScriptNoteRunsMgr> mScriptNoteRunsMgr;
    SVSPTextNoteHooks* mNoteHooks = nullptr;
    // The revision drawing's current revision ID, remembered request and cached ID.
    std::array<std::int32_t, 3> mRevisionCaches{-1, -1, -1};
    mutable DrawnSpeaker mDrawnSpeaker;
    bool mComparison = false;
    // The undo managers given to alternates that had none.
    std::shared_ptr<SVAlternateUndoMgrs> mAlternateUndoMgrs;
    mutable std::int32_t mMoreContinuedLineHeight = -1;
    std::unique_ptr<PasteSnapshot> mPasteSnapshot;
    // Shared, so that the state's type stays out of this header.
    std::shared_ptr<SVSPPasteState> mPasteState;
    std::shared_ptr<SVGalleyTextDelegate> mTextDelegate;
    SVElementVisitors::ColumnSource mColumns;
    std::function<void()> mMouseUseCallback;
    std::function<void(const SVUUID&)> mListItemSync;
    int mListItemSyncSuspensions = 0;
    std::array<bool, 2> mDisplayStates{false, false};
    bool mAutoScrollMark = false;
    bool mRevisionRedrawPending = false;
    bool mApplyingEndElement = false;
    std::vector<SVNamedColor> mNamedColors;
    SVCharacterHighlightList mCharacterHighlights;
    StructureRuns mStructureRuns;
    bool mShowStructureLines = false;
    bool mScriptChanged = false;
    mutable std::unique_ptr<SVStreamObject> mTextData;
    // Whether a stream hook holds the update bracket open.
    mutable bool mStreamUpdateOpen = false;
    MacroElementRenamer mMacroElementRenamer;
    SVAltManager mAltManager;
    SVCuewiseLists mCuewiseLists;
    std::vector<SVMacroObject> mMacros;
    std::string mAutoCastListElement = "Cast List";
    std::unique_ptr<MacroPrompt> mMacroPrompt;
    std::unique_ptr<TypingFormat> mTypingFormat;
    OmittedSceneActions mOmittedSceneActions;
    CardSettings mCardSettings;
};
