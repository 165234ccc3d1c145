#pragma once

#include <QDialog>

// The About box: the program's version and year, and the libraries and fonts the program ships
// with their licences. Shown without a modal loop; Escape and OK close it.
class SCScrivoraAboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr char kVersion[] = "13.3.4 Build 117";
    static constexpr char kYear[] = "2023";

    explicit SCScrivoraAboutDialog(QWidget* parent = nullptr);

    // Centres the box over the window of the widget, or in the available area of the screen
    // without one, then shows it in front.
    void ShowCentred(const QWidget* over);

private:
    void CentreOver(const QWidget* over);
};
