#pragma once

#include "core/geometry/SVGenericRange.h"

#include "model/runs/SVSPLinkObserver.h"

#include <list>
#include <memory>
#include <vector>
#include <string>

class SVDeletionMgr;
class SVSPParagraphRun;
class SVElement;
class SVElementList;
class SVIStream;
class SVOStream;
class SVListItem;
class SVTagManager;
class SVUUID;
class SVMoreContinued;
class SVRangeSpec;
class SVSubject;
class SVTextProcessor;
class SVUndoObject;
class SVUndoable;

// What the script text asks of the script that owns it. The script implements it; the text
// never reaches the script's own class.
class SVSPTextOwner {
public:
    SVSPTextOwner() = default;
    SVSPTextOwner(const SVSPTextOwner&) = delete;
    SVSPTextOwner& operator=(const SVSPTextOwner&) = delete;
    virtual ~SVSPTextOwner() = default;

    // The script as the sender of its notifications.
    virtual SVSubject* GetOwnerSubject() = 0;
    virtual SVElementList& GetElementList() = 0;
    virtual SVMoreContinued* GetMoreContinued() = 0;
    virtual SVDeletionMgr* GetDeletionMgr() = 0;
    // The script's automatic CONT'D processor (null when it has none).
    virtual SVTextProcessor* GetAutoContinuedsProcessor() const = 0;
    // The list item of that id in the lists of the script's boards, or null.
    virtual SVListItem* FindBoardListItem(const SVUUID& id) const = 0;
    // The script's cast-list sort option.
    virtual int GetCastListSortOption() const = 0;
    // False while the script is still being read.
    virtual bool IsScriptLoaded() const = 0;
    // A script of no document: its text is made, read or written over and let go within one
    // operation of a file's read or write, and nothing outside that operation reaches it.
    virtual bool IsWithoutDocument() const { return false; }
    // Before the paragraph runs move with an insertion (amount > 0) or deletion (amount < 0) of
    // the text at the offset.
    virtual void TextWillShift(int offset, int amount) = 0;
    // Gives the paragraphs of the range the element; nothing for a null element.
    virtual void ApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                              bool keepSceneNumbers, bool onlyIfChanged) = 0;
    // Between the document's "being opened" and "finished opening".
    virtual bool IsLoadingDocument() const = 0;
    // The scene heading paragraph `heading` takes the format of an element that opens no scene:
    // the scene it opened gives its cast list to the scene before it (whose heading paragraph is
    // `previousHeading`; start -1 when there is none) and keeps none. Called from inside the text
    // engine while it changes the format: the script works on its paragraph runs only and never
    // calls the text.
    virtual void SceneHeadingReplaced(const SVGenericRange<int>& heading, const SVGenericRange<int>& previousHeading) = 0;
    // The script as the undoable of script-level steps (note edits record there).
    virtual SVUndoable* GetOwnerUndoable() = 0;
    // Rebuilds the scene list now.
    virtual void ForceBuildSceneList() = 0;
    // The start of the cue that speaks at the position, with its cleaned name; -1 when none.
    virtual int FindSpeakerAt(std::string& name, int position) const = 0;
    // What follows the list item of the run's first link for the run (null: nothing).
    virtual std::unique_ptr<SVSPLinkObserver> MakeLinkObserver(SVSPParagraphRun& run, const SVUUID& itemID) = 0;
    // A script-level undo step of the kind: from the script's own undo table only (null when it
    // has no entry for the kind), or, when ownOnly is false, as the script makes it for any kind
    // (its table, else the text's).
    virtual std::unique_ptr<SVUndoObject> CreateScriptUndoObject(int kind, bool ownOnly) = 0;
    // The script's own block after the text's stream data: written after the text rebuilt the
    // scene list, read back in the same place.
    virtual void WriteScriptStreamBlock(SVOStream& stream) = 0;
    virtual void ReadScriptStreamBlock(SVIStream& stream) = 0;
    // The automatic cast-list settings the text read with its data, applied to the script's
    // Cast List paragraphs once the read is over.
    virtual void ApplyAutoCastListSettings(bool generate, const std::string& castListElement) = 0;
    // Moves the outline blocks of the listed items to the offset (-1: the script chooses) and
    // answers the range they cover; the unresolved range when nothing was done.
    virtual SVGenericRange<int> RearrangeOutlinesAt(const std::list<SVUUID>& ids, int offset) = 0;
    // The scenes whose heading paragraphs meet the range, by heading offset.
    virtual std::vector<int> GetSceneOffsetsInRange(const SVGenericRange<int>& range) const = 0;
    // The script's tag manager (null when it has none).
    virtual SVTagManager* GetOwnerTagManager() const = 0;
    // Links the run of an outline paragraph to a new outline list item of the script.
    virtual void LinkNewOutlineItem(SVSPParagraphRun& run) = 0;
};
