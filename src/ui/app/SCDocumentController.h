#pragma once

#include "platform/documents/SCNSDocumentController.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SCNSDocument;

// The application's document controller: it owns the open documents (front to back) and opens
// every document through one synchronous road, with no nested event loop and inside an autosave
// suspension. An open or a quit asked for while a document is being opened waits in a queue and
// runs once that open has finished. A file that is already open (the same canonical path, or the
// same device and inode, as through a link) is not opened twice. It keeps the persisted list of
// recent documents, closes documents one by one and ends the application's session before it
// closes them all. Main thread only.
class SCDocumentController : public SCNSDocumentController {
public:
    using SavePanel = std::function<std::optional<SCSavePanelChoice>(SCNSDocument& document, const std::string& proposedName,
                                                               const std::vector<std::string>& types)>;

    static constexpr char kDocumentOpened[] = "document opened";
    // The recent list in the settings, and its length.
    static constexpr char kRecentDocumentsKey[] = "RecentDocuments/Paths";
    static constexpr int kMaximumRecentDocuments = 100;

    // The first controller made becomes the shared one until it is destroyed.
    SCDocumentController();
    ~SCDocumentController() override;

    static SCDocumentController* GetShared();

    // ---- opening ----

    // Opens the file and answers its document (the open one when it is open already), or null
    // when it could not be opened (the document classes told the writer why). A progress dialog
    // named after the file shows meanwhile. The completion has run when the call returns, unless
    // the call came while another document was being opened: it then waits in the queue, runs
    // with the completion once that open has finished, and the call answers null. An opened
    // script or rich-text document is announced with "document opened" (the file's URL as info);
    // a failed open announces nothing.
    SCNSDocument* OpenDocumentWithContentsOfURL(const std::string& path, bool display,
                                                Completion completion = nullptr) override;
    // Opens each path in order, with display and no completion.
    void OpenURLs(const std::vector<std::string>& paths);
    // A new untitled document from the new-document template; null when it cannot be read.
    SCNSDocument* NewDocument();
    // Takes a document made elsewhere (blank, from XML) to the front; shows its window with the
    // flag. Answers the document.
    SCNSDocument* AddDocument(std::unique_ptr<SCNSDocument> document, bool show);
    bool IsOpening() const { return mOpening; }
    // Runs the quit now, or once the open in progress has finished.
    void RequestQuit(std::function<void()> quit);

    // ---- the documents ----

    std::vector<SCNSDocument*> GetOpenDocuments() const override;
    // The document of the file at the path (by canonical path, or by device and inode); null.
    SCNSDocument* FindDocumentForPath(const std::string& path) const;
    SCNSDocument* GetFrontDocument() const;

    // ---- saving ----

    std::optional<SCSavePanelChoice> RunSavePanel(SCNSDocument& document, const std::string& proposedName,
                                            const std::vector<std::string>& types) override;
    // The panel that asks where to save (the Qt file dialogs install theirs); none: a save of a
    // document without a file is cancelled.
    void SetSavePanel(SavePanel panel) { mSavePanel = std::move(panel); }
    void NoteDocumentSaved(SCNSDocument& document, const std::string& path) override;
    // Writes a copy of the document into the path as the type (an export, or a template); the
    // document keeps its file, name and modified state. Never the document's own file.
    bool SaveDocumentTo(SCNSDocument& document, const std::string& path, const std::string& type);

    // ---- closing ----

    // Asks the document whether it may close (Save / Don't Save / Cancel for a modified one) and
    // closes it. Answers whether it closed.
    bool CloseDocument(SCNSDocument& document);
    // Closes the document without asking and without saving: its changes are dropped (the
    // command-line conversion, which never writes its source).
    void CloseWithoutSaving(SCNSDocument& document);
    // Ends the application's session first, then closes the documents front to back; stops at
    // the first that stays open. Answers whether all closed.
    bool CloseAllDocuments();
    // What ends the application's session (the application object installs it).
    void SetSessionEnder(std::function<void()> ender) { mSessionEnder = std::move(ender); }

    // ---- recent documents ----

    // Most recent first, as stored.
    std::vector<std::string> GetRecentDocumentPaths() const;
    void NoteNewRecentDocument(const std::string& path);
    // Whether opened documents enter the recent list (on by default; a conversion touches none
    // of the writer's settings).
    void SetKeepsRecentDocuments(bool keeps) { mKeepsRecent = keeps; }
    void ClearRecentDocuments();

    // The hook of the usage events for opened files: "OpenRTF", "OpenTXT", "OpenPDF" by type.
    static std::string UsageEventForType(const std::string& type);

private:
    SCNSDocument* DoOpen(const std::string& path, bool display, const Completion& completion);
    void RunQueued();
    void TrackOpenFile(const SCNSDocument* document);
    void StoreRecent(const std::vector<std::string>& paths) const;

    struct PendingOpen {
        std::string path;
        bool display;
        Completion completion;
    };

    std::vector<std::unique_ptr<SCNSDocument>> mDocuments; // front first
    std::deque<PendingOpen> mPendingOpens;
    std::vector<std::function<void()>> mPendingQuits;
    SavePanel mSavePanel;
    std::function<void()> mSessionEnder;
    bool mOpening = false;
    bool mKeepsRecent = true;
};
