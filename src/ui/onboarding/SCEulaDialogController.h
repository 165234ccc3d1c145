#pragma once

#include <QDialog>

#include <string>

class QPushButton;
class QTextBrowser;

// The end-user agreement: the program's agreement text (the resource "eula.html") with Agree
// and Disagree. Agree stores "DisableEULADlg" and ends the window with kAgreed; Disagree ends it
// with kQuitCode, on which the launch quits (the agreement shows again at the next launch). Return
// acts on the button that has the focus. When the text cannot be read, Agree stays disabled and
// the failure is logged: nobody agrees to a text they were not shown.
class SCEulaDialogController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kAgreedKey[] = "DisableEULADlg";
    static constexpr char kResourceName[] = "eula.html";
    static constexpr int kNotShown = 0;
    static constexpr int kAgreed = 1;
    static constexpr int kQuitCode = 2;

    // Over the agreement of the program's resources, or of the file at the path.
    explicit SCEulaDialogController(QWidget* parent = nullptr);
    explicit SCEulaDialogController(const std::string& textPath, QWidget* parent = nullptr);

    // While "DisableEULADlg" is off: runs the agreement modally and answers its end (kAgreed or
    // kQuitCode, or the rejection a closed window gives, which also quits); kNotShown otherwise.
    static int PresentEULA();
    static bool IsAgreed();
    // The resource's path in the program's data folder.
    static std::string DefaultTextPath();

    QTextBrowser* GetTextView() const { return mText; }
    QPushButton* GetAgreeButton() const { return mAgree; }
    QPushButton* GetDisagreeButton() const { return mDisagree; }
    bool HasText() const { return mLoaded; }

private:
    void Agree();
    bool LoadText(const std::string& path);

    QTextBrowser* mText;
    QPushButton* mAgree;
    QPushButton* mDisagree;
    bool mLoaded = false;
};
