#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "model/runs/SVSPLinkObserver.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class SVElement;
class SVListItem;
class SVNotification;
class SVScript;
class SVSPParagraphRun;
class SVSPText;
class SVStyleSheetID;

namespace sv::link {
template <class Item>
class SPLink;
} // namespace sv::link

// The links of script paragraphs to the list items of the boards: removing and testing them,
// walking to the outline items that enclose a position, and the observer of a linked outline
// item's colour and selection.
namespace SVScriptUtils {

// Removes every list-item link of the paragraph run at the position (the flag is not used). Only
// the root text's runs are changed: nothing in a second, linked view.
void UnlinkListItems(SVScript& script, int position, bool flag);
// Whether the paragraph run at the position exists and holds a link.
bool RunHasListItemLinks(const SVScript& script, int position);

// (run, item level, level limit, item) → whether the item counts as the next ancestor.
using OutlineAncestorVisitor = std::function<bool(SVSPParagraphRun& run, int level, int limit, SVListItem& item)>;
// Walks the runs of [0, position] from the last to the first and hands the visitor every linked
// item whose "Level" is above the current level (starting at 1); an accepted item raises the
// current level to its own. Stops once the level reaches 11.
void VisitOutlineAncestors(SVSPText& text, int position, const OutlineAncestorVisitor& visitor);
// The outline level of the element with that style sheet; 1 when no element has it.
int GetOutlineLevelOfStyleSheet(const SVScript& script, const SVStyleSheetID& id);
// The structure range that starts at the paragraph at the position: the first stretch of that
// paragraph's element from there; none when it is empty or does not start there.
std::optional<SVGenericRange<int>> FindStructureRange(SVSPText& text, int position);
// The text a run's link to the item covers: the structure range of the run's paragraph, as the
// run keeps it for its link scope. Null when the link's item is not the one of the id or does
// not resolve, or when the paragraph opens no structure range.
using LinkScopeList = std::list<SVGenericRange<int>>;
std::unique_ptr<LinkScopeList> BuildLinkScopeList(const SVSPParagraphRun& run, SVSPText& text, const SVUUID& itemID,
                                                  const sv::link::SPLink<SVListItem>& link);
// Always nil.
SVUUID GetOutlineItemId(const SVScript& script, int position, const SVElement* element);

// Follows an outline item for the paragraph of a run linked to it: a change of the item's
// "Color" posts "Script Changed" with the script as sender; a change of its "IsSelected" redraws
// the first line of the paragraph. The paragraph is found again by its identifier at each change
// (the run may have moved); the text is held weakly, so an observer outliving it does nothing.
class FromListItemSyncObserver : public SVSPLinkObserver {
public:
    // (notification, text, paragraph range without its closing return).
    using Callback = std::function<void(const SVNotification&, SVSPText&, const SVGenericRange<int>&)>;

    // Observes nothing when the run is null, the text is gone or has no script, or the script has
    // no list item of the id.
    FromListItemSyncObserver(const SVSPParagraphRun* run, std::weak_ptr<SVSPText> text, const SVUUID& itemID);
    ~FromListItemSyncObserver() override;

    // The attribute keys observed.
    bool Observes(const std::string& key) const { return mRecords.contains(key); }
    std::size_t GetObservedCount() const { return mRecords.size(); }

private:
    class Record;
    std::unordered_map<std::string, std::unique_ptr<Record>> mRecords;
};

} // namespace SVScriptUtils
