#pragma once

#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A script window on the screen, active, with the program's menu bar on the application's
// command road and the program's strings; the application has finished launching while it lives
// (its commands validate).
struct NavigatorScriptWindow {
    NavigatorScriptWindow() : application(*SCScrivoraApplication::Instance()), road(application.GetCommandRoad())
    {
        controller = std::make_unique<SCScriptWindowController>();
        controller->SetDisplayModeOwner(&key);
        QMainWindow* window = controller->GetMainWindow();
        window->setMenuBar(sv::ui::menus::BuildMenuBar(road, window));
        window->resize(500, 400);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        application.SetDidFinishLaunching(true);
    }
    ~NavigatorScriptWindow() { application.SetDidFinishLaunching(false); }
    NavigatorScriptWindow(const NavigatorScriptWindow&) = delete;
    NavigatorScriptWindow& operator=(const NavigatorScriptWindow&) = delete;

    // View → Show Navigator.
    QAction* ShowNavigatorItem() const { return road.GetRegistry().Find(SVShowHideNavigatorCommand::kCommandID); }
    // Runs the menu item as a click would: validated, then run through the responder chain.
    bool Choose(QAction* item) const { return item && road.ValidateAction(item) && road.Trigger(item); }

    SVScopedProgramStrings strings;
    SVFakeApp app;
    SCScrivoraApplication& application;
    SCCommandRoad& road;
    int key = 0;
    std::unique_ptr<SCScriptWindowController> controller;
};
