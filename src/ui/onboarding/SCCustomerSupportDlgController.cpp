/*
 * Builds the support dialog and turns its phrases and home address into links. The constructor
 * makes the widgets first, then BuildParagraph and BuildHomeLink fill the link fields with
 * addresses read through LinkSetting, accepting https ones only. A click goes through the handler
 * that LinkField installs to OpenHttpsLink. DoCustomerSupportDlg runs the dialog modally, and
 * GetLinks reads the paragraph's links back from its document.
 */
#include "ui/onboarding/SCCustomerSupportDlgController.h"

#include "model/app/SVScrivoraApp.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/onboarding/SCOnboardingLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtGlobal>

namespace {

// Used for both the version label and the system information, so the two agree. Without an
// application object a fixed number is shown.
QString VersionText() {
    if (const SVScrivoraApp* app = SVScrivoraApp::Get())
        return QString::fromStdString(app->GetVersionString());
    return QStringLiteral("13.3.4");
}

// A read-only text field without a frame whose anchors the dialog opens.
QTextBrowser* LinkField(QWidget* parent) {
    auto* field = new QTextBrowser(parent);
    // With both settings off the browser neither loads nor opens a clicked address itself; it
    // still emits anchorClicked, which leaves the handler below in charge.
    field->setOpenLinks(false);
    field->setOpenExternalLinks(false);
    field->setFrameShape(QFrame::NoFrame);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(field, &QTextBrowser::anchorClicked, field,
                     [](const QUrl& url) { sv::onboarding::OpenHttpsLink(url.toString().toStdString()); });
    return field;
}

QTextCharFormat AnchorFormat(const QString& address) {
    QTextCharFormat format;
    // The anchor flag and address make the text clickable but do not change its look, so the
    // colour and underline are set by hand.
    format.setAnchor(true);
    format.setAnchorHref(address);
    format.setForeground(QColor(0, 102, 204));
    format.setFontUnderline(true);
    return format;
}

} // namespace

SCCustomerSupportDlgController::SCCustomerSupportDlgController(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomerSupport"));
    setWindowTitle(QStringLiteral("Customer Support"));
    resize(520, 440);
    auto* layout = new QVBoxLayout(this);
    mVersion = new QLabel(QStringLiteral("Scrivora ") + VersionText(), this);
    mVersion->setObjectName(QStringLiteral("versionField"));
    layout->addWidget(mVersion);
    mParagraph = LinkField(this);
    mParagraph->setObjectName(QStringLiteral("paragraphField"));
    mParagraph->setFixedHeight(90);
    layout->addWidget(mParagraph);
    auto* home = new QHBoxLayout;
    mHomeLabel = new QLabel(QStringLiteral("Support home page:"), this);
    mHomeLabel->setObjectName(QStringLiteral("supportHomeLabel"));
    mHome = LinkField(this);
    mHome->setObjectName(QStringLiteral("supportHomeField"));
    mHome->setFixedHeight(28);
    home->addWidget(mHomeLabel);
    home->addWidget(mHome, 1);
    layout->addLayout(home);
    layout->addWidget(new QLabel(QStringLiteral("System information:"), this));
    mSystemInfo = new QPlainTextEdit(SystemInformation(), this);
    mSystemInfo->setObjectName(QStringLiteral("systemInfoText"));
    mSystemInfo->setReadOnly(true);
    layout->addWidget(mSystemInfo, 1);
    auto* buttons = new QHBoxLayout;
    mCopy = new QPushButton(QStringLiteral("Copy"), this);
    mCopy->setObjectName(QStringLiteral("systemInfoButton"));
    mClose = new QPushButton(QStringLiteral("Close"), this);
    mClose->setObjectName(QStringLiteral("closeButton"));
    mClose->setDefault(true);
    buttons->addWidget(mCopy);
    buttons->addStretch(1);
    buttons->addWidget(mClose);
    layout->addLayout(buttons);
    // Copies the whole text of the box, whatever part of it is selected.
    connect(mCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(mSystemInfo->toPlainText()); });
    connect(mClose, &QPushButton::clicked, this, [this] {
        hide();
        done(QDialog::Rejected);
    });
    // Both write into fields created above, so they run once the widgets exist.
    BuildParagraph();
    BuildHomeLink();
}

void SCCustomerSupportDlgController::BuildParagraph() {
    mParagraph->setPlainText(QString::fromUtf8(kParagraph));
    QTextDocument* document = mParagraph->document();
    for (const Phrase& phrase : kPhrases) {
        const QString address = QString::fromStdString(sv::onboarding::LinkSetting(phrase.key));
        // A phrase whose setting is empty or not an https address stays in the paragraph as plain
        // text.
        if (!address.startsWith(QLatin1String("https://")))
            continue;
        // The search starts at the top, ignores case and selects the first match, to which the
        // link format is then applied. A phrase added to kPhrases must therefore first occur in
        // kParagraph at the place that is meant to be the link.
        QTextCursor found = document->find(QString::fromUtf8(phrase.text));
        if (found.isNull())
            continue;
        found.mergeCharFormat(AnchorFormat(address));
    }
}

void SCCustomerSupportDlgController::BuildHomeLink() {
    const QString address = QString::fromStdString(sv::onboarding::LinkSetting(kHomeKey));
    // Cleared before the check, so without an https address the field is left empty. Otherwise the
    // address serves as both the link and its visible text.
    mHome->clear();
    if (!address.startsWith(QLatin1String("https://")))
        return;
    QTextCursor cursor(mHome->document());
    cursor.insertText(address, AnchorFormat(address));
}

std::vector<std::pair<QString, QString>> SCCustomerSupportDlgController::GetLinks() const {
    std::vector<std::pair<QString, QString>> links;
    for (QTextBlock block = mParagraph->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment is a run of text in one format, so a linked phrase comes back whole. The
            // order is the paragraph's, not that of kPhrases: with all five set, "knowledge base"
            // is first and "chat" fourth. The home link lies in another document and is not
            // included.
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor())
                links.emplace_back(fragment.fragment().text(), format.anchorHref());
        }
    return links;
}

QString SCCustomerSupportDlgController::SystemInformation() {
    // Passing all the values in one arg call fills the places in a single pass, so a percent sign
    // inside a system name is not taken for another place.
    return QStringLiteral("Scrivora %1\nSystem: %2\nKernel: %3 %4\nQt: %5\n")
        .arg(VersionText(), QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QString::fromLatin1(qVersion()));
}

void SCCustomerSupportDlgController::DoCustomerSupportDlg() {
    // The dialog lives on the stack and is destroyed once RunModal has returned; the active
    // window, if there is one, is its parent.
    SCCustomerSupportDlgController dialog(QApplication::activeWindow());
    sv::platform::RunModal(dialog);
}
