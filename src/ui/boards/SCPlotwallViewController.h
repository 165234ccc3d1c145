#pragma once

#include "core/text/colors/SVColor.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/textview/SCStatusBarDelegate.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QWidget;
class SCControlledView;
class SCPlotwallView;
class SVDisplayBoard;
class SVScript;

// The view controller of a script window's Plotwall panel: its view holds the Plotwall's board
// view, bound to the script's Plotwall (board kind 1, the first of the kind). It is the responder
// right after that view, so the menu and toolbar commands that reach the panel stop here: the
// board's commands run on the board (grid, new beats and images, links, arranging, clipboard,
// zoom, sending to the script), the panel commands go to the split view, and every other command
// of the script stops here and does nothing. Validation goes through the board (the split view
// for the panel commands). Nothing thrown by the board leaves an action or a validation: it is
// logged and the action does nothing more, the item stays disabled.
//
// It keeps the window's status bar in the Plotwall's state: the zoom pop-up with the board's
// levels (a level between them shown as one temporary entry), the zoom slider from 5 to 300, the
// page and scene placards and the status text hidden. Main thread only.
class SCPlotwallViewController : public QObject,
                                 public SCResponder,
                                 public SCCommandValidator,
                                 public SCStatusBarDelegate {
    Q_OBJECT
public:
    static constexpr int kPlotwallBoardKind = 1;
    static constexpr int kMinimumZoom = 5;
    static constexpr int kMaximumZoom = 300;
    // The usage events of a new beat by its key and from the menu.
    static constexpr char kShortcutAddBeat[] = "ShortcutAddBeat";
    static constexpr char kInsertBeat[] = "InsertBeat";

    // The script is not owned; it outlives the controller.
    explicit SCPlotwallViewController(SVScript* script);
    ~SCPlotwallViewController() override;

    // The panel's widget (deleted by whoever holds the panel) and the board view in it.
    QWidget* GetView() const;
    SCPlotwallView* GetPlotwallView() const { return mPlotwallView.data(); }
    std::weak_ptr<SVDisplayBoard> GetBoard() const { return mBoard; }
    SVScript* GetScript() const { return mScript; }

    // ---- commands ----
    void UpdateCommand(SVCommandUIObject& item) override;
    // Runs the command of the id as its menu item would; false when the board or the split view
    // did not take it.
    bool PerformCommand(int commandID);
    // The slider's level (clamped to 5..300), then the window's placards again.
    void ChangeZoomFromSlider(int level);
    // The links of the selection take the palette colour of the name (black for the palette's
    // "no colour"); false without a board or a selection to colour.
    bool SetConnectionColorNamed(const std::string& name);
    static SVColor ConnectionColorNamed(const std::string& name);

    // ---- status bar ----
    void UpdatePagePlacard(QPushButton& placard) override;
    void UpdateZoomPlacard(QComboBox& popUp) override;
    void UpdateZoomSlider(QSlider& slider) override;
    void UpdateDistractionFreeButton(QAbstractButton& button) override;
    void UpdateNightModeButton(QAbstractButton& button) override;
    void UpdateScenePlacard(QWidget& placard) override;
    void UpdateStatusText(QLabel& text) override;

private:
    void AddActions();
    bool Perform(SVCommandUIObject& sender);
    // The board, or the message thrown when it has gone.
    std::shared_ptr<SVDisplayBoard> LockBoard(const char* message) const;
    void FocusBoardView() const;
    void RefreshWindowPlacards();

    QPointer<SCControlledView> mDocView;
    QPointer<SCPlotwallView> mPlotwallView;
    std::weak_ptr<SVDisplayBoard> mBoard;
    SVScript* mScript;
    // Whether the input handled now came from the keyboard.
    std::function<bool()> mFromKeyboard;
};
