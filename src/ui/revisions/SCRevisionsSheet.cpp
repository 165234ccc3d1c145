/*
 * Opens the revisions window as a sheet and ties its lifetime to that window. Open finds the
 * script text and the document window, builds the sheet and hands it to a SheetKeeper, a child
 * object of the sheet's dialog. When the dialog ends it is deleted, and the keeper takes the sheet
 * and its controller along. FindOpenOn goes the other way, from a document window through its
 * child dialogs to the keeper.
 */
#include "ui/revisions/SCRevisionsSheet.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/revisions/SCRevisionsWindowController.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QDialog>

namespace {

// Keeps an open sheet as long as its window lives (a child of the window).
class SheetKeeper : public QObject {
public:
    SheetKeeper(std::unique_ptr<SCRevisionsSheet> sheet, QDialog& window)
        : QObject(&window), mSheet(std::move(sheet))
    {
        setObjectName(QStringLiteral("SCRevisionsSheet"));
    }
    // Runs while the window is being destroyed, so the controller is told before mSheet is
    // released and destroys it.
    ~SheetKeeper() override { mSheet->GetController().WindowGone(); }
    SCRevisionsSheet& GetSheet() const { return *mSheet; }

private:
    std::unique_ptr<SCRevisionsSheet> mSheet;
};

} // namespace

SCRevisionsSheet::SCRevisionsSheet(SVSPText& text, QWidget* documentWindow)
    : mController(std::make_unique<SCRevisionsWindowController>(text, documentWindow))
{
}

SCRevisionsSheet::~SCRevisionsSheet() = default;

bool SCRevisionsSheet::Open(SCNSDocument& document)
{
    // Counted before the checks, so calls that answer false are counted too.
    CountFeatureUse("Revisions Dialog", {{"category", "Revision"}});
    SCDocument* platform = document.GetSCDocument();
    auto* script = platform ? dynamic_cast<SVSPDocument*>(platform->GetDocument()) : nullptr;
    SVSPText* text = script && script->GetScript() ? script->GetScript()->GetText() : nullptr;
    auto* window = platform ? dynamic_cast<SCDocumentWindow*>(platform->GetDocumentWindow()) : nullptr;
    QWidget* shown = window ? window->GetMainWindow() : nullptr;
    if (!text || !shown)
        return false;
    auto sheet = std::make_unique<SCRevisionsSheet>(*text, shown);
    // Returning here destroys the sheet just built, as no keeper owns it yet.
    if (!shown->isVisible())
        return false;
    // Both references are taken before the sheet is moved. They stay valid, since the move changes
    // the owner and not the objects.
    QDialog& sheetWindow = *sheet->GetController().GetWindow();
    SCRevisionsWindowController& controller = sheet->GetController();
    // Not leaked: the window is its QObject parent and deletes it.
    new SheetKeeper(std::move(sheet), sheetWindow);
    // Once ended, the window goes and the sheet with it.
    QObject::connect(&sheetWindow, &QDialog::finished, &sheetWindow, &QObject::deleteLater);
    controller.BeginSheet();
    return true;
}

SCRevisionsWindowController* SCRevisionsSheet::FindOpenOn(const QWidget* documentWindow)
{
    if (!documentWindow)
        return nullptr;
    for (QDialog* window : documentWindow->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // SheetKeeper has no Q_OBJECT macro, so it is searched by object name and then checked
        // with dynamic_cast.
        auto* keeper = dynamic_cast<SheetKeeper*>(
            window->findChild<QObject*>(QStringLiteral("SCRevisionsSheet"), Qt::FindDirectChildrenOnly));
        // An ended window remains a child until its deferred deletion runs, so a closed controller
        // is passed over.
        if (keeper && !keeper->GetSheet().GetController().IsClosed())
            return &keeper->GetSheet().GetController();
    }
    return nullptr;
}
