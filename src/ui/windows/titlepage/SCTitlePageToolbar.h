#pragma once

#include <QToolBar>

class QSize;

// The toolbar of title-page windows. Changing how its buttons show (text, icons or both), their
// size, or whether it shows at all redraws every visible title-page window of the program, so
// that the windows that share its look follow at once.
class SCTitlePageToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit SCTitlePageToolbar(QWidget* parent = nullptr);
    ~SCTitlePageToolbar() override;

    void SetDisplayMode(Qt::ToolButtonStyle style);
    void SetSizeMode(const QSize& iconSize);
    void setVisible(bool visible) override;

    // Every visible title-page window redraws.
    static void UpdateAllOpenTitlePageWindows();
};
