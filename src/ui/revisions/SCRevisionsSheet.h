#pragma once

#include <memory>

class QWidget;
class SCNSDocument;
class SCRevisionsWindowController;
class SVSPText;

// The revisions window of one script, shown as a sheet (window-modal) on its document window.
// Destroying the sheet ends it.
class SCRevisionsSheet {
public:
    // The document menu's action (Script > Revisions...).
    static constexpr char kAction[] = "revisionsDialogue";

    // Opens the sheet for the script of the document on its visible window; the sheet lives
    // until it ends (or the window goes). Answers false, showing nothing, for a document without
    // a script or a window that is not visible.
    static bool Open(SCNSDocument& document);

    // The window over the script text, on the document window.
    SCRevisionsSheet(SVSPText& text, QWidget* documentWindow);
    virtual ~SCRevisionsSheet();
    SCRevisionsSheet(const SCRevisionsSheet&) = delete;
    SCRevisionsSheet& operator=(const SCRevisionsSheet&) = delete;

    SCRevisionsWindowController& GetController() const { return *mController; }

    // The controller of the sheet open on the window; null when none is.
    static SCRevisionsWindowController* FindOpenOn(const QWidget* documentWindow);

private:
    std::unique_ptr<SCRevisionsWindowController> mController;
};
