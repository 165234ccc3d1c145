#pragma once

#include "ui/boards/SCBoardView.h"

#include <QPointer>

#include <memory>

class SCArcwayPanel;
class SCScriptWindowController;
class SVCommandUIObject;
class SVScript;

// The Arcway strip's content in a script window: the board view of the script's Arcway (board
// kind 0, the first of the kind). It never takes the keyboard focus. Its height is the one the
// board keeps (the strip follows "Outline View Size Changed" of the script), never below the
// board's minimum, 90 without a board. It serves the window's Arcway commands: the Arcway zoom
// levels (13130 to 13135, enabled while the strip is to be shown, on at the board's level), the
// target script length (2900) and Send Arcway to Script (52001; 52002 does nothing), which the
// window validates through it. The lane strip (SCArcwayPanel) sits at its left, in the margin
// before the board's viewport, as wide as the panel model keeps it and level with the board's
// lanes. A document whose script is replaced (a revert) gets its views bound again. Main thread
// only.
class SCArcwayStripView : public SCBoardView {
    Q_OBJECT
public:
    static constexpr int kArcwayBoardKind = 0;
    static constexpr int kMinimumHeight = 90;
    static constexpr int kFirstZoomCommand = 13130;
    static constexpr int kLastZoomCommand = 13135;
    static constexpr int kTargetScriptLengthCommand = 2900;
    static constexpr int kSendArcwayToScriptCommand = 52001;
    static constexpr int kRefreshOutlineCommand = 52002;
    static constexpr char kOutlineViewSizeChanged[] = "Outline View Size Changed";

    // The strip of the window (parented by it later), its actions and validation given to the
    // window's controller.
    explicit SCArcwayStripView(SCScriptWindowController& window);
    ~SCArcwayStripView() override;

    // The script of the window's document now; null without one.
    SVScript* GetWindowScript() const;
    SVScript* GetBoundScript() const { return mScript; }
    // Binds the view to the Arcway of the window's script and keeps it from the keyboard focus.
    void InitializeBoards();
    // Detaches the view, then binds it again.
    void ResetBoardViews();
    // The board's minimum height; 90 without a board.
    int GetMinimumStripHeight() const;
    // The height the board keeps, at least the minimum.
    int GetStoredHeight() const;
    // Validates the window-level commands the strip serves; false for the others.
    bool UpdateWindowCommand(SVCommandUIObject& item) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lane strip at the view's left.
    SCArcwayPanel* GetLanePanel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Observer;
    void InstallWindowCommands();
    void FollowStoredHeight();
    // Keeps the viewport right of the lane strip and the strip level with the board.
    void PlaceLanePanel();

    // The window's controller, checked on each use: it may be going already.
    SCScriptWindowController* Window() const;

    QPointer<QObject> mWindow;
    QPointer<SCArcwayPanel> mLanePanel;
    std::unique_ptr<Observer> mObserver;
    SVScript* mScript = nullptr;
};

namespace sv::ui {
// Makes every script window show its Arcway in the strip above its panels, and the Plotwall as
// its panel type 4; the release takes both back.
void InstallBoardViews();
void ReleaseBoardViews();
} // namespace sv::ui
