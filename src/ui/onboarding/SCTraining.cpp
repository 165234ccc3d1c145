#include "ui/onboarding/SCTraining.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/onboarding/SVTutorial.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/onboarding/SCOnboardingTutorialViewController.h"
#include "model/textpanes/SVView.h"
#include "ui/textview/SCView.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/split/SCSplitView.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QPointer<SCOnboardingTutorialViewController>& Shown() {
    static QPointer<SCOnboardingTutorialViewController> shown;
    return shown;
}

// Counts the starts: a start still looking for its window gives up once another start (or a
// cancel) has come.
int& StartCount() {
    static int count = 0;
    return count;
}

} // namespace

SCOnboardingTutorialViewController* SCTraining::GetShownTutorial() {
    SCOnboardingTutorialViewController* shown = Shown().data();
    return shown && !shown->IsClosed() ? shown : nullptr;
}

int SCTraining::FormatOfMenuTag(int tag) {
    // The Screenplay tutorial's item carries its own id: 1800 is the Font menu's Other Size.
    if (tag == 90120 || tag == 1800)
        return 1;
    return tag >= 1801 && tag <= 1805 ? tag - 1799 : 0;
}

void SCTraining::Start() {
    if (mFormat < 1 || mFormat > SVTutorial::kFormatCount)
        return;
    {
        SCNewDocDialog dialog;
        dialog.SelectTemplateFromFormat(mFormat);
        if (!dialog.OpenSelectedTemplate())
            return;
    }
    ShowTutorial(mFormat, kWindowWaits, ++StartCount());
}

void SCTraining::CancelPendingStart() {
    ++StartCount();
}

void SCTraining::ShowTutorial(int format, int waits, int start) {
    if (start != StartCount())
        return;
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    auto* split = dynamic_cast<SCSplitView*>(display ? display->GetFrontSplitView() : nullptr);
    if (!split) {
        // A document opened while the program is still launching gets its window a moment later.
        if (waits > 0)
            QTimer::singleShot(kWindowWait, [format, waits, start] { ShowTutorial(format, waits - 1, start); });
        return;
    }
    SVSplitViewCommandFactory& commands = split->GetCommandFactory();
    commands.CreateCommand(kSplitSideBySide, *split).Execute();
    // The Plotwall goes into the first panel: the panel command acts on the active one, the
    // panel that has the focus.
    if (SVView* first = split->GetFirstPanel())
        split->SetActivePanel(first);
    if (SCView* first = split->GetFirstView(); first && first->GetWidget())
        first->GetWidget()->setFocus(Qt::OtherFocusReason);
    commands.CreateCommand(kShowPlotwall, *split).Execute();
    QWidget* window = split->GetWidget().window();
    // The window's frame (its decorations included) takes the screen's available area.
    if (QScreen* screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        const QSize decorations = window->frameGeometry().size() - window->geometry().size();
        window->resize(available.size() - decorations);
        window->move(available.topLeft());
    }
    window->update();
    QWidget* reference = window;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        reference = main->centralWidget();
    auto* plotwall = dynamic_cast<SCView*>(split->FindPanelOfType(SVView::kPlotwallPanel));
    if (!plotwall)
        plotwall = split->GetFirstView();
    QWidget* beat = plotwall && plotwall->GetWidget() ? plotwall->GetWidget() : &split->GetWidget();
    if (SCOnboardingTutorialViewController* old = Shown().data())
        old->SkipPressed();
    auto* tutorial = new SCOnboardingTutorialViewController(*reference, *beat, format);
    Shown() = tutorial;
    tutorial->ShowAtStart();
}
