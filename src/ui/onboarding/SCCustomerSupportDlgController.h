#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

// Customer Support (Help menu): how to reach help. The help paragraph names five support pages
// ("chat", "email", "interactive troubleshooter", "knowledge base", "phone ticket"), each a link
// to the https address of its setting; the support home page as a link of its own; the
// program's version; and the system information (version, system, kernel, Qt) as a text the
// writer copies with Copy. Links open in the system browser. Modal; Close ends it.
class SCCustomerSupportDlgController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kParagraph[] =
        "Many Scrivora questions can be answered by using the searchable online knowledge base or the "
        "interactive troubleshooter. If you need further assistance, please open an email, chat or phone "
        "ticket with a technician.";
    // The settings of the pages' addresses.
    static constexpr char kHomeKey[] = "SupportHomeLink";
    struct Phrase {
        const char* text;
        const char* key;
    };
    // In the alphabetical order of the phrases.
    static constexpr Phrase kPhrases[] = {
        {"chat", "SupportChatLink"},
        {"email", "SupportEmailLink"},
        {"interactive troubleshooter", "SupportTroubleshooterLink"},
        {"knowledge base", "SupportKnowledgeBaseLink"},
        {"phone ticket", "SupportPhoneLink"},
    };

    explicit SCCustomerSupportDlgController(QWidget* parent = nullptr);

    // Makes the window, runs it modally, then lets it go.
    static void DoCustomerSupportDlg();
    // The system information text: program version, system, kernel and Qt.
    static QString SystemInformation();

    // The paragraph's links: (phrase, address) in the text's order.
    std::vector<std::pair<QString, QString>> GetLinks() const;

    QLabel* GetVersionField() const { return mVersion; }
    QTextBrowser* GetParagraphField() const { return mParagraph; }
    QTextBrowser* GetSupportHomeField() const { return mHome; }
    QPlainTextEdit* GetSystemInfoText() const { return mSystemInfo; }
    QPushButton* GetSystemInfoButton() const { return mCopy; }
    QPushButton* GetCloseButton() const { return mClose; }

private:
    void BuildParagraph();
    void BuildHomeLink();

    QLabel* mVersion;
    QTextBrowser* mParagraph;
    QLabel* mHomeLabel;
    QTextBrowser* mHome;
    QPlainTextEdit* mSystemInfo;
    QPushButton* mCopy;
    QPushButton* mClose;
};
