#include "ui/app/recent/SCOnLaunchDialogController.h"

#include "../UIDocumentsTestSupport.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/app/recent/SCRecentScriptCellView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingUsage : public SVUsageEventCounter {
public:
    explicit RecordingUsage(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string&, const std::string&) override { mEvents.push_back(event); }

private:
    std::vector<std::string>& mEvents;
};

// The application object with its recent list, and the launch window over it.
class SCOnLaunchDialogTest : public UIDocumentsTest {
protected:
    SCOnLaunchDialogTest() { SVUsageEventCounter::GetInstance(std::make_unique<RecordingUsage>(events)); }
    ~SCOnLaunchDialogTest() override
    {
        dialog.reset();
        recent.reset();
        SVUsageEventCounter::Reset();
    }

    // Scripts "0.svx" to "<count - 1>.svx" noted as opened, the last most recently; then the
    // recent list and the window.
    std::vector<std::string> Open(int count)
    {
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index) {
            paths.push_back(Write(std::to_string(index) + ".svx", ScriptXML("Entry " + std::to_string(index))));
            app.GetDocumentController().NoteNewRecentDocument(paths.back());
        }
        recent = std::make_unique<SCRecentOpenedMgr>(app.GetDocumentController());
        dialog = std::make_unique<SCOnLaunchDialogController>(app);
        dialog->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        return paths;
    }
    SCOnLaunchDialogViewController& Window() const { return dialog->GetWindow(); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> names;
        QListWidget& table = *Window().GetRecentScriptsTable();
        for (int row = 0; row < table.count(); ++row)
            names.push_back(static_cast<SCRecentScriptCellView*>(table.itemWidget(table.item(row)))
                                ->GetNameLabel()->text().toStdString());
        return names;
    }

    SCScrivoraApp app;
    std::vector<std::string> events;
    std::unique_ptr<SCRecentOpenedMgr> recent;
    std::unique_ptr<SCOnLaunchDialogController> dialog;
};

} // namespace

// Twelve recent scripts: ten rows of 41 pixels, the most recent first and selected; Return with
// two rows selected opens both, and the first document opened closes the window.
TEST_F(SCOnLaunchDialogTest, TenRecentScriptsAreListedAndReturnOpensTheSelectedOnes)
{
    Open(12);
    QListWidget& table = *Window().GetRecentScriptsTable();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"11.svx", "10.svx", "9.svx", "8.svx", "7.svx", "6.svx", "5.svx",
                                                "4.svx", "3.svx", "2.svx"}));
    EXPECT_EQ(table.visualItemRect(table.item(3)).height(), SCRecentScriptCellView::kRowHeight);
    ASSERT_EQ(table.selectedItems().size(), 1);
    EXPECT_EQ(table.row(table.selectedItems().front()), 0);
    EXPECT_FALSE(Window().GetNoRecentScriptsLabel()->isVisible());

    table.item(2)->setSelected(true);
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_Return);
    std::vector<std::string> opened;
    for (const SCNSDocument* document : app.GetDocumentController().GetOpenDocuments())
        opened.push_back(ScriptTextOf(document).substr(0, 8));
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"Entry 11", "Entry 9"}));
    // In ascending order: the third row's script opened last, in front.
    EXPECT_EQ(ScriptTextOf(app.GetDocumentController().GetFrontDocument()).substr(0, 7), "Entry 9");
    EXPECT_FALSE(Window().isVisible());
    for (SCNSDocument* document : app.GetDocumentController().GetOpenDocuments())
        app.GetDocumentController().CloseWithoutSaving(*document);
}

// No recent script: an empty list and its label, Open off.
TEST_F(SCOnLaunchDialogTest, WithoutRecentScriptsTheEmptyListSaysSo)
{
    Open(0);
    EXPECT_EQ(Window().GetRecentScriptsTable()->count(), 0);
    EXPECT_TRUE(Window().GetNoRecentScriptsLabel()->isVisible());
    EXPECT_FALSE(Window().GetOpenButton()->isEnabled());
}

// Turning the box on and closing the window stores "Workspace" on and records "WelcNoShow".
TEST_F(SCOnLaunchDialogTest, TheWorkspaceBoxIsStoredAndRecordedWhenTheWindowCloses)
{
    SVAppPrefs::GetInstance()->SetWorkspace(false);
    Open(1);
    EXPECT_FALSE(Window().GetLaunchWithLastOpenFilesExpandedLabel()->isVisible());
    QCheckBox& box = *Window().GetLaunchWithLastOpenFilesButton();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box.height() / 2));
    EXPECT_TRUE(SVAppPrefs::GetInstance()->GetWorkspace());
    EXPECT_TRUE(Window().GetLaunchWithLastOpenFilesExpandedLabel()->isVisible());
    EXPECT_TRUE(events.empty());
    Window().close();
    EXPECT_EQ(events, (std::vector<std::string>{SVOnLaunchDialogController::kDoNotShowEvent}));
    SVAppPrefs::GetInstance()->SetWorkspace(false);
}

// While the onboarding window is the active window the launch window does not show.
TEST_F(SCOnLaunchDialogTest, TheOnboardingWindowKeepsTheLaunchWindowAway)
{
    Open(1);
    dialog->Close();
    QWidget onboarding;
    onboarding.setObjectName(SCOnLaunchDialogController::kOnboardingWindowName);
    onboarding.show();
    onboarding.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&onboarding));
    dialog->Show();
    EXPECT_FALSE(Window().isVisible());
    onboarding.close();
}
