/*
 * Asks for consent to usage data in one shared modal window and carries the answer to the
 * preferences and the analytics service. Show runs the modal loop, and the buttons' handlers or
 * reject end it through done. Accept and Decline store the answer before they switch the service,
 * while reject leaves both alone.
 */
#include "ui/analytics/SCGetMoreOutOfSVDialog.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/analytics/SVAnalytics.h"
#include "model/app/SVWebLinks.h"
#include "platform/loop/SCModalPresenter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

// Holds the one window for Shared, GetExisting and Release. It returns a reference to the pointer
// itself, so that Shared can fill it and Release can empty it; after a Release, Shared makes a new
// window.
std::unique_ptr<SCGetMoreOutOfSVDialog>& Kept() {
    static std::unique_ptr<SCGetMoreOutOfSVDialog> dialog;
    return dialog;
}

QPushButton* MakeButton(const char* title, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), parent);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Return would then
    // press one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void StoreOptIn(bool on) {
    // Without a preferences object the answer is not stored, though the callers still switch the
    // analytics and end the dialog.
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetOptIn(on);
}

} // namespace

SCGetMoreOutOfSVDialog::SCGetMoreOutOfSVDialog(QWidget* parent)
    : QDialog(parent), mText(new QLabel(QString::fromUtf8(kExplanation), this)),
      mAccept(MakeButton(kAcceptTitle, this)), mDecline(MakeButton(kDeclineTitle, this)),
      mTerms(MakeButton(kTermsTitle, this)), mPrivacy(MakeButton(kPrivacyTitle, this)) {
    setObjectName("GetMoreOutOfSV");
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowModality(Qt::ApplicationModal);
    mText->setWordWrap(true);
    mText->setObjectName("explanation");
    mText->setMinimumWidth(420);
    mTerms->setFlat(true);
    mPrivacy->setFlat(true);
    mAccept->setObjectName("accept");
    mDecline->setObjectName("decline");

    auto* links = new QHBoxLayout;
    links->addWidget(mTerms);
    links->addWidget(mPrivacy);
    links->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mDecline);
    buttons->addWidget(mAccept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addLayout(links);
    layout->addLayout(buttons);

    connect(mAccept, &QPushButton::clicked, this, [this] { Accept(); });
    connect(mDecline, &QPushButton::clicked, this, [this] { Decline(); });
    connect(mTerms, &QPushButton::clicked, this, [this] { ClickedTermsOfService(); });
    connect(mPrivacy, &QPushButton::clicked, this, [this] { ClickedPrivacyPolicy(); });
}

SCGetMoreOutOfSVDialog& SCGetMoreOutOfSVDialog::Shared() {
    if (!Kept())
        Kept() = std::make_unique<SCGetMoreOutOfSVDialog>();
    return *Kept();
}

SCGetMoreOutOfSVDialog* SCGetMoreOutOfSVDialog::GetExisting() { return Kept().get(); }

void SCGetMoreOutOfSVDialog::Release() { Kept().reset(); }

void SCGetMoreOutOfSVDialog::Show() {
    sv::platform::RunModal(*this);
    // Takes the window down if it is still visible after the loop. That close can reach reject,
    // which stores nothing, so an answer already given stands.
    close();
}

void SCGetMoreOutOfSVDialog::showEvent(QShowEvent* event) {
    // The base handler comes first because it may position the dialog itself, which would undo the
    // move below. For an available area of 1920 by 1040 at (0, 0) and a 500 by 200 window, the
    // centres are (959, 519) and (249, 99), so the window goes to (710, 420).
    QDialog::showEvent(event);
    // Centred, and no control has the focus, so no key chooses for the writer.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

void SCGetMoreOutOfSVDialog::Accept() {
    // The answer is stored first, then the service follows it, then the loop ends.
    StoreOptIn(true);
    if (const SVAnalytics::Holder& analytics = SVAnalytics::GetInstance())
        analytics->Enable();
    done(QDialog::Accepted);
}

void SCGetMoreOutOfSVDialog::Decline() {
    StoreOptIn(false);
    if (const SVAnalytics::Holder& analytics = SVAnalytics::GetInstance())
        analytics->Disable();
    // The result code is the same as for a dismissed window; only the stored answer tells a
    // refusal from no answer.
    done(QDialog::Rejected);
}

// Bypasses Decline on purpose of the rule that dismissal is no answer: a choice stored earlier
// stays as it was.
void SCGetMoreOutOfSVDialog::reject() { done(QDialog::Rejected); }

void SCGetMoreOutOfSVDialog::ClickedTermsOfService() { SVWebLinks::OpenWebLinkOrLog(kTermsLink); }

void SCGetMoreOutOfSVDialog::ClickedPrivacyPolicy() { SVWebLinks::OpenWebLinkOrLog(kPrivacyLink); }
