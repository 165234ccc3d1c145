#pragma once

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/commands/SVCommand.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCControlledView.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCSegmentedControlToolbarItem.h"
#include "ui/windows/views/SCScriptViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// A script text view that records the commands it is asked to validate (and in which order).
class RecordingScriptView : public SCScriptGalleyTextView {
public:
    using SCScriptGalleyTextView::SCScriptGalleyTextView;
    void UpdateCommand(SVCommandUIObject& item) override {
        asked.insert(item.GetCommandID());
        order.push_back(item.GetCommandID());
        SCScriptGalleyTextView::UpdateCommand(item);
    }
    std::set<int> asked;
    std::vector<int> order;
};

// The segments of an item that are on, and whether the control and every segment are enabled.
struct ShownSegments {
    std::vector<int> on;
    bool enabled = false;
};
inline ShownSegments ShowSegments(const SCSegmentedControlToolbarItem* item) {
    ShownSegments shown;
    shown.enabled = item->GetControl()->isEnabled();
    const QList<QAbstractButton*> segments = item->GetGroup()->buttons();
    for (int i = 0; i < segments.size(); ++i) {
        shown.enabled = shown.enabled && segments[i]->isEnabled();
        if (segments[i]->isChecked())
            shown.on.push_back(i);
    }
    return shown;
}

// A script window as the toolbar sees it: a shown, active main window whose middle holds the
// script's text view (with its controller) and a line edit (a widget that is no text view) to take the focus; a road
// over the fake application; the display manager's front script and split view the test's; the
// script panes' command factories installed.
class ToolbarTest : public GalleyEngineFixture {
protected:
    ToolbarTest() : mFactoryMaker(SCScriptDisplay::SetCommandFactoryMaker(nullptr)) {
        SVScriptPaneCommandFactory::InstallInScriptPanes();
    }
    void Show(const std::vector<ScriptRow>& rows) {
        script = std::make_unique<ScriptBuilder>(rows);
        script->Script().ForceBuildSceneList();
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        displays->frontScript = &script->Script();
        displays->frontSplitView = &split;
        window = std::make_unique<QMainWindow>();
        window->resize(1100, 700);
        auto* middle = new QWidget(window.get());
        auto* layout = new QVBoxLayout(middle);
        view = new RecordingScriptView;
        viewController = std::make_unique<SCScriptViewController>(view);
        viewController->GetView()->setMinimumSize(900, 560);
        other = new QLineEdit(middle);
        layout->addWidget(viewController->GetView());
        layout->addWidget(other);
        window->setCentralWidget(middle);
    }
    // A toolbar of the window, attached to the road, that the items made for it are added to.
    SCDocumentToolbar* AddToolbar() {
        toolbar = new SCDocumentToolbar(window.get());
        window->addToolBar(toolbar);
        road.AttachToolbar(toolbar);
        return toolbar;
    }
    template <typename Item>
    Item* AddItem(Item* item) const {
        toolbar->addAction(item);
        return item;
    }
    // Shows the window with the focus in the text view.
    void Activate() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        viewController->InitWithText(script->Script().GetSharedText());
        FocusOn(view);
    }
    void FocusOn(QWidget* widget) const {
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }));
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    ~ToolbarTest() override {
        viewController.reset();
        window.reset();
        script.reset();
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
        SCScriptDisplay::SetCommandFactoryMaker(mFactoryMaker);
    }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    SVFakeApp app;
    SVScopedTestDisplayMgr displays;
    SVTestSplitView split;
    SCCommandRoad road;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QMainWindow> window;
    SCDocumentToolbar* toolbar = nullptr;
    std::unique_ptr<SCScriptViewController> viewController;
    RecordingScriptView* view = nullptr;
    QLineEdit* other = nullptr;

private:
    SCScriptDisplay::CommandFactoryMaker mFactoryMaker;
};
