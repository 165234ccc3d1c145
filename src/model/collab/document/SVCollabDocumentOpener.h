#pragma once

#include <memory>
#include <vector>

class SVDocument;
class SVTextDisplay;
class SVXMLDocument;

// Where a received script becomes a document of the program: a new window for the first
// arrival, the same window again for a later one (a refresh, a rejoin). Every document is read
// whole into a fresh core document before anything of an open one changes, so a script that
// cannot be read leaves the open document as it was. A peer's script is never written to a
// path here: it becomes an untitled document. Main thread only.
class SVCollabDocumentOpener {
public:
    SVCollabDocumentOpener() = default;
    SVCollabDocumentOpener(const SVCollabDocumentOpener&) = delete;
    SVCollabDocumentOpener& operator=(const SVCollabDocumentOpener&) = delete;
    virtual ~SVCollabDocumentOpener() = default;

    // Reads a script document whole; null when the script cannot be read (the reason is
    // written to the error stream).
    static std::shared_ptr<SVDocument> ReadScript(SVXMLDocument& script);

    // A new window for a document read from a received script (ReadScript); false when none
    // could be made.
    virtual bool OpenDocument(const std::shared_ptr<SVDocument>& read) = 0;
    // A document read from a received script takes the open document's place (its window shows
    // the new one); false, and the open document stays, when it could not.
    virtual bool ReplaceDocument(SVDocument& open, const std::shared_ptr<SVDocument>& read) = 0;
    // The text display showing the document's script in its window; null without one.
    virtual SVTextDisplay* GetTextDisplay(SVDocument& document);
    // Whether the document's window shows boards only (no script view): then a board, not the
    // script text, owns the undo history.
    virtual bool ShowsBoardsOnly(SVDocument& /*document*/) { return false; }
    // A received script closes the window the program shows at its launch (a program without
    // one has nothing to close).
    virtual void CloseLaunchWindow() {}
    // The writer holding the editing role changed: the navigator shows the session's state anew
    // (a program without a navigator has nothing to show).
    virtual void RefreshNavigator() {}
};

// The opener of a program without windows (a headless writer): it keeps the documents it
// made, and a reload replaces the kept one.
class SVCollabHeadlessDocuments : public SVCollabDocumentOpener {
public:
    bool OpenDocument(const std::shared_ptr<SVDocument>& read) override;
    bool ReplaceDocument(SVDocument& open, const std::shared_ptr<SVDocument>& read) override;
    SVTextDisplay* GetTextDisplay(SVDocument&) override { return nullptr; }

    const std::vector<std::shared_ptr<SVDocument>>& GetDocuments() const { return mDocuments; }
    // The document's window closed: the document is let go (it goes when nothing else holds it).
    void CloseDocument(const SVDocument& document);

private:
    std::vector<std::shared_ptr<SVDocument>> mDocuments;
};
