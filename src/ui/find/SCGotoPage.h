#pragma once

#include "model/find/SVGotoDialog.h"

class SCFindController;

// The Go To tab's model over the find window's controller: the kinds, the lists, the chosen kind
// and the controls' state are the controller's.
class SCGotoPage : public SVGotoDialog {
public:
    explicit SCGotoPage(SCFindController& controller) : mController(controller) {}

    void SetPages(const std::vector<std::string>& labels) override;
    void SetScenes() override;
    void SetRevisions(const std::vector<SVRevisionObject>& sets) override;
    void SetElements(const SVElementList& elements) override;
    void SetBookmarks() override;
    void SetHeaderLabels() override;
    void SetScriptNoteTypes(const std::vector<SVNoteMarker>& types) override;
    int GetGoToType() const override;
    void SetGoToType(int kind) override;
    void SetGoToKinds(const std::vector<std::string>& names) override;
    void UpdateDefaultButton() override;
    void SetTextPaneActive(bool paneUsable, bool scriptWindow) override;

private:
    // The names of the paragraph data collected last.
    std::vector<std::string> CollectedNames() const;

    SCFindController& mController;
};
