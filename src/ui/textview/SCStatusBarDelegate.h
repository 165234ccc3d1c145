#pragma once

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

// What fills a window's status bar: each placard of the bar is handed to it in turn and it sets
// the placard up (the first time) and shows its present value. Main thread only.
class SCStatusBarDelegate {
public:
    SCStatusBarDelegate() = default;
    SCStatusBarDelegate(const SCStatusBarDelegate&) = delete;
    SCStatusBarDelegate& operator=(const SCStatusBarDelegate&) = delete;
    virtual ~SCStatusBarDelegate() = default;

    // The current page and the page count.
    virtual void UpdatePagePlacard(QPushButton& placard) = 0;
    virtual void UpdateZoomPlacard(QComboBox& popUp) = 0;
    virtual void UpdateZoomSlider(QSlider& slider) = 0;
    // Checked while the application is in distraction-free mode.
    virtual void UpdateDistractionFreeButton(QAbstractButton& button) = 0;
    virtual void UpdateNightModeButton(QAbstractButton& button) = 0;
    virtual void UpdateScenePlacard(QWidget& placard) = 0;
    virtual void UpdateStatusText(QLabel& text) = 0;
};
