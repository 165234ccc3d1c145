#pragma once

#include "model/documents/SVSPDocument.h"
#include "ui/app/SCGalleyDocument.h"

#include <memory>
#include <vector>

class SCNSDocument;
class SCTitlePageDlg;
class SVScript;

// The platform document of a script. With a document object it gets the script window the
// window forms make (none while they are not installed), its scene list is built at once and the
// core document observes what it needs; without one (a scratch or comparison document) it is only
// the core script document.
//
// It keeps at most one editor of its title page (SCTitlePageDlg) from ShowTitlePage until the
// editor's window closes or the document goes.
class SCSPDocument : public SCGalleyDocument {
public:
    // With the document object that owns it (may be null: windowless and unowned).
    explicit SCSPDocument(SCNSDocument* owner);
    // The same, its core document made for a file's load to fill next (SVSPDocument::ForLoading).
    SCSPDocument(SCNSDocument* owner, SVSPDocument::ForLoading);
    ~SCSPDocument() override;

    SVSPDocument* GetSPDocument() const;
    // Posts "document is being saved" and "document will save" (without sender), then writes as
    // the text-engine document does.
    int SaveToFile(const SVFileSpec& destination) override;
    // 6, plus 1 for a read-only document.
    int GetFileKind() const override;
    // The script text's elements in list order, each with whether find searches in it.
    std::vector<ProxyElement> GetProxyElements() const override;
    // The paragraphs of the script text that carry a data string of the kind.
    std::vector<ProxyParData> CollectParData(int kind) const override;
    // The core document registers its observers (after a blank script is made).
    void StartCoreObservers();
    // The first script document of the open documents, front to back, whose script is the given
    // one; null when none.
    static SCSPDocument* FindOpenDocumentForScript(const SVScript* script);

    // Ends every display mode of the script text, then brings the title page's editor forward,
    // made (and shown, with the windows form's menus) when there is none. Null without a script.
    SCTitlePageDlg* ShowTitlePage();
    // Lets the editor go (its window closed): it is deleted once the event being handled is done,
    // or with the document, whichever comes first.
    void ForgetTitlePage();
    // The editor; null when none is open.
    SCTitlePageDlg* GetTitlePageDlg() const { return mTitlePageDlg.get(); }

private:
    // With an owner: the script window, the scene list and the core document's observers.
    void AttachToOwner(SCNSDocument* owner);
    // Deletes the editor that ForgetTitlePage let go.
    void DropClosedTitlePage(const SCTitlePageDlg* titlePage);

    std::unique_ptr<SCTitlePageDlg> mTitlePageDlg;
    std::vector<std::unique_ptr<SCTitlePageDlg>> mClosedTitlePages;
};
