#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The usage-data consent window. Share Usage Data stores "OptIn" on and enables the analytics;
// No Thanks stores it off and disables them (which deletes what was waiting); closing the
// window (its close button or Escape) writes nothing, so on a first run consent stays off. The
// terms and privacy links open their pages and leave the window up. No button is the default:
// Return chooses nothing. One window per process (Shared), shown application-modal.
class SCGetMoreOutOfSVDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr char kTitle[] = "Help Improve Scrivora";
    static constexpr char kExplanation[] =
        "May Scrivora send anonymous usage data? It tells which features are used and how often, "
        "and helps decide what to improve. No script text, titles, names, file paths or account "
        "details are ever sent, and you can change your mind at any time in Preferences.";
    static constexpr char kAcceptTitle[] = "Share Usage Data";
    static constexpr char kDeclineTitle[] = "No Thanks";
    static constexpr char kTermsTitle[] = "Terms of Service";
    static constexpr char kPrivacyTitle[] = "Privacy Policy";
    static constexpr int kTermsLink = 1662;
    static constexpr int kPrivacyLink = 1663;

    explicit SCGetMoreOutOfSVDialog(QWidget* parent = nullptr);

    // The process's window, made on first use; Release lets it go before the Qt application.
    static SCGetMoreOutOfSVDialog& Shared();
    static SCGetMoreOutOfSVDialog* GetExisting();
    static void Release();

    // Runs the window application-modally; it is closed when the loop ends.
    void Show();

    void Accept();
    void Decline();
    void ClickedTermsOfService();
    void ClickedPrivacyPolicy();

    QPushButton* GetAcceptButton() const { return mAccept; }
    QPushButton* GetDeclineButton() const { return mDecline; }
    QPushButton* GetTermsButton() const { return mTerms; }
    QPushButton* GetPrivacyButton() const { return mPrivacy; }

    // Escape and the close button end the loop without an answer.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* mText;
    QPushButton* mAccept;
    QPushButton* mDecline;
    QPushButton* mTerms;
    QPushButton* mPrivacy;
};
