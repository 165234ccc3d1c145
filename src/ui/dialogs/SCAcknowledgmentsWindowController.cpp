/*
 * Keeps at most one shared acknowledgements dialog and shows it centred. ShowAcknowledgments takes
 * the window from SharedWindowController, which builds one when the pointer in Shared is null. The
 * shared window deletes itself on closing, and closeEvent empties that pointer first.
 */
#include "ui/dialogs/SCAcknowledgmentsWindowController.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace {

QPointer<SCAcknowledgmentsWindowController>& Shared() {
    static QPointer<SCAcknowledgmentsWindowController> shared;
    return shared;
}

} // namespace

SCAcknowledgmentsWindowController::SCAcknowledgmentsWindowController(const std::string& textPath, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SCAcknowledgmentsWindowController"));
    setWindowTitle(QStringLiteral("Acknowledgments"));
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    mText = new QPlainTextEdit(this);
    mText->setReadOnly(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(12);
    mText->setFont(font);
    QFile file(QString::fromStdString(textPath));
    if (file.open(QIODevice::ReadOnly))
        mText->setPlainText(QString::fromUtf8(file.readAll()));
    layout->addWidget(mText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role; routing it to close() makes closeEvent run.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

std::string SCAcknowledgmentsWindowController::DefaultTextPath() {
    try {
        // No separator is added here, so the folder's path has to end in one.
        return SVDirectoryFactory::Instance().GetDataResourcesFolderSpec().GetPath() + "Resources/" + kResourceName;
    } catch (const std::exception&) {
        // This is the constructor's default argument: uncaught, the exception would leave
        // SharedWindowController before a window exists.
        return std::string();
    }
}

SCAcknowledgmentsWindowController& SCAcknowledgmentsWindowController::SharedWindowController() {
    QPointer<SCAcknowledgmentsWindowController>& shared = Shared();
    if (!shared) {
        shared = new SCAcknowledgmentsWindowController();
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *shared;
}

SCAcknowledgmentsWindowController* SCAcknowledgmentsWindowController::GetShared() { return Shared().data(); }

void SCAcknowledgmentsWindowController::ShowAcknowledgments(const QWidget* over) {
    SCAcknowledgmentsWindowController& window = SharedWindowController();
    QRect area;
    if (over && over->window())
        area = over->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // A 560 by 480 window over an area centred at (800, 450) moves to (520, 210).
    if (area.isValid())
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    window.raise();
}

// Deletion on close is deferred, so without the reset a request made in between would get the
// closing window. The comparison keeps a directly constructed dialog from clearing the shared one.
void SCAcknowledgmentsWindowController::closeEvent(QCloseEvent* event) {
    // The window goes with its closing; the next request makes a new one.
    if (Shared() == this)
        Shared() = nullptr;
    QDialog::closeEvent(event);
}
