#pragma once

#include <QWidget>

class SVGraphics;
class SCBlankView;

// What draws a blank view: OnDraw gets the core's graphics over the view's painter, origin at
// the top left. The base draws nothing.
class SCBlankViewController {
public:
    SCBlankViewController() = default;
    SCBlankViewController(const SCBlankViewController&) = delete;
    SCBlankViewController& operator=(const SCBlankViewController&) = delete;
    virtual ~SCBlankViewController() = default;

    virtual void OnDraw(SVGraphics& graphics);

    SCBlankView* GetBlankView() const { return mBlankView; }
    void SetBlankView(SCBlankView* view) { mBlankView = view; }

private:
    SCBlankView* mBlankView = nullptr;
};

// A view that hands its drawing to its controller through the core's graphics: each paint event
// makes a graphics object over the view's painter and bounds, lends it to the controller's OnDraw
// and drops it afterwards.
class SCBlankView : public QWidget {
    Q_OBJECT
public:
    explicit SCBlankView(QWidget* parent = nullptr);

    // Not owned.
    SCBlankViewController* GetViewController() const { return mController; }
    void SetViewController(SCBlankViewController* controller) { mController = controller; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SCBlankViewController* mController = nullptr;
};
