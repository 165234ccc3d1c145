#pragma once

#include <QPushButton>

#include <memory>

class SCThemeObserver;

// A toggle drawn as a pill with a thin outline: secondary text when off, the assistant's green
// with light text when on, the green look while the pointer rests on an unselected pill, and an
// outline that follows the colour theme (black by day, white at night, at alpha 0.247).
class SCPillButton : public QPushButton {
    Q_OBJECT
public:
    explicit SCPillButton(const QString& title = QString(), QWidget* parent = nullptr);
    ~SCPillButton() override;

    // The plain look's background, outline and title colour, the state kept (run again when a
    // reused item holds the button).
    void SetUp();
    // Theme 0 day (black outline), 1 and 2 night (white); any other index keeps the outline.
    void RefreshTheme(int theme);
    // True while the pointer rests on an unselected pill.
    bool IsHoverLook() const { return mHover; }
    QColor GetOutlineColor() const { return mOutline; }
    // The green of the selected and hovered look.
    static QColor GreenColor();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyLook();

    std::unique_ptr<SCThemeObserver> mThemeObserver;
    QColor mOutline{0, 0, 0, 63};
    bool mHover = false;
};
