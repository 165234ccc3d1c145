/*
 * Adapts the Go To model to the find window's controller by turning model objects into lists of
 * strings and forwarding them. No state is kept here: the kind is read back from the controller
 * whenever it is needed. The controller is held by reference and must outlive the page.
 */
#include "ui/find/SCGotoPage.h"

#include "model/elements/SVElementList.h"
#include "model/notes/SVNoteMarker.h"
#include "model/revisions/SVRevisionObject.h"
#include "ui/find/SCFindController.h"

std::vector<std::string> SCGotoPage::CollectedNames() const {
    std::vector<std::string> names;
    names.reserve(GetCollected().size());
    for (const SVParDataObject& item : GetCollected())
        names.push_back(item.GetName());
    return names;
}

void SCGotoPage::SetPages(const std::vector<std::string>& labels) { mController.SetPages(labels); }

// Scenes, bookmarks and header labels are read from the same collected list, so each of these
// setters must be called while the list holds its own kind of data.
void SCGotoPage::SetScenes() { mController.SetScenes(CollectedNames()); }

void SCGotoPage::SetRevisions(const std::vector<SVRevisionObject>& sets) {
    std::vector<std::string> names;
    names.reserve(sets.size());
    for (const SVRevisionObject& set : sets)
        names.push_back(set.GetName());
    mController.SetRevisions(names);
}

// The names keep the order of the element list, so a name's position equals the element's index.
void SCGotoPage::SetElements(const SVElementList& elements) {
    std::vector<std::string> names;
    for (int i = 0; i < elements.GetCount(); ++i)
        names.push_back(elements.GetElement(i)->GetName());
    mController.SetElements(names);
}

void SCGotoPage::SetBookmarks() { mController.SetBookmarks(CollectedNames()); }

void SCGotoPage::SetHeaderLabels() { mController.SetHeaderLabels(CollectedNames()); }

void SCGotoPage::SetScriptNoteTypes(const std::vector<SVNoteMarker>& types) {
    std::vector<std::string> labels;
    labels.reserve(types.size());
    for (const SVNoteMarker& type : types)
        labels.push_back(type.GetLabel());
    mController.SetScriptNoteTypes(labels);
}

int SCGotoPage::GetGoToType() const { return mController.GoToType(); }

void SCGotoPage::SetGoToType(int kind) { mController.SetGoToType(kind, false); }

void SCGotoPage::SetGoToKinds(const std::vector<std::string>& names) { mController.SetGoToKinds(names); }

void SCGotoPage::UpdateDefaultButton() { mController.UpdateDefaultButton(); }

void SCGotoPage::SetTextPaneActive(bool paneUsable, bool scriptWindow) {
    // The chosen kind takes part in the decision, so the same pane and window flags can give
    // another result after the kind changes.
    mController.SetTextPaneActive(IsTextPaneActive(paneUsable, scriptWindow, mController.GoToType()));
}
