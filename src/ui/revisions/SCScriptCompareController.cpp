/*
 * Lets the writer pick a second script and compares it with the one in the current window.
 * ChooseAndCompare shows a file panel built by CreateOpenPanel and waits for it, then PanelDidEnd
 * checks the choice, opens the file and passes both documents to CompareDocuments. The remaining
 * overrides supply what depends on the platform: new documents and the title of the current
 * window.
 */
#include "ui/revisions/SCScriptCompareController.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVSPDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/windows/SCWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

QString Text(int index)
{
    return QString::fromStdString(sv::GetString(SVStringID(sv::strings::kScrivoraSet, index)));
}

SVSPDocument* CoreScriptOf(const SCNSDocument& document)
{
    const SCDocument* platform = document.GetSCDocument();
    // Null when there is no platform document or when its core document is not a script, and the
    // base class is then built with null.
    return platform ? dynamic_cast<SVSPDocument*>(platform->GetDocument()) : nullptr;
}

} // namespace

// The current document is held by reference and asked for its window again later, so it must
// outlive this controller.
SCScriptCompareController::SCScriptCompareController(SCNSDocument& current, ResultFactory results)
    : SVScriptCompareController(CoreScriptOf(current)), mCurrent(current), mResults(std::move(results))
{
}

SCScriptCompareController::~SCScriptCompareController() = default;

std::unique_ptr<SVSPDocument> SCScriptCompareController::CreateDocument() { return std::make_unique<SVSPDocument>(); }

std::unique_ptr<sv::compare::SVCompareResultDocument> SCScriptCompareController::CreateResultDocument()
{
    // Without a factory there is no result document, and the answer is null.
    return mResults ? mResults() : nullptr;
}

std::string SCScriptCompareController::GetPlatformName() const
{
    const SCDocument* platform = mCurrent.GetSCDocument();
    const SCWindow* window = platform ? platform->GetDocumentWindow() : nullptr;
    // Without a window the name is empty, and the panel's message then shows an empty pair of
    // quotes.
    return window ? window->GetNormalizedTitle() : std::string();
}

std::unique_ptr<QFileDialog> SCScriptCompareController::CreateOpenPanel() const
{
    const SCDocument* platform = mCurrent.GetSCDocument();
    const SCWindow* window = platform ? platform->GetDocumentWindow() : nullptr;
    // The window is the panel's parent for placing it, while the returned pointer owns it and
    // normally deletes it first.
    auto panel = std::make_unique<QFileDialog>(window ? window->GetWidget() : nullptr, Text(kPanelTitle));
    panel->setObjectName(QStringLiteral("compareScriptsPanel"));
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(QStringLiteral("*.svx"));
    // Qt's own dialog has a widget layout that the message can be added to; a native panel has
    // none.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setLabelText(QFileDialog::Accept, Text(kPanelPrompt));
    auto* message = new QLabel(Text(kPanelMessageBefore) + QLatin1Char('"') + QString::fromStdString(GetPlatformName()) +
                                   QLatin1Char('"') + Text(kPanelMessageAfter),
                               panel.get());
    message->setObjectName(QStringLiteral("compareScriptsMessage"));
    message->setWordWrap(true);
    // rowCount() is the first row past the existing ones, so the message goes below everything and
    // spans the full width. If the layout is not a grid, it is not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(panel->layout()))
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    return panel;
}

void SCScriptCompareController::ChooseAndCompare()
{
    const std::unique_ptr<QFileDialog> panel = CreateOpenPanel();
    const int result = sv::platform::RunModal(*panel);
    // The panel is still alive here, because the chosen files are read from it.
    PanelDidEnd(*panel, result);
}

void SCScriptCompareController::PanelDidEnd(QFileDialog& panel, int result)
{
    if (result != QDialog::Accepted)
        return;
    const QStringList files = panel.selectedFiles();
    // Only the first file counts, and a folder or a path that no longer exists ends the command
    // quietly.
    if (files.isEmpty() || !QFileInfo(files.front()).isFile())
        return;
    // The panel leaves the screen before the work starts.
    panel.hide();
    // Hiding takes effect on screen only when events are handled. Clicks and keys are held back,
    // so no other command can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    const SVFile file(SVFileSpec(files.front().toStdString()));
    std::unique_ptr<SVSPDocument> other = OpenDocument(file);
    // The opened script stays owned here and is released when this returns, after the comparison
    // call.
    CompareDocuments(GetDocument(), other.get(), GetPlatformName());
}
