#pragma once

#include <QAbstractScrollArea>

class SVProductivityDashboardController;

// The chart of the statistics window: a horizontal scroll area over all pages of bars, painted by
// the dashboard model into the whole viewport at every paint (never into the damaged strip
// alone). Its content is as wide as the window sets it; the offset is the distance from the
// newest end (0 when scrolled fully right). A redraw of the visible data asks the model to fit
// its Y axis to the bars in view at the next paint, and paints at once.
class SCBarChartScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SCBarChartScrollView(QWidget* parent = nullptr);

    // Not owned; the dashboard model sets it when it opens the window.
    void SetDashboardController(SVProductivityDashboardController* controller) { mDashboardController = controller; }
    SVProductivityDashboardController* GetDashboardController() const { return mDashboardController; }
    void RedrawVisibleData();
    bool GetRedrawVisibleData() const { return mRedrawVisibleData; }
    double GetOffset() const;
    // The width of all pages; the view shows the newest end.
    void SetContentWidth(int width);
    int GetContentWidth() const { return mContentWidth; }
    void ScrollToNewest();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Paint();
    void UpdateRange();

    SVProductivityDashboardController* mDashboardController = nullptr;
    bool mRedrawVisibleData = false;
    int mContentWidth = 0;
};
