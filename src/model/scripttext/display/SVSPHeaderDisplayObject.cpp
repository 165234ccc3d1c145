/*
 * Supplies the text of a script's header and footer fields. The page-dependent kinds first turn
 * the page index into a text range, then look up paragraph data from the range's start or search
 * the whole range for revisions; the active revision ignores the page. Kinds not handled here go
 * to the base class. CreateHeaderDisplay makes these objects, each bound to the script text that
 * created it.
 */
#include "model/scripttext/display/SVSPHeaderDisplayObject.h"

#include "core/services/documents/SVDocument.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

namespace {

// The text range of the page; false when no line lies on it.
bool PageRange(const SVSPText& text, int pageIndex, SVGenericRange<int>& range) {
    int64_t start = 0;
    int64_t end = 0;
    // A negative index is refused before the page table is asked. On failure range is left as it
    // was, so callers check the result before using it.
    if (pageIndex < 0 || !text.GetPageTable().Range(pageIndex, text.GetTextSize(), &start, &end))
        return false;
    range = {static_cast<int>(start), static_cast<int>(end), false};
    return true;
}

} // namespace

SVSPHeaderDisplayObject::SVSPHeaderDisplayObject(int kind, const SVSPText& owner)
    : SVHeaderDisplayObject(kind, owner), mScript(owner) {}

std::string SVSPHeaderDisplayObject::GetSceneText(int position) const {
    SVSPParagraphDataMgr* data = mScript.GetScriptParagraphDataMgr();
    if (!data)
        return {};
    const int scene = SVParDataInfo::FindSceneStart(*data, position);
    // A negative scene start means no heading was found, so no number is looked up.
    return scene < 0 ? std::string() : SVParDataInfo::GetParagraphDataString(*data, SVParDataInfo::kNumber, scene);
}

std::string SVSPHeaderDisplayObject::GetText(int pageIndex) const {
    SVGenericRange<int> page;
    switch (GetKind()) {
    case SVEmbeddedHeaderObject::kSceneNumber:
        return PageRange(mScript, pageIndex, page) ? GetSceneText(page.start) : std::string();
    case SVEmbeddedHeaderObject::kLabel: {
        SVSPParagraphDataMgr* data = mScript.GetScriptParagraphDataMgr();
        if (!data || !PageRange(mScript, pageIndex, page))
            return {};
        return SVParDataInfo(*data, SVParDataInfo::kLabel, page.start, SVParDataInfo::kBackward).GetString();
    }
    case SVEmbeddedHeaderObject::kActiveRevision: {
        SVRevisionMgr& revisions = mScript.GetRevisionMgr();
        // The count is tested first, so the active set is requested only when the list has one.
        return revisions.GetRevisionCount() == 0 ? std::string() : revisions.GetActiveRevision().GetName();
    }
    case SVEmbeddedHeaderObject::kCollatedRevisions: {
        if (!PageRange(mScript, pageIndex, page))
            return {};
        const SVRevisionMgr& revisions = mScript.GetRevisionMgr();
        // The whole page is searched, not just its top, so a revision on the last line counts too.
        const int index = revisions.GetHighestRevisionIndexInRange(const_cast<SVSPText&>(mScript), page);
        // An index past the list (a set removed since the text was marked) shows nothing.
        if (index < 0 || index >= revisions.GetRevisionCount())
            return {};
        return revisions.GetRevisions()[static_cast<std::size_t>(index)].GetName();
    }
    default:
        return SVHeaderDisplayObject::GetText(pageIndex);
    }
}

bool SVSPHeaderDisplayObject::IsOwnerDocument(const SVDocument* document) const {
    if (!document)
        return false;
    const SVTextInterface* text = const_cast<SVDocument*>(document)->GetTextInterface();
    // Compares identity, not content: the script is converted to its SVTextInterface base so that
    // both pointers have the same type.
    return text && text == static_cast<const SVTextInterface*>(&mScript);
}

// The caller owns the result, which holds a reference to this text, so the text must outlive it.
std::unique_ptr<SVHeaderDisplayObject> SVSPText::CreateHeaderDisplay(int kind) const {
    return std::make_unique<SVSPHeaderDisplayObject>(kind, *this);
}
