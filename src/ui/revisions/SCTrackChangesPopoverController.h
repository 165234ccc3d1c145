#pragma once

#include "model/revisions/popover/SVTrackChangesPopoverController.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <memory>

class SCGalleyTextView;
class SCTrackChangesPopoverViewController;
class SVSPText;

// The tracked-change popover of one script text view: shows the change the pointer rests on
// after the hover delay, or at once for the commands and navigation; keeps it in step with
// scrolling, typing and selection; a click in the text keeps hover popovers away for a second.
// A child of its view, so it lives as long as the view. Main thread only.
class SCTrackChangesPopoverController : public QObject, public SVTrackChangesPopoverController {
    Q_OBJECT
public:
    static constexpr int kClickBlockMs = 1000;
    // How far the text may scroll under a shown popover before it goes.
    static constexpr int kScrollTolerance = 50;
    // The gap between the change and the hover zone's anchor beside the popover.
    static constexpr int kAnchorGap = 14;

    // Attaches to the view: its pointer hooks drive the popover from now on.
    explicit SCTrackChangesPopoverController(SCGalleyTextView& view);
    ~SCTrackChangesPopoverController() override;

    // The controller attached to the view; null when none is.
    static SCTrackChangesPopoverController* ForView(const SCGalleyTextView& view);
    // The controller of the text view of the display manager's active pane; null when there is
    // none.
    static SCTrackChangesPopoverController* GetActive();

    void Hide() override;
    bool IsShown() const override;
    void OnScrollPositionChanged(const SVGenericPoint<int>& position) override;
    bool DisplayChange(const SVTrackedChangeInfo& info, bool delayed) override;
    // Whether the pointer (view coordinates) has left the zone that keeps the shown popover.
    bool IsOutsidePointerZone(const QPoint& pointer) const;

    // The pointer moved over the view with no button held / a button was pressed in it.
    void PointerMoved(const QPoint& pointer);
    void PointerPressed();
    bool IsClickBlocking() const { return mClickBlock.isActive(); }

    // Tests shorten the delays.
    void SetHoverDelay(int milliseconds);
    void SetClickBlockInterval(int milliseconds) { mClickBlock.setInterval(milliseconds); }

    SCGalleyTextView* GetView() const { return mView; }
    SVSPText* GetScriptText() const;
    SCTrackChangesPopoverViewController& GetViewController() const { return *mViewController; }

private:
    class NotificationObserver;

    QPointer<SCGalleyTextView> mView;
    std::unique_ptr<SCTrackChangesPopoverViewController> mViewController;
    std::unique_ptr<NotificationObserver> mObserver;
    QTimer mClickBlock;
};
