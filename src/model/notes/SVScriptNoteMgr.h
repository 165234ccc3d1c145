#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/notify/SVObserver.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/colors/SVColor.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVScriptNote.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SVEmbeddedRef;
class SVGalleyText;
class SVSPText;
class SVScriptNoteDialogsHooks;
class SVScriptNoteRunsMgr;

// The notes of one script text: the notes by ID, the replies filed under the RefID of the note
// they answer, the note types and definitions, and the defaults of new notes. Where a note is
// anchored is kept by the text's note runs (SVScriptNoteRunsMgr). The manager inserts and
// deletes notes through delegate tokens with undo, registers the notes the document reader, the
// clipboard and undo hand it, and keeps every note's order, page and scene number current: a
// change only marks a rebuild pending, and the script's periodic refresh renumbers once.
//
// Note IDs come from one process-wide counter, so they are unique among the notes the program
// makes while it runs; an ID that a file or another document brings and that this manager
// already holds is replaced by a fresh one when the note is registered or pasted.
//
// Stored with the script text (definitions, current definition, hide-notes switch); the notes
// themselves are stored by the document's notes node. Main thread only.
class SVScriptNoteMgr : public SVStreamObject,
                        public SVObserver,
                        public SVPeriodicAction,
                        public SVSPTextNoteHooks,
                        public SVSPTextSnapshotPart,
                        public std::enable_shared_from_this<SVScriptNoteMgr> {
public:
    using NotePtr = std::shared_ptr<SVScriptNote>;
    using NoteMap = std::map<int, NotePtr>;
    using Range = SVGenericRange<int>;
    using Time = SVScriptNote::Time;

    // Orders type names: "None" first, the others ignoring case (ICU case folding).
    struct TypeNameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using TypeNameSet = std::set<std::string, TypeNameLess>;
    // Opens the note: the note dialogs fill it (none until they are set).
    using NoteOpener = std::function<void(SVScriptNoteMgr& manager, int noteID)>;
    // Asks the writer for a name; false when cancelled.
    static constexpr char kNoType[] = "None";
    static constexpr char kNewType[] = "New Type...";
    // The anchor of a note without a place in the text.
    static constexpr Range kUnanchored{-2, -2, false};

    // Undo kinds and data kinds of insertion and deletion.
    static constexpr int kUndoDelete = 1028;
    static constexpr int kUndoInsert = 1030;
    static constexpr int kDataDeletedNote = 1029;
    static constexpr int kDataInsertedNote = 1031;
    static constexpr int kDataAnchorStart = 1032;

    // Registers for the notifications it follows; "Script is loaded" from the text's script. The
    // manager of a text of a script without document registers for none.
    explicit SVScriptNoteMgr(SVSPText* text);
    ~SVScriptNoteMgr() override;
    SVScriptNoteMgr(const SVScriptNoteMgr&) = delete;
    SVScriptNoteMgr& operator=(const SVScriptNoteMgr&) = delete;

    // Definitions (as a nested vector), the current definition, the hide-notes switch.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // ---- periodic work and notifications ----
    void TakeAction() override { DoPeriodicAction(); }
    // Empties the scene cache and renumbers while a rebuild is pending.
    virtual void DoPeriodicAction();
    // The script's idle refresh: the same work.
    void Reset() { DoPeriodicAction(); }
    bool IsActionPending() const override { return mRebuildPending; }
    bool IsRebuildPending() const { return mRebuildPending; }
    // ---- display (SVScriptNoteMgrDisplay.cpp) ----
    // The document's switch, unless a screen reader runs ("Accessibility:Is Running"): then
    // notes show only when "Accessibility:ScriptNotes" and the switch both allow them. Always
    // true while hidden for a scope.
    virtual bool AreNotesHidden() const;
    // Stores the switch, and its negation as "Accessibility:ScriptNotes" while a screen reader
    // runs and that entry exists.
    virtual void SetNotesHidden(bool hidden);
    // Hides the notes for a scope (a print) without touching the switch or the preferences;
    // answers the previous scope setting, which the scope puts back at its end.
    bool SetNotesHiddenForScope(bool hidden);
    // The view rect of the note's flag, at which its popover points; {0, 0, 0, 0} without a text,
    // for a null note, or for a note without a run (whose popover is then asked to close).
    SVGenericRect<int> GetAnchorRect(const SVScriptNote* note) const;
    // Whether the paragraph style at the note's anchor start may be hidden; false without a text
    // or a paragraph style there.
    bool IsAnchorInHideableParagraph(int id) const;
    // Whether the text hides its hidden paragraphs; false without a text.
    bool AreHiddenParagraphsHidden() const;
    // Writes an edited object back into the record of the text's object of its kind that it was
    // read from; nothing when the text holds no such object.
    void StoreOmittedScene(const SVEmbeddedRef& object) const;
    bool GetHideOmittedScenes() const { return mHideOmittedScenes; }
    void SetHideOmittedScenes(bool hidden) { mHideOmittedScenes = hidden; }
    void Notify(const SVNotification& notification) override;

    // ---- SVSPTextNoteHooks ----
    void TextShifted(int offset, int amount) override;
    void DeleteOrphanScriptNotes(const Range& range) override;
    void TextWillBeDestroyed() override;
    void NotesEnterDualDialogue(const Range& range, int offset) override;
    void NotesLeaveDualDialogue(int offset) override;
    void AddRestoredRange(const Range& range) override;
    void ClearRestoredRanges() override;
    void CopyNotesToScrap(SVGalleyScrapText& scrap, const Range& range, int paragraphStart) override;
    void PasteNotesFromScrap(const SVGalleyScrapText& scrap, int position, bool newIDs) override;

    // ---- SVSPTextSnapshotPart (the notes map) ----
    SnapshotPtr TakeUndoSnapshot() const override;
    void RestoreUndoSnapshot(const SnapshotPtr& snapshot) override;

    // ---- lookups ----
    NotePtr GetScriptNote(int id) const;
    SVGalleyText* GetNoteBody(int id) const;
    std::string GetNoteText(int id) const;
    int GetNoteCount() const { return static_cast<int>(mNotes.size()); }
    NotePtr GetScriptNoteAt(int index) const;
    // 1-based position of the note's ID in ID order; -1 when absent.
    int GetNoteIndex(const SVScriptNote& note) const;
    std::vector<NotePtr> GetScriptNotes() const;
    std::vector<NotePtr> GetReplies(const SVUUID& parent) const;
    int GetAnchorStart(int id) const;
    NotePtr GetFirstNoteInText() const;
    int GetNextNoteID(const SVScriptNote& note) const;
    int GetPreviousNoteID(const SVScriptNote& note) const;
    SVSPText* GetScriptText() const { return mText; }
    SVScriptNoteRunsMgr* GetRunsMgr() const;
    const NoteMap& GetNoteMap() const { return mNotes; }
    // Replaces the notes map with a copy (no renumbering).
    void SetNoteMap(const NoteMap& notes);
    int GetLastID() const { return mLastID; }
    int GetPlacedCount() const { return mPlacedCount; }
    // Order number -> note ID of every placed note.
    const std::map<int, int>& GetOrderIndex() const { return mOrderIndex; }

    // ---- edits by a writer (token, undo) ----
    // The new note's ID at the selection, or -1 without a text or when the token is refused.
    // An ID of -1 is taken from the counter only once the token is granted, and the token
    // carries the ID taken.
    int InsertScriptNote(bool showDialog, int id);
    // Nothing without a text or a note of the ID.
    void DeleteScriptNote(int id);
    // Through the note's "ChangeScriptNoteType"; "New Type..." asks the writer for a name. True
    // when the note's type changed.
    bool ChangeNoteType(SVScriptNote& note, std::string& type);

    // ---- registrations (no token, no undo) ----
    int RegisterScriptNote(const NotePtr& note, const Range& anchor, const SVUUID& refID, const std::string& title,
                           const SVColor& color, const std::string& type, const SVWriter& writer, const Time& created,
                           const Time& modified, bool keepID, const SVUUID& parentID);
    int AddUnanchoredNote(const NotePtr& note);
    // Registers a copy of the note (sharing its body) under its own ID.
    void AddScriptNote(const SVScriptNote& note, const Range& anchor);
    // A new note from the source at the anchor: the source's ID, or a fresh one when asked or
    // when the ID is taken; a new RefID and no parent. Answers the new note's ID (-1 without a
    // text).
    int PasteScriptNote(const SVScriptNote& source, const Range& anchor, bool newID);
    void PlaceScriptNote(int id, const NotePtr& note, const Range& anchor);
    // Closes the note's popover, then (for an ID above 0) removes the note and announces it.
    void RemoveScriptNote(int id);
    void RemoveScriptNote(const SVScriptNote& note) { RemoveScriptNote(note.GetID()); }
    // Takes the note out of the map without announcing it (its anchor is gone already).
    void ForgetNote(int id);
    // A new note with the ID whose body has the script's paragraph styles, pulled left.
    NotePtr NewScriptNote(int id) const;
    // Whether the ID belongs to a note or reply of this manager.
    bool HoldsID(int id) const;

    // ---- embedded notes ----
    // Every embedded note object (kind 1) of the script text becomes a note with a new ID,
    // anchored by an empty run where the object stood; its body is the object's text and its
    // type the name of the definition of its marker ID (none when no definition has it). The
    // objects' characters are removed and the selection is set again afterwards. A caller in
    // revision mode suspends it first, so that the removals mark nothing.
    void ConvertEmbeddedNotes();
    // The notes the columns of the dual dialogue at or after the position know by ID (left
    // column first); objects whose note ID the manager does not know give none.
    std::deque<NotePtr> GetDualDialogueNotes(int& position) const;

    // ---- the ID counter ----
    int NextID();
    // LastID = max(ID, counter), counter = LastID + 1; answers the counter.
    int ReserveID(int id);
    static int GetIDCounter();
    // For the readers of older documents and for tests.
    static void SetIDCounter(int value);

    // ---- type names, defaults, definitions ----
    void AddTypeName(const std::string& name);
    void RemoveTypeName(const std::string& name);
    const TypeNameSet& GetTypeNameSet() const { return mTypeNames; }
    static std::string GetTypeNameOrDefault(const std::string& name) { return name.empty() ? kNoType : name; }
    void SetDefaultColor(const SVColor& color) { mDefaultColor = color; }
    const SVColor& GetDefaultColor() const { return mDefaultColor; }
    void SetDefaultType(const std::string& type) { mDefaultType = type; }
    const std::string& GetDefaultType() const { return mDefaultType; }
    std::vector<SVNoteMarker>& GetNoteDefinitions() { return mDefinitions; }
    const SVNoteMarker* FindDefinition(int id) const;
    int GetCurrentDefinitionIndex();
    void SetCurrentDefinitionIndex(int index);
    // The input dialog "New ScriptNote Type"; true with a non-empty trimmed answer.
    bool AskForNewType(std::string& out) const;

    // ---- numbering ----
    void RenumberNotes();
    void UpdateWriterStamps();
    void UpdateNotePosition(SVScriptNote& note, int position, int order);
    // Selects the first character of the note's run; answers its start (-1 without a text).
    int SelectNoteAnchor(const SVScriptNote& note);
    // A character's new name throughout the notes: whole-word matches ignoring case in titles,
    // types and bodies, replies included, replaced in place; notes without a match are left
    // untouched.
    void ReplaceInNotes(const std::string& find, const std::string& replace);
    // How many times the notes were renumbered.
    int GetRenumberCount() const { return mRenumberCount; }

    // ---- opening a note ----
    void SetNoteOpener(NoteOpener opener) { mNoteOpener = std::move(opener); }
    // Shows the note (animated; as new for a note just inserted) through the note dialogs when
    // they are made, else hands it to the opener (nothing without either).
    void OpenNote(int id, bool isNew = false);
    // The note dialogs of this script, kept once made (null before).
    const std::shared_ptr<SVScriptNoteDialogsHooks>& GetDialogsHooks() const { return mDialogs; }
    void SetDialogsHooks(std::shared_ptr<SVScriptNoteDialogsHooks> dialogs);

    // ---- the open omitted-scene viewer ----
    // Copies what the open viewer shows (its text and window frame) into its omitted-scene
    // object and writes the object back into its record; the viewer sets it while it is open.
    using OpenViewerStore = std::function<void()>;
    void SetOpenViewerStore(OpenViewerStore store) { mOpenViewerStore = std::move(store); }
    // Runs the open viewer's store before the text is written (nothing while no viewer is open).
    void StoreOpenViewer() const
    {
        if (mOpenViewerStore)
            mOpenViewerStore();
    }

private:
    // The one ID counter of every note manager of the process.
    static int& IDCounterRef();
    void MarkChanged();
    std::string SceneNumberAt(int position) const;
    std::string PageNumberAt(int position) const;
    bool ReplaceInBody(SVGalleyText& body, const std::string& find, const std::string& replace) const;
    bool ReplaceInNote(SVScriptNote& note, const std::string& find, const std::string& replace);

    int mLastID = -1;
    NoteMap mNotes;
    std::map<SVUUID, std::vector<NotePtr>> mReplies;
    SVSPText* mText;
    std::map<int, std::string> mSceneCache;
    bool mHideNotes = false;
    bool mHiddenForScope = false;
    bool mHideOmittedScenes = false;
    std::vector<SVNoteMarker> mDefinitions;
    std::int32_t mCurrentDefinition = 0;
    bool mRebuildPending = true;
    bool mDataUpdatedPosted = false;
    TypeNameSet mTypeNames;
    SVColor mDefaultColor{SVColor::kNoColorChannel, SVColor::kNoColorChannel, SVColor::kNoColorChannel};
    std::string mDefaultType;
    int mPlacedCount = 0;
    std::map<int, int> mOrderIndex;
    NoteOpener mNoteOpener;
    std::shared_ptr<SVScriptNoteDialogsHooks> mDialogs;
    OpenViewerStore mOpenViewerStore;
    int mRenumberCount = 0;
    // The undo snapshot of the present notes map, made on first demand after a change.
    mutable SnapshotPtr mCachedSnapshot;
};
