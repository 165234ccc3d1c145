#include "ui/onboarding/SCTraining.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/onboarding/SVTutorial.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/onboarding/SCOnboardingTutorialViewController.h"
#include "ui/textview/SCView.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/split/SCSplitView.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<SCOnboardingTutorialViewController>& Shown() {
    static QPointer<SCOnboardingTutorialViewController> shown;
    return shown;
}

} // namespace

SCOnboardingTutorialViewController* SCTraining::GetShownTutorial() { return Shown().data(); }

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
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    auto* split = dynamic_cast<SCSplitView*>(display ? display->GetFrontSplitView() : nullptr);
    if (!split)
        return;
    SVSplitViewCommandFactory& commands = split->GetCommandFactory();
    commands.CreateCommand(kSplitSideBySide, *split).Execute();
    commands.CreateCommand(kShowPlotwall, *split).Execute();
    QWidget* window = split->GetWidget().window();
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->update();
    QWidget* reference = window;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        reference = main->centralWidget();
    SCView* first = split->GetFirstView();
    QWidget* beat = first && first->GetWidget() ? first->GetWidget() : &split->GetWidget();
    if (SCOnboardingTutorialViewController* old = Shown().data())
        old->SkipPressed();
    auto* tutorial = new SCOnboardingTutorialViewController(*reference, *beat, mFormat);
    Shown() = tutorial;
    tutorial->ShowAtStart();
}
