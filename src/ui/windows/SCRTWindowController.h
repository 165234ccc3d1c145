#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/windows/SCGalleyWindowController.h"

#include <QPointer>

#include <memory>

class QWidget;
class SCGalleyTextViewController;
class SCWindow;

// The controller of a rich-text document's window: a text document window whose middle (the
// text view's place) holds the document's one text view, with the status bar below. Activating
// the window refreshes the status bar from the text view's controller. The text is laid out on
// its pages when the window is made and again when the document has finished reading into it. It validates the
// appearance items (50510: checked for "System" while system mode is on, else for the current
// theme's name).
class SCRTWindowController : public SCGalleyWindowController, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    static constexpr int kAppearanceCommand = 50510;
    // Wide enough for a Letter page at 100 % (816 pixels) beside the vertical scroll bar, with
    // some room either side.
    static constexpr int kDefaultWidth = 880;
    static constexpr int kDefaultHeight = 900;

    // With its window (not shown yet) for the platform document.
    explicit SCRTWindowController(SCDocument& document);
    ~SCRTWindowController() override;

    // The window object of a rich-text document with its controller, its window and its one
    // view over the document's text; it owns the controller. Null when the document has no
    // rich text.
    static std::unique_ptr<SCWindow> MakeWindow(SCDocument& document);

    // The place of the text view in the window.
    QWidget* GetTextView() const;
    void SetTextView(QWidget* view);
    // The controller of the text view shown (not owned); null before one is shown.
    SCGalleyTextViewController* GetViewController() const;
    void SetViewController(SCGalleyTextViewController* controller);

    // The title of the appearance item names the appearance now in use.
    static bool CheckAppearanceMode(const SVCommandUIObject& item);
    void UpdateCommand(SVCommandUIObject& item) override;
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;

protected:
    void WindowDidBecomeKey() override;

private:
    class OpeningObserver;
    // The document's text is laid out on its pages again (once made, and when a read into it
    // ended).
    void RefreshTextLayout();

    std::unique_ptr<OpeningObserver> mOpeningObserver;
    QPointer<QWidget> mTextView;
    QPointer<SCGalleyTextViewController> mViewController;
};
