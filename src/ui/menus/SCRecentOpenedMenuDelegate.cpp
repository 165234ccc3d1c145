/*
 * Fills the Open Recent menu from the shared source each time it is about to show, and acts on the
 * item chosen. Items carry their index in the list, not a path, so a choice goes back to the
 * source for the path before opening it. The source is fetched anew in each step and may be null.
 */
#include "ui/menus/SCRecentOpenedMenuDelegate.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/logs/SVLogStream.h"
#include "core/strings/SVXMLStringMgr.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/menus/SCRecentDocumentsSource.h"

#include <QAction>
#include <QMenu>

#include <optional>
#include <string>

namespace {

QString TableText(const char* key) {
    const SVXMLStringMgr::Holder& strings = SVXMLStringMgr::GetInstance();
    return QString::fromStdString(strings ? strings->GetString(key) : std::string());
}

std::string FileNameOf(const std::string& path) {
    // "/docs/Play" has its last slash at 5 and gives "Play"; a path without a slash comes back
    // whole, and one ending in a slash gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

const std::int32_t SCRecentOpenedMenuDelegate::kRecentItemTag = SVFourCharCode("RcNT").GetCode();
const std::int32_t SCRecentOpenedMenuDelegate::kClearItemTag = SVFourCharCode("CLR!").GetCode();

SCRecentOpenedMenuDelegate::SCRecentOpenedMenuDelegate(QMenu* menu) : QObject(menu), mMenu(menu) {
    connect(menu, &QMenu::aboutToShow, this, &SCRecentOpenedMenuDelegate::Rebuild);
}

void SCRecentOpenedMenuDelegate::Rebuild() {
    SCRecentDocumentsSource* source = SCRecentDocumentsSource::GetShared();
    if (source)
        source->Synchronize();
    // The items of the last opening go (the menu owns them).
    mMenu->clear();
    const int count = source ? source->GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        // An unescaped "&" in a file name would be taken by Qt as the mark of an access key.
        const std::string title = sv::platform::EscapeMenuTitle(source->GetDisplayName(index));
        QAction* item = mMenu->addAction(QString::fromStdString(title));
        item->setData(kRecentItemTag);
        connect(item, &QAction::triggered, this, [this, index] { PerformRecentItem(index); });
    }
    if (count == 0) {
        mMenu->addAction(TableText("kNoneStr"))->setEnabled(false);
        return;
    }
    mMenu->addSeparator();
    QAction* clear = mMenu->addAction(TableText("kClearMenuTitle"));
    clear->setData(kClearItemTag);
    connect(clear, &QAction::triggered, this, &SCRecentOpenedMenuDelegate::PerformClear);
}

void SCRecentOpenedMenuDelegate::PerformRecentItem(int index) {
    SCRecentDocumentsSource* source = SCRecentDocumentsSource::GetShared();
    // The path is looked up at the moment of choosing, so a source gone since the menu was built,
    // or an index now past the list, ends here quietly.
    const std::optional<std::string> path = source ? source->GetURL(index) : std::nullopt;
    if (!path)
        return;
    // Qt does not support exceptions leaving a slot, so all are caught here. A plain false answer
    // is logged without an alert.
    try {
        if (!source->OpenRecent(*path))
            SVLogStream::Log("The recent document \"" + *path + "\" could not be opened");
    } catch (...) {
        std::string text;
        std::string detail;
        DescribeCurrentException(text, detail);
        SVLogStream::Log("The recent document \"" + *path + "\" could not be opened: " + text + detail);
        ShowAlert("The document \"" + FileNameOf(*path) + "\" could not be opened.", text + detail, kAlertOK);
    }
}

void SCRecentOpenedMenuDelegate::PerformClear() {
    if (SCRecentDocumentsSource* source = SCRecentDocumentsSource::GetShared())
        source->Clear();
}
