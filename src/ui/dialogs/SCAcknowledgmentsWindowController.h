#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

// The acknowledgements: the libraries and fonts the program is built with and ships, with their
// licences, as plain text from the resource "Acknowledgments.txt" in the system font at 12
// points. One window at a time, centred, not modal; closing it lets it go, and the next request
// reads the text afresh into a new window.
class SCAcknowledgmentsWindowController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kResourceName[] = "Acknowledgments.txt";

    explicit SCAcknowledgmentsWindowController(const std::string& textPath = DefaultTextPath(), QWidget* parent = nullptr);

    // The one window, made on the first request after the last one closed.
    static SCAcknowledgmentsWindowController& SharedWindowController();
    static SCAcknowledgmentsWindowController* GetShared();
    // Centres the shared window over the widget's window (or the screen) and shows it.
    static void ShowAcknowledgments(const QWidget* over);
    static std::string DefaultTextPath();

    QPlainTextEdit* GetTextView() const { return mText; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* mText;
};
