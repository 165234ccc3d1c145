#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVIdentityObject.h"
#include "core/kernel/SVUUID.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/undo/SVUndoable.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVListMgr.h"
#include "model/elements/SVElementList.h"
#include "model/revisions/SVTrackChangeMarkups.h"
#include "model/scrap/SVSceneScrapHost.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVTableSettings.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/tags/SVTagScript.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SVBeatStatusChangedMessage;
class SVBeatSubToMessage;
class SVCharacterHighlightList;
class SVCharacterTraits;
class SVDocumentIgnoreWords;
class SVDeletionMgr;
class SVDisplayBoard;
class SVElement;
class SVXML;
class SVFilterSetManagerBase;
class SVItem;
class SVDisplayData;
class SVListItem;
class SVSPScrapText;
class SVMoreContinued;
class SVPeriodicActionInvoker;
class SVPositionSpec;
class SVRangeSpec;
class SVScriptNoteMgr;
class SVSceneCopyScrap;
class SVSPParagraphRun;
class SVSPText;
class SVTagManager;
class SVTextProcessor;
class SVAutoContinuedsPasses;
class SVUndoMgr;
class SVUndoMgrDelegate;

// The model of one script document: it owns the script text and what is kept beside it (the
// element list, the deletion manager, the MORE and CONT'D settings, the list manager with the
// boards, the tag manager and the character traits), observes its text and the document's
// opening and saving, and does its idle work from a periodic action twice a second that waits
// while the writer types. Main thread only; never copied.
class SVScript : public SVUndoable,
                 public SVObserver,
                 public SVSubject,
                 public SVIdentityObject,
                 public SVPeriodicAction,
                 public SVScriptInterface,
                 public SVSPTextOwner,
                 public SVSceneScrapHost,
                 public SVTagScript,
                 public SVBoardScript {
public:
    using PostLoadAction = std::function<void(SVScript&)>;
    using DeferredAction = std::function<void()>;
    using BoardMap = std::multimap<std::uint8_t, std::shared_ptr<SVDisplayBoard>>;
    using SceneVector = std::vector<SVScene>;

    // Without undo owner (temporary scripts) or with the document as undo owner; the script makes
    // its own text.
    explicit SVScript(SVUndoable* undoOwner = nullptr);
    // Adopts the text (a new one when null): the script shares it and becomes its owner.
    SVScript(std::shared_ptr<SVSPText> text, SVUndoable* undoOwner);
    // The script of a text that lives for one operation and belongs to no document (the nested
    // texts of a file being read or written): its own text, elements, deletions and tags, but no
    // boards, periodic action, text processors or observers, so that one costs little to make.
    struct WithoutDocument {};
    explicit SVScript(WithoutDocument);
    bool IsWithoutDocument() const override { return mWithoutDocument; }
    SVScript(const SVScript&) = delete;
    SVScript& operator=(const SVScript&) = delete;
    ~SVScript() override;

    // ---- SVUndoable ----
    SVUndoMgr* GetUndoMgr() const override;
    SVUndoable* GetUndoOwner() const { return mUndoOwner; }
    // The step of a script-level kind: the script's own undo table when it has a maker for the
    // kind that makes one, else the text's (SVSPText::CreateUndo), else a step that does nothing.
    std::unique_ptr<SVUndoObject> CreateUndoObject(int kind) override;
    using UndoMaker = std::function<std::unique_ptr<SVUndoObject>(SVScript& script, int kind)>;
    // Registers the maker of the kind's script-level step in the script's own table, replacing
    // the one there; an empty maker removes it. The script-undo family and the note steps
    // register as they join the script.
    void SetUndoMaker(int kind, UndoMaker maker);
    bool HasUndoMaker(int kind) const { return mUndoMakers.count(kind) != 0; }

    // ---- SVObserver, SVPeriodicAction ----
    void Notify(const SVNotification& notification) override;
    void TakeAction() override { DoPeriodicAction(); }
    void DoPeriodicAction();
    bool IsActionPending() const override;

    // ---- SVScriptInterface ----
    SVSubject* GetScriptSubject() override { return this; }
    SVSubject* GetScriptTextSubject() override;
    bool IsSceneListStale() const override { return mSceneListStale; }
    bool IsUpdatePending() const override { return mNavigatorRefreshPending; }

    // ---- SVSceneScrapHost (SVScriptSceneScrapHost.cpp) ----
    SVGalleyText* GetSceneHostText() const override;
    int GetSceneHostSceneCount() const override { return GetSceneCount(); }
    SVGenericRange<int> GetSceneHostSceneRange(int index) const override;
    std::string GetSceneHostHeadingText(int index) const override;
    SVSPParagraphRun* GetSceneHostProperties(int index) const override;
    void ApplySceneHostHeading(int position) override;

    // ---- SVSPTextOwner ----
    SVSubject* GetOwnerSubject() override { return this; }
    SVUndoable* GetOwnerUndoable() override { return this; }
    SVElementList& GetElementList() override { return mElementList; }
    SVMoreContinued* GetMoreContinued() override { return mMoreContinued.get(); }
    SVDeletionMgr* GetDeletionMgr() override { return mDeletionMgr.get(); }
    void ApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                      bool keepSceneNumbers, bool onlyIfChanged) override;
    SVListItem* FindBoardListItem(const SVUUID& id) const override { return FindListItem(id).get(); }
    int GetCastListSortOption() const override { return mCastListSortOption; }
    void SetCastListSortOption(int option) { mCastListSortOption = option; }
    // Empties the scene title, summary and cast list of the paragraph run at the offset.
    void ClearSceneProperties(int offset);
    bool IsLoadingDocument() const override { return mLoading; }
    void SceneHeadingReplaced(const SVGenericRange<int>& heading, const SVGenericRange<int>& previousHeading) override;
    // The cast list of a scene (its heading paragraph's run) joins another's: a name the target
    // lacks is added, not speaking; a name it has gets the two display texts one after the other.
    void MergeSceneCastLists(SVSPParagraphRun& target, const SVSPParagraphRun& source) const;
    // Follows an outline item for a paragraph linked to it (SVScriptUtils::FromListItemSyncObserver):
    // only when the item's "LinkedContent" text lives in a script and its "StyleID" is an element
    // of outline level 2 or more.
    std::unique_ptr<SVSPLinkObserver> MakeLinkObserver(SVSPParagraphRun& run, const SVUUID& itemID) override;
    std::unique_ptr<SVUndoObject> CreateScriptUndoObject(int kind, bool ownOnly) override;
    // The scene statistics (SVScriptSceneStatistics.cpp).
    void WriteScriptStreamBlock(SVOStream& stream) override { WriteSceneStatistics(stream); }
    void ReadScriptStreamBlock(SVIStream& stream) override { ReadSceneStatistics(stream); }
    // Hands over to SVCastListUtils (castlist/SVScriptCastListSettings.cpp).
    void ApplyAutoCastListSettings(bool generate, const std::string& castListElement) override;
    // The length texts (the text before the first scene, then every scene), "PAGE", and the page
    // number texts of the scenes, each list as one vector object. The caller rebuilds the scene
    // list first. Reading takes the same three values and drops them.
    void WriteSceneStatistics(SVOStream& stream) const;
    void ReadSceneStatistics(SVIStream& stream);
    SVGenericRange<int> RearrangeOutlinesAt(const std::list<SVUUID>& ids, int offset) override;
    std::vector<int> GetSceneOffsetsInRange(const SVGenericRange<int>& range) const override;
    SVTagManager* GetOwnerTagManager() const override { return mTagManager.get(); }
    void LinkNewOutlineItem(SVSPParagraphRun& run) override;

    // Moves the outline block of every listed list item (its linked paragraph and the paragraphs
    // of lower outline level after it) to the position, in list order, and answers the range the
    // moved blocks cover. Without a position the blocks go before the first linked paragraph whose
    // item has a higher page goal than the first item (to the end when none has, or when a moved
    // item has a goal of 9999 or more). Items that have no block and no paragraph in the text are
    // dropped in as new paragraphs; mirrors and unknown ids are skipped. The callback hears of
    // every cut range. No notification is delivered while it runs; "Script Changed" and
    // "Doc Modified" follow once. The unresolved range when nothing can be done.
    using CutRangeCallback = std::function<void(const SVGenericRange<int>&, bool)>;
    SVGenericRange<int> RearrangeOutlines(std::list<SVUUID> ids, std::unique_ptr<SVPositionSpec> position,
                                          CutRangeCallback callback);

    // ---- accessors ----
    SVSPText* GetText() const { return mText.get(); }
    std::shared_ptr<SVSPText> GetSharedText() const { return mText; }
    const SVElementList& GetElementList() const { return mElementList; }
    SVTagManager* GetTagManager() const { return mTagManager.get(); }
    SVCharacterTraits* GetCharacterTraits() const { return mCharacterTraits.get(); }
    SVListMgr& GetListMgr() { return Lists(); }
    // The script-note manager the text holds (null without one).
    std::shared_ptr<SVScriptNoteMgr> GetScriptNoteMgr() const;
    bool IsScriptLoaded() const override { return mLoaded; }
    // Widens the pending cast-list range to the edit (the range is consumed at idle).
    void TextWillShift(int offset, int amount) override;
    void SetScriptLoaded() { mLoaded = true; }
    bool IsLoading() const { return mLoading; }
    bool IsFreshBoardSet() const { return mFreshBoardSet; }
    void SetFreshBoardSet(bool fresh) { mFreshBoardSet = fresh; }
    const SVUUID& GetDefaultListID() const;
    void SetSceneListStale(bool stale) { mSceneListStale = stale; }
    // The range whose scene cast lists are refreshed next: {-1, -1} every scene, {-2, -2} none.
    SVGenericRange<int> GetPendingRange() const { return mPendingRange; }

    void PostDocModified();
    bool HasLockedPages() const;

    // ---- post-load and deferred actions ----
    // Stores the action under the name unless the name is taken or the action is empty.
    bool AddPostLoadAction(const std::string& name, PostLoadAction action);
    // Runs each stored action once, in name order, each taken out of the map before it runs.
    void RunPostLoadActions();
    // Queues the action for the periodic action once the script is loaded; an empty one is
    // refused (false).
    bool PostDeferredAction(DeferredAction action);
    // Takes the pending range, marks nothing pending and has the cast lists of its scenes built
    // again (every scene's for {-1, -1}).
    void RefreshPendingCastLists();

    // ---- settings kept with the document (settings/SVScriptSettings.cpp) ----
    // Takes a copy of the settings. When automatic CONT'Ds were on, they are taken out of the
    // script first if the CONT'D text changes or they are switched off; when they are on
    // afterwards, the document's spell checking is told to accept the CONT'D text.
    void SetMoreContinued(const SVMoreContinued& settings);
    // The automatic CONT'D processor takes every CONT'D it added out of the script.
    void ResetAutoContinueds();
    // The set of words the document's spell checking accepts; the spelling layer gives it to the
    // script of each document it checks (none at first).
    void SetSpellIgnoreWords(std::shared_ptr<SVDocumentIgnoreWords> ignoreWords) { mSpellIgnoreWords = std::move(ignoreWords); }
    // With sort option 2 only: the custom order becomes the list's names in its order.
    void SaveCustomCastOrder(const SVCastList& castList);
    std::vector<std::string> GetCustomCastOrder() const { return mCustomCastOrder; }
    void SetCustomCastOrder(std::vector<std::string> names) { mCustomCastOrder = std::move(names); }
    // The navigator tables' records, by panel identity.
    SVTableSettings* FindTableSettings(const SVUUID& id);
    // A copy of the record; a fresh one with a nil identity and the key when there is none.
    SVTableSettings GetTableSettings(const SVUUID& id, const std::string& tableKey) const;
    // Stores the record under the identity: the record there takes its content (false when they
    // are equal in every field), else it is appended, sorting by its first column when it names
    // no sort column.
    bool SetTableSettings(const SVUUID& id, SVTableSettings settings);
    void VisitTableSettings(const std::function<void(const SVTableSettings&)>& visitor) const;
    void SwapTableSettings(std::vector<SVTableSettings>& settings) { mTableSettings.swap(settings); }
    // Per table key: the column list (empty when absent), the sort column ("" when absent) and
    // the direction (ascending when absent).
    SCTableColumnList GetTableColumns(const std::string& key) const;
    void SetTableColumns(const std::string& key, SCTableColumnList columns) { mTableColumns[key] = std::move(columns); }
    std::string GetTableSortColumn(const std::string& key) const;
    void SetTableSortColumn(const std::string& key, const std::string& column) { mTableSortColumns[key] = column; }
    bool IsTableSortAscending(const std::string& key) const;
    void SetTableSortAscending(const std::string& key, bool ascending) { mTableSortAscending[key] = ascending; }
    // The tags table's preferences.
    const std::string& GetTagsTableSortColumn() const { return mTagsSortColumn; }
    void SetTagsTableSortColumn(const std::string& column) { mTagsSortColumn = column; }
    bool IsTagsTableSortAscending() const { return mTagsSortAscending; }
    void SetTagsTableSortAscending(bool ascending) { mTagsSortAscending = ascending; }
    const SCTableColumnList& GetTagsTableColumns() const { return mTagsColumns; }
    void SetTagsTableColumns(SCTableColumnList columns) { mTagsColumns = std::move(columns); }

    // ---- element list and styles (settings/SVScriptElementEdits.cpp) ----
    // Defines the element's style in the text from its font and paragraph specifications (the
    // text lays itself out again when asked); nothing for a null element.
    void ApplyElementStyleToText(const SVElement* element, bool relayout);
    // Every element's style, in one batch, then the style index.
    void ApplyElementStylesToText(bool relayout);
    // The built-in element set in place of the list, each element under the style sheet of its
    // place in the list, defined in the text.
    void ResetElementsToDefaults();
    // A copy of the template under a name no element has (derived from the name, or from the
    // template's when empty), with the template's styles duplicated under new style numbers and no
    // paginate-as name; a default element without text.
    SVElement MakeUserElement(const SVElement& templateElement, const std::string& name);
    // The element made so, appended; posts "elements changed".
    SVElement* AddElement(const SVElement& templateElement, const std::string& name);

    // ---- characters (castlist/SVScriptCharacters.cpp) ----
    // The text's highlighting entry of every speaking character of the script, alphabetically;
    // a speaking character without one gets one first.
    SVCharacterHighlightList GetCharacterHighlights();
    // Replaces the text's highlighting list.
    void SetCharacterHighlights(const SVCharacterHighlightList& highlights);
    // Renames the character (both names upper-cased) in the text's highlighting list, in the
    // columns of the scene and tag tables (a column named so, or naming it as a whole word), in
    // the character traits, and tells the observers ("Cast List Changed" with both names).
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    // The scene table's character and character-arc columns of the old name go to the end of its
    // column list under the new name, which is upper-cased in place.
    void RenameCharacterColumns(const std::string& oldName, std::string& newName);

    // ---- background processors ----
    // The automatic CONT'D processor (made for the script) and the automatic cast-list processor
    // (made for its text), each switched on once made. The processors module enters their makers
    // at start-up; a script made while a maker is missing has no such processor.
    enum class ProcessorKind { AutoContinueds, AutoCastList };
    using ProcessorMaker = std::function<std::unique_ptr<SVTextProcessor>(SVScript& script)>;
    static void SetProcessorMaker(ProcessorKind kind, ProcessorMaker maker);
    static ProcessorMaker GetProcessorMaker(ProcessorKind kind) { return ProcessorMakerEntry(kind); }
    // Before the script is printed or written to PDF: the CONT'D processor marks the cues of the
    // whole script, since no text is visible to the periodic work there.
    void PrepareForPrinting();
    SVTextProcessor* GetAutoContinuedsProcessor() const override { return mAutoContinueds.get(); }
    SVTextProcessor* GetAutoCastListProcessor() const { return mAutoCastList.get(); }

    // ---- scene cast lists ----
    // Builds the cast lists of the scenes that overlap the range again, every scene's for
    // {-1, -1}. The cast-list module enters it at start-up (one for every script); none at first.
    using SceneCastListBuilder = std::function<void(SVScript& script, const SVGenericRange<int>& range)>;
    static void SetSceneCastListBuilder(SceneCastListBuilder builder);
    // Hands the range to the entered builder; without one, the scenes that overlap the range
    // (every scene of the list for a negative start) build their cast lists again.
    void RebuildSceneCastLists(const SVGenericRange<int>& range);
    // Every scene of the list builds its cast list again (castlist/SVSceneCastLists.cpp).
    void RefreshAllCastLists();
    // A deletion of the length at the position (the text's insert-delete hook; length < 0, the
    // scene list as it was before the deletion). The engine deletes a long stretch piece by
    // piece at one position: the pieces add up, the cast list of the last scene whose heading
    // they take is kept, and when the deletion is over (at the next scene-list rebuild or another
    // edit) the list joins the scene where the deletion starts if part of that last scene is left.
    void MergeCastListsOnDelete(int position, int length, int change);

    // ---- element lookups (the element of a paragraph is found by its style sheet) ----
    SVElement* GetElementAt(const SVRangeSpec& range) const;
    int GetElementTypeAt(const SVRangeSpec& range) const;
    int GetEffectiveElementTypeAt(const SVRangeSpec& range) const;
    std::string GetElementNameAt(const SVRangeSpec& range) const;
    void ApplyElementOfType(int type, const SVRangeSpec& range, bool silent, bool keepBreakChars);
    // Encloses the paragraph at the offset in parentheses where a side lacks one; an empty
    // paragraph gets "()" with the caret between them when it holds the caret. Answers the
    // number of characters inserted.
    int AddParentheses(int offset);
    // Removes a closing and an opening parenthesis of the paragraph at the offset; answers how many.
    int RemoveParentheses(int offset);

    // ---- element searches (SVScriptElementSearch.cpp) ----
    // Orders elements by name ignoring case; a name alone finds its element.
    struct ElementNameLess {
        using is_transparent = void;
        bool operator()(const SVElement& a, const SVElement& b) const;
        bool operator()(const SVElement& a, const std::string& b) const;
        bool operator()(const std::string& a, const SVElement& b) const;
    };
    using ElementSet = std::set<SVElement, ElementNameLess>;
    // The start of the Character cue that governs the position: the paragraphs are walked back
    // from the one holding it to the first Character paragraph; -1 when the text's start comes
    // first. The flags tell whether an Action or a Scene Heading lay on the way; the name is the
    // cue's text, with clean without blanks at either end and cut before its first "(".
    int FindSpeakingCharacter(std::string& name, const SVPositionSpec& position, bool& crossedAction,
                              bool& crossedSceneHeading, bool clean) const;
    // The start of the first paragraph from the one holding the position on whose element has
    // the name of the element (of one of the set), ignoring case; -1 when none up to the end.
    int FindNextParagraphOfElement(const SVElement& element, int position) const;
    int FindNextParagraphOfElements(const ElementSet& elements, int position) const;

    // ---- scene list (SVScriptScenes.cpp); no look-up rebuilds it ----
    int GetSceneCount() const { return static_cast<int>(mScenes.size()); }
    // A copy of the record; the empty scene for -1 or an index out of range.
    SVScene GetScene(int index) const;
    SceneVector::const_iterator ScenesBegin() const { return mScenes.begin(); }
    SceneVector::const_iterator ScenesEnd() const { return mScenes.end(); }
    // {0x7fffffff, 0} for an index out of range.
    SVGenericRange<int> GetSceneRange(int index) const;
    // -1 for an index not below the count, 0x7fffffff for a negative one.
    int GetSceneStart(int index) const;
    // The index of the scene whose range holds the position (the last one at the end of the
    // text; count - 1 for 0 in an empty text); the count when none does.
    int GetSceneIndexAt(int position) const;
    int GetCurrentSceneIndex() const;
    // The first record equal to the scene; the count when none is.
    int FindSceneIndex(const SVScene& scene) const;
    // The first record whose range holds the position, by a linear search; the end when none.
    SceneVector::const_iterator FindSceneAt(int position) const;
    // {0, first heading - 1} ({0, 0} when the first scene starts at 0); the whole text without
    // scenes.
    SVGenericRange<int> GetRangeBeforeFirstScene() const;
    // Works out the ranges of all scenes in one walk over the text and keeps them, as each
    // scene's GetRange would; nothing while the list is stale.
    void ResolveSceneRanges() const;
    // The length text of the text before the first scene: "0" without scenes or when the first
    // scene starts at 0 (or does not resolve).
    std::string GetLengthTextBeforeFirstScene() const;
    // The scenes that overlap the range, in text order, from the scene that holds its start.
    SceneVector GetScenesFromRange(const SVRangeSpec& range) const;
    void BuildSceneList() { BuildSceneListImp(); }
    void ForceBuildSceneList() override;
    int FindSpeakerAt(std::string& name, int position) const override;
    // Rebuilds the list from the text when it is stale, under the text's lock (tries of 100 ms
    // without limit), and announces it; a call while a rebuild runs returns at once.
    void BuildSceneListImp();
    bool IsRebuildingSceneList() const { return mRebuilding.load(); }
    // Raw records: staleness is left alone.
    // Scene edits: an empty Scene Heading paragraph after the last scene, or in front of the
    // scene at the index (an index past the last scene appends, a negative one does nothing);
    // deleting a scene's text (the last one with the paragraph mark before it, the scene before
    // keeping its properties), several from the highest index down, and Clear as one undo step.
    static constexpr int kClearScenesActionID = 1000;
    void AppendScene();
    void InsertScene(int index);
    void DeleteScene(int index);
    void DeleteScenes(const SceneVector& scenes);
    void ClearScenes(const SceneVector& scenes);
    // The scene clipboard: Copy puts the scenes' scrap on the cleared clipboard, Cut copies and
    // deletes as one undo step, PasteScenes puts a scene scrap's scenes before the scene at the
    // index, PasteScenesAfter pastes the clipboard's scenes after the one at the index as one
    // undo step (a damaged scrap throws "Corrupted file" and changes nothing).
    static constexpr int kCutScenesActionID = 1004;
    static constexpr int kPasteScenesActionID = 1005;
    void CopyScenes(const SceneVector& scenes);
    void CutScenes(const SceneVector& scenes);
    void PasteScenes(SVSceneCopyScrap& scrap, int index);
    void PasteScenesAfter(int index);

    void InsertSceneRecord(SceneVector::const_iterator before, const SVScene& scene) { mScenes.insert(before, scene); }
    void AppendSceneRecord(const SVScene& scene) { mScenes.push_back(scene); }
    void ClearSceneRecords() { mScenes.clear(); }

    // ---- boards ----
    // Registers the board after the boards of its kind (nothing when the same board is there)
    // and makes sure its list exists: under the ID when one is given, else under the board's
    // subscriber ID.
    std::shared_ptr<SVDisplayBoard> AddBoard(std::uint8_t kind, const std::shared_ptr<SVDisplayBoard>& board,
                                             const std::optional<SVUUID>& subscriberID = std::nullopt);
    // Null when the kind has no board; throws when the index is past the kind's last board.
    std::shared_ptr<SVDisplayBoard> GetBoard(std::uint8_t kind, unsigned index) const;
    // Throws when no board of the kind has the ID.
    std::shared_ptr<SVDisplayBoard> GetBoardBySubscriberID(std::uint8_t kind, const SVUUID& id) const;
    std::shared_ptr<SVDisplayBoard> FindBoard(const SVUUID& id) const override;
    void ForEachBoard(std::uint8_t kind, const std::function<bool(const std::shared_ptr<SVDisplayBoard>&)>& callback) const;
    bool RemoveBoard(const SVUUID& id);
    bool RemoveBoard(std::uint8_t kind, const SVUUID& id);
    // The scroll origin of the board with the ID; {0, 0} when no board has it.
    SVGenericPoint<int> GetBoardScrollOrigin(const SVUUID& id) const;
    // Hands the origin to the board with the ID unforced: the board keeps it only when its own
    // check accepts it. Nothing when no board has the ID.
    void SetBoardScrollOrigin(const SVUUID& id, const SVGenericPoint<int>& origin);
    const BoardMap& GetBoards() const { return mBoards; }

    // ---- lists and list items ----
    SVUUID CreateList(SVListKind kind) override;
    // Replaces a list registered under the ID by a new, empty one (one owner entry per list).
    SVUUID CreateListWithID(SVListKind kind, const SVUUID& id) override;
    bool RemoveList(const SVUUID& id);
    // Gives the list under the old ID the new ID; the same ID changes nothing.
    SVUUID ReplaceListID(SVListKind kind, const SVUUID& oldID, const SVUUID& newID);
    std::shared_ptr<SVSubscriberList> GetList(const SVUUID& id) const override;
    const SVListMgr::ListMap& GetLists() const { return Lists().GetLists(); }
    SVUUID GetListUUID(SVListKind kind) const override { return Lists().GetFirstListOfKind(kind); }
    SVListKind GetListType(const SVUUID& id) const { return Lists().GetListKind(id); }
    SVListKind GetListKind(const SVUUID& id) const override { return GetListType(id); }
    // Drops the list the board shows, with its kind and owner entries.
    void ForgetBoard(const SVUUID& boardID) override { RemoveList(boardID); }
    std::shared_ptr<SVListItem> CreateListItem(SVListItemType type, SVListStatus& status) override;
    std::shared_ptr<SVListItem> CreateListItemWithID(SVListItemType type, const SVUUID& id);
    // The same with its "Content" holding the scrap from the start: an item read from a file.
    std::shared_ptr<SVListItem> CreateListItemWithID(SVListItemType type, const SVUUID& id,
                                                     std::shared_ptr<SVSPScrapText> content);
    std::shared_ptr<SVListItem> GetListItem(const SVUUID& id, SVListItemType& type) const;
    std::shared_ptr<SVListItem> GetListItemInList(const SVUUID& itemID, const SVUUID& listID) const override;
    std::shared_ptr<SVListItem> FindListItemInList(const SVUUID& listID, const SVUUID& itemID, SVListStatus& status) const
    {
        return Lists().GetListItemInList(listID, itemID, status);
    }
    // Entry points of a script-to-list-item syncer; the script holds none, so neither does
    // anything.
    void SetListItemSyncEnabled(bool) {}
    void ScheduleListItemSync(const SVUUID&) {}
    std::shared_ptr<SVListItem> FindListItem(const SVUUID& itemID) const override;

    // ---- list-item edits that concern every board of the script (SVScriptListItems.cpp) ----
    // Tells the undo step being recorded (1051 with the item), hands the board of the list its
    // step's preparation and points the item's texts at that board's undo manager, then adds the
    // item to the list; the list manager's answer.
    SVListStatus AddListItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item) override;
    // Through the "PasteItem" token of the list's board (which carries the item's stream): adds
    // the item to the list and gives its item on that board the state's rectangle and
    // visibility; AddListItem's answer, -1 when the token is refused or no board shows the list.
    int PasteItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item, const SVDisplayData& state);
    // The boards of the list drop their item for it, then the list drops the item.
    void RemoveListItemFromList(const SVUUID& listID, const SVUUID& itemID) override;
    // When a board of the script holds the item: every board drops its item, the item leaves
    // every list and its store, and "Beat Status Changed: Removed" is posted.
    void RemoveListItem(const SVUUID& itemID);
    // The bounds of the beat (or structure point) on the board of the list, given without a
    // token or an undo step by every board that shows the item there; the bounds.
    SVGenericRect<int> SetListItemRect(const SVUUID& itemID, const SVUUID& listID, const SVGenericRect<int>& bounds);
    // Dropped until the script is loaded; "SubTo changed" is never sent; any other message goes
    // out at once with the script as sender.
    void PostBeatStatus(const SVBeatStatusChangedMessage& message) override;
    void NotifyBeatSubTo(const SVBeatSubToMessage&) {}
    // Places the beat (or structure point) on the script's pages through the Arcway's
    // "SetListItemPageGoal" token: the page goal and goal length in eighths of a page (4, half a
    // page, when none is given) and the element the goal belongs to (the element of the style,
    // else the outline element, else the default one); the item's page goal in eighths after the
    // change, -1 without an Arcway, for an unknown item or a refused token.
    double SetListItemPageGoal(const SVUUID& itemID, const double* goalLength, const int* style, double page);
    double SetListItemPageGoal(const SVUUID& itemID, const double* goalLength, const SVElement* element, double page);
    // The page goal of the beat or structure point in eighths (a structure point wins), 0 when
    // neither holds it.
    double GetListItemPage(const SVUUID& itemID) const;
    // Whether a document read gives the boards the ids in the file (not while files are merged
    // into the script).
    bool AdoptsBoardIds() const { return mAdoptsBoardIds; }
    void SetAdoptsBoardIds(bool adopts) { mAdoptsBoardIds = adopts; }
    // Moves the board and its list to the id; false (nothing changes) when another board or list
    // has it.
    bool ReplaceBoardId(const std::shared_ptr<SVDisplayBoard>& board, const SVUUID& id);
    std::shared_ptr<SVDisplayBoard> GetBoardByKind(std::uint8_t kind, unsigned index) const { return GetBoard(kind, index); }
    // The stored boards of kinds this script has no board for, each kept as its element was read
    // (an XML tree whose document element holds the copy), written back as they came.
    using KeptBoards = std::vector<std::shared_ptr<SVXML>>;
    const KeptBoards& GetKeptBoards() const { return mKeptBoards; }
    void SetKeptBoards(KeptBoards kept) { mKeptBoards = std::move(kept); }
    SVUndoable& GetBoardUndoOwner() override { return *this; }
    // The store of every list item of the type (null for a type without one), and the types that
    // have a store, ascending.
    std::shared_ptr<SVSubscriberList> GetListByType(SVListItemType type) const { return Lists().GetStore(type); }
    std::vector<SVListItemType> GetListTypes() const { return Lists().GetStoreTypes(); }
    // The board item the list item keeps for the list (its display state on that list's board);
    // null when the list does not hold the item or the item has none for it.
    std::shared_ptr<SVItem> GetBoardItem(const SVUUID& itemID, const SVUUID& listID) const;

    // ---- state the boards read ----
    int GetTargetScriptLength() const { return mTargetScriptLength; }
    int SetTargetScriptLength(int length);
    void BeginDocumentRefresh() { mRefreshing = true; }
    void EndDocumentRefresh();
    bool IsDocumentRefreshing() const { return mRefreshing; }

    // ---- tags, tracked-change markups and filter sets (SVScriptTags.cpp) ----
    // Every range operation resolves the range against the script text; without a text, or for
    // an unresolved or empty range, it answers empty (0) and changes nothing. A tag number is
    // set on a run by handing the undo step code 1099 with {old number, run range} first.
    using TagLocations = std::map<std::uint16_t, int>;
    using TrackChangeMarkups = SVTrackChangeMarkups;
    // Each valid tag number of the range with the offset of the first run that carries it
    // (dual-dialogue columns dived in place).
    TagLocations LocateTagsInRange(const SVRangeSpec& range);
    std::set<std::uint16_t> GetTagNumsInRange(const SVRangeSpec& range) override;
    std::vector<SVTaggedRun> GetTaggedRuns(const SVRangeSpec& range) override;
    // The number of the run that covers exactly the range, else 0.
    std::uint16_t GetTagNumAt(const SVRangeSpec& range);
    // The non-empty runs of the range that carry a valid number.
    int CountTaggedRuns(const SVRangeSpec& range);
    // Runs of the range whose number is in the set get 0; a run reaching past the range is
    // changed only inside it.
    void ClearTagsInRange(const SVRangeSpec& range, const std::set<std::uint16_t>& numbers);
    void ClearTagNumbersInRange(const SVRangeSpec& range, const std::set<std::uint16_t>& numbers) override
    {
        ClearTagsInRange(range, numbers);
    }
    void ReplaceTagNumberInRange(const SVRangeSpec& range, std::uint16_t from, std::uint16_t to) override;
    // A column of the dual dialogue at the position: its tag number over the range, and writing
    // one there, which writes the dual dialogue's record again.
    std::uint16_t GetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range) override;
    void SetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range,
                            std::uint16_t number) override;
    // Gives the number to the run that covers exactly the range; nothing otherwise.
    void SetTagAtRange(const SVRangeSpec& range, std::uint16_t number);
    SVGenericRange<int> GetSceneRange(int sceneIndex) override { return std::as_const(*this).GetSceneRange(sceneIndex); }
    TrackChangeMarkups& GetTrackChangeMarkups() { return mTrackChangeMarkups; }
    const TrackChangeMarkups& GetTrackChangeMarkups() const { return mTrackChangeMarkups; }
    // Registers the manager under its name when the name is free and answers it; null, with the
    // caller's manager left in its hands, when the name is taken.
    SVFilterSetManagerBase* AddFilterSetManager(const std::string& name, std::unique_ptr<SVFilterSetManagerBase>& manager);
    SVFilterSetManagerBase* GetFilterSetManager(const std::string& name) const;

private:
    void DetachBoards();
    // The list manager, made with the default selection list when first asked for.
    SVListMgr& Lists() const;
    // The text (a new one when none was adopted) with its notes, alternates, tracked changes,
    // deletions, tags and colours: what every script sets up.
    void SetUpText();
    void InsertSceneHeadingAt(int offset);
    std::vector<int> SceneIndexesOf(const SceneVector& scenes) const;
    void DeleteLastScene(int index, const SVGenericRange<int>& range);
    // At "document has finished opening": with an undo owner, the text's undo-manager delegate
    // is made (once) and pushed on the owner's manager.
    void InstallTextUndoDelegate();
    void RemoveTextUndoDelegate() noexcept;
    static SceneCastListBuilder& CastListBuilderEntry();
    // Ends the deletion MergeCastListsOnDelete follows: merges its kept cast list where it
    // belongs, then forgets it.
    void FinishDeletionMerge();
    // The first entry of the text's highlighting list named exactly the old name takes the new.
    void RenameHighlightedCharacter(const std::string& oldName, const std::string& newName);
    static ProcessorMaker& ProcessorMakerEntry(ProcessorKind kind);

    std::vector<SVTableSettings> mTableSettings;
    std::map<std::string, std::string> mTableSortColumns;
    std::map<std::string, bool> mTableSortAscending;
    std::map<std::string, SCTableColumnList> mTableColumns;
    std::shared_ptr<SVSPText> mText;
    int mCastListSortOption = 0;
    std::vector<std::string> mCustomCastOrder;
    bool mNavigatorRefreshPending = false;
    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
    bool mFirstChangePending = true;
    SVGenericRange<int> mPendingRange{-1, -1, false};
    // The lowest offset edited before the first change of a pending range is announced.
    int mFirstEditOffset = INT_MAX;
    SVElementList mElementList;
    std::unique_ptr<SVDeletionMgr> mDeletionMgr;
    std::unique_ptr<SVMoreContinued> mMoreContinued;
    std::unique_ptr<SVTextProcessor> mAutoContinueds;
    // The CONT'D processor's own passes (null when the processor has none).
    SVAutoContinuedsPasses* mContinuedsPasses = nullptr;
    SVUndoable* mUndoOwner;
    bool mSceneListStale = true;
    std::string mTagsSortColumn;
    bool mTagsSortAscending = true;
    SCTableColumnList mTagsColumns;
    std::shared_ptr<SVDocumentIgnoreWords> mSpellIgnoreWords;
    // The deletion MergeCastListsOnDelete follows: where it starts (-1: none), how much it took,
    // and the cast list of the last scene whose heading it took (the scene's index, -1: none).
    struct DeletionMerge {
        int start = -1;
        int length = 0;
        int scene = -1;
        SVCastList castList;
    };
    DeletionMerge mDeletionMerge;
    SceneVector mScenes;
    std::atomic<bool> mRebuilding{false};
    bool mLoading = false;
    bool mWithoutDocument = false;
    bool mLoaded = false;
    bool mAdoptsBoardIds = true;
    KeptBoards mKeptBoards;
    bool mRefreshing = false;
    // A script without document makes its lists, the default selection list among them, when
    // they are first asked for: most such scripts are let go without being asked.
    mutable std::unique_ptr<SVListMgr> mListMgr;
    BoardMap mBoards;
    mutable SVUUID mDefaultList;
    int mTargetScriptLength = 120;
    std::unique_ptr<SVTextProcessor> mAutoCastList;
    std::unique_ptr<SVTagManager> mTagManager;
    std::unique_ptr<SVCharacterTraits> mCharacterTraits;
    bool mFreshBoardSet = true;
    std::map<std::string, PostLoadAction> mPostLoadActions;
    std::map<int, UndoMaker> mUndoMakers;
    // The text's undo-manager delegate this script pushed on the undo owner's manager (taken off
    // again when the script goes), or null.
    SVUndoMgrDelegate* mPushedUndoDelegate = nullptr;
    SVUndoMgr* mPushedOnUndoMgr = nullptr;
    std::deque<DeferredAction> mDeferredActions;
    TrackChangeMarkups mTrackChangeMarkups;
    std::unordered_map<std::string, std::unique_ptr<SVFilterSetManagerBase>> mFilterSetManagers;
};
