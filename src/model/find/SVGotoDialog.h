#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/runs/SVParDataFinder.h"

#include <array>
#include <string>
#include <vector>

class SVElementList;
class SVNoteMarker;
class SVNotification;
class SVRevisionObject;
class SVSPText;

// The model behind the Go To tab of the find window: which go-to kinds the front window offers,
// the list of the chosen kind filled from the front script, and whether the go-to controls apply.
// The window's values are read and its lists written through the pure operations; the model keeps
// only the bookmarks, labels or scene numbers it collected for the list.
class SVGotoDialog : public SVObserver {
public:
    // The go-to kinds, as the window's kind value holds them.
    enum Kind : int {
        kPage = 0,
        kScene = 1,
        kParagraph = 2,
        kBookmark = 3,
        kRevision = 4,
        kHeaderLabel = 5,
        kScriptNote = 6,
    };
    static constexpr int kKindCount = 7;
    // The names of the kinds list, by kind.
    static constexpr std::array<const char*, kKindCount> kKindNames = {
        "Page", "Scene", "Paragraph", "Bookmark", "Revision", "Header label", "Script Note"};

    // Registers for the notifications it follows, from any sender.
    SVGotoDialog();
    // Removes every registration.
    ~SVGotoDialog() override;
    SVGotoDialog(const SVGotoDialog&) = delete;
    SVGotoDialog& operator=(const SVGotoDialog&) = delete;

    // "Active Document Changed" refills the lists; every notification followed brings the
    // controls' state up to date.
    void Notify(const SVNotification& notification) override;

    // ---- the window's side ----
    // The labels of the front text's pages, from the first.
    virtual void SetPages(const std::vector<std::string>& labels) = 0;
    // The scene numbers are in GetCollected.
    virtual void SetScenes() = 0;
    virtual void SetRevisions(const std::vector<SVRevisionObject>& sets) = 0;
    virtual void SetElements(const SVElementList& elements) = 0;
    // The bookmarks or header labels are in GetCollected (name and paragraph offset).
    virtual void SetBookmarks() = 0;
    virtual void SetHeaderLabels() = 0;
    // The script's note definitions; each row shows the definition's label.
    virtual void SetScriptNoteTypes(const std::vector<SVNoteMarker>& types) = 0;
    virtual int GetGoToType() const = 0;
    virtual void SetGoToType(int kind) = 0;
    // The names of the kinds the window offers, by kind from Page on.
    virtual void SetGoToKinds(const std::vector<std::string>& names) = 0;
    // The Go button becomes the default button while it is enabled, the Next button otherwise.
    virtual void UpdateDefaultButton() = 0;
    // Whether the front window's pane can be gone through, and whether it is a script window.
    virtual void SetTextPaneActive(bool paneUsable, bool scriptWindow) = 0;

    // ---- the operations ----
    // Offers the kinds of the front window (a kind chosen earlier that the window does not offer
    // falls back to Page), then fills the list of the chosen kind.
    void RefreshLists();
    // The pane is usable when the front window shows a text pane or its active pane is the
    // Plotwall; the window is a script window when its document is a script.
    void UpdateTextPaneState();
    // Page, then the others unless the front window shows the text of a document that is no
    // script (a rich text offers Page only).
    static std::vector<std::string> BuildKindList();
    // Whether the go-to controls are enabled for the kind: a usable pane, and a script window or
    // the kind Page.
    static bool IsTextPaneActive(bool paneUsable, bool scriptWindow, int kind);
    // The go-to kind that the find window's Show selects for its kind (2 to 8); -1 for a kind
    // that selects none.
    static int KindOfShow(int showKind);

    // The lists, from the front window (empty without the piece they come from).
    void FillPages();
    void FillScenes();
    void FillElements();
    void FillBookmarks();
    void FillRevisions();
    void FillHeaderLabels();
    void FillScriptNoteTypes();

    // The scene numbers, bookmarks or header labels collected last, in text order.
    const std::vector<SVParDataObject>& GetCollected() const { return mCollected.GetObjects(); }

private:
    // Collects the paragraph data of the kind of the front script (nothing without one).
    void Collect(int kind);

    SVParDataFinder mCollected{0};
};
