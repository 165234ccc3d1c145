#pragma once

#include "core/geometry/SVGenericRange.h"

#include "model/runs/SVSPLinkObserver.h"

#include <memory>

class SVElement;
class SVListItem;
class SVSPParagraphRun;
class SVUUID;

// What the paragraph runs of the script text and their manager ask of the text that holds them,
// implemented by the script text (which passes most of it on to its script). A text used without
// a script answers that it has none, finds no list item and no element.
class SVSPParagraphDataOwner {
public:
    virtual ~SVSPParagraphDataOwner() = default;

    // Whether the text belongs to a script.
    virtual bool HasScript() const = 0;
    // The list item of that id on any board of the script, or null.
    virtual SVListItem* FindListItem(const SVUUID& id) const = 0;
    // Queues the list item for the next script-to-board sync.
    virtual void ScheduleListItemSync(const SVUUID& id) = 0;
    // Deletes the script notes anchored in the range, except those whose paragraph run has its
    // state flag set.
    virtual void DeleteScriptNotesInRange(const SVGenericRange<int>& range) = 0;
    // Drops the stored alternate text of that id; an id the text does not hold is ignored.
    virtual void RemoveAlt(int id) = 0;
    // The element of the paragraph at the offset (by its paragraph style), or null.
    virtual const SVElement* GetParagraphElement(int offset) const = 0;
    // The script's cast-list sort option (SVCastList::SortOption).
    virtual int GetCastListSortOption() const = 0;
    // Shows the text hidden as outline text (going to a paragraph inside it).
    virtual void DisplayHiddenText() = 0;
    // The scene-number scheme of the text (SVSceneNumberMgr: 0 "1A", 1 "A2").
    virtual int GetSceneNumberScheme() const = 0;
    // What follows the linked item on the run's behalf, asked for whenever the run's links
    // change; null when nothing does (a text without a script follows nothing).
    virtual std::unique_ptr<SVSPLinkObserver> MakeLinkObserver(SVSPParagraphRun&, const SVUUID&) { return nullptr; }
};
