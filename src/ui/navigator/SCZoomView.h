#pragma once

#include <QWidget>

class QComboBox;
class QSlider;
class QToolButton;
class SCNavigatorContent;

// The zoom control of the navigator's table: a pop-up of nine percentages, a slider and minus and
// plus buttons that move it by 10. Whatever moves it, the pop-up shows the slider's value (a value
// that is no preset shows as a tenth entry until the next change) and the content gets it
// (SetZoomLevel). It starts at the stored table zoom ("custom.nav.zoom").
class SCZoomView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimum = 50;
    static constexpr int kMaximum = 300;
    static constexpr int kStep = 10;
    static constexpr int kPresets[9] = {50, 75, 100, 125, 150, 175, 200, 250, 300};

    explicit SCZoomView(QWidget* parent = nullptr);

    void SetContent(SCNavigatorContent* content) { mContent = content; }
    // The slider takes the percent (held inside its range).
    void SetZoom(int percent);
    int GetZoom() const;

    void PlusClicked();
    void MinusClicked();
    // The pop-up's title was chosen: its leading number, -1 without one, goes to SetZoom.
    void ZoomPopUpChanged(const QString& title);
    // The leading integer of the text; -1 when it starts with none.
    static int LeadingNumber(const QString& text);

    QComboBox* GetPopUp() const { return mPopUp; }
    QSlider* GetSlider() const { return mSlider; }
    QToolButton* GetPlusButton() const { return mPlus; }
    QToolButton* GetMinusButton() const { return mMinus; }

private:
    void UpdateZoomValues();
    // The pop-up shows the slider's value.
    void ShowValue();

    QComboBox* mPopUp;
    QSlider* mSlider;
    QToolButton* mMinus;
    QToolButton* mPlus;
    SCNavigatorContent* mContent = nullptr;
    bool mUpdating = false;
};
