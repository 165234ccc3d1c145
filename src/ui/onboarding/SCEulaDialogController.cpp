/*
 * Shows the license agreement and stores the writer's consent as a preference. PresentEULA asks
 * IsAgreed first and opens the dialog only when no consent is stored. The constructor loads the
 * text, and the outcome in mLoaded governs both the Agree button and Agree itself, so a text that
 * could not be shown cannot be agreed to.
 */
#include "ui/onboarding/SCEulaDialogController.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/prefs/SVPreferences.h"
#include "platform/loop/SCModalPresenter.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <exception>

SCEulaDialogController::SCEulaDialogController(QWidget* parent) : SCEulaDialogController(DefaultTextPath(), parent) {}

SCEulaDialogController::SCEulaDialogController(const std::string& textPath, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCEULADialog"));
    setWindowTitle(QStringLiteral("License Agreement"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Please read the license agreement. To use Scrivora, you must agree to it."), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    mText = new QTextBrowser(this);
    mText->setObjectName(QStringLiteral("eulaTextView"));
    mText->setOpenLinks(false);
    layout->addWidget(mText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    mDisagree = new QPushButton(QStringLiteral("Disagree"), this);
    mAgree = new QPushButton(QStringLiteral("Agree"), this);
    buttons->addWidget(mDisagree);
    buttons->addWidget(mAgree);
    layout->addLayout(buttons);
    connect(mAgree, &QPushButton::clicked, this, [this] { Agree(); });
    connect(mDisagree, &QPushButton::clicked, this, [this] { done(kQuitCode); });
    // LoadText writes into mText, so the browser must exist by now. After a failure the dialog
    // still opens, with Disagree as its working button.
    mLoaded = LoadText(textPath);
    mAgree->setEnabled(mLoaded);
    if (mLoaded)
        mAgree->setDefault(true);
    else
        SVLogStream::Log("The license agreement could not be read from " + textPath + "; Agree stays disabled");
}

// A failed folder lookup becomes an empty path, which LoadText refuses, so the dialog appears with
// Agree disabled instead of the exception leaving the constructor.
std::string SCEulaDialogController::DefaultTextPath() {
    try {
        return SVDirectoryFactory::Instance().GetDataResourcesFolderSpec().GetPath() + "Resources/" + kResourceName;
    } catch (const std::exception&) {
        return std::string();
    }
}

bool SCEulaDialogController::LoadText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    // A file that is empty or holds nothing but white space counts as not loaded.
    if (html.trimmed().isEmpty())
        return false;
    mText->setHtml(html);
    return true;
}

void SCEulaDialogController::Agree() {
    // Holds for calls that do not come from the button, too.
    if (!mLoaded)
        return;
    // Stored before the dialog ends, so a result of kAgreed means SetBool has already run.
    SVPreferences().SetBool(kAgreedKey, true);
    done(kAgreed);
}

bool SCEulaDialogController::IsAgreed() {
    bool agreed = false;
    try {
        SVPreferences().GetBool(kAgreedKey, agreed);
    } catch (const std::exception&) {
        // A failed read counts as not agreed, so the dialog is shown again rather than skipped.
        return false;
    }
    return agreed;
}

int SCEulaDialogController::PresentEULA() {
    if (IsAgreed())
        return kNotShown;
    SCEulaDialogController dialog;
    const int result = sv::platform::RunModal(dialog);
    // Every result other than kAgreed becomes kQuitCode, including the one from closing the window
    // or pressing Escape.
    return result == kAgreed ? kAgreed : kQuitCode;
}
