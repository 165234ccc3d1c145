/*
 * Puts a script's text into a real, visible widget, so that tests can send it key and mouse events
 * and grab what it paints. Show builds the script from rows and passes it to Attach, which makes a
 * new window and view, hands the view the script's shared text and lets the event queue run.
 * Either call must come before a test uses view, and Text needs Show, since Attach alone leaves
 * script null.
 */
#pragma once

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

// A script view for the tests: the text view with the script's pane, as the script view makes it.
class TestScriptView : public SCGalleyTextView {
public:
    explicit TestScriptView(QWidget* parent) : SCGalleyTextView(parent) { CreateDisplayPane(); }

    std::vector<QPoint> drags;

public:
    std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp() override
    {
        return std::make_unique<SCScriptDisplay>(GetHost());
    }
    // Only records the point, so no drag loop starts and blocks the test.
    void StartTextDrag(const QPoint& point) override { drags.push_back(point); }
};

class TestUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const GetUndoMgr hands out a pointer through which the manager can be
    // changed.
    mutable SVUndoMgr manager;
};

// A script shown in a text view in an active window of its own, laid out in page view, the view
// focused.
class TextViewFixture : public GalleyEngineFixture {
public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 700;

    void Show(const std::vector<ScriptRow>& rows, QSize size = {kWidth, kHeight})
    {
        script = std::make_unique<ScriptBuilder>(rows, &undo);
        script->Text().SetOwnerUndoMgr(&undo.manager);
        Attach(script->Script(), size);
    }
    void Attach(SVScript& shown, QSize size = {kWidth, kHeight})
    {
        shown.SetScriptLoaded();
        shown.GetSharedText()->SetPageView();
        window = std::make_unique<QWidget>();
        window->resize(size);
        view = new TestScriptView(window.get());
        view->setGeometry(0, 0, size.width(), size.height());
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        view->SetGalleyText(shown.GetSharedText());
        // Keyboard focus takes effect only in an active window, hence the wait above.
        view->setFocus();
        Settle();
    }
    // Lets the queued paints and timers run.
    static void Settle()
    {
        // Handling one event may queue another, so a few rounds are run.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QImage Grab() const { return view->grab().toImage(); }
    SVSPText& Text() const { return script->Text(); }

    ~TextViewFixture() override
    {
        // The window goes first, as its child view still shows the script's text.
        window.reset();
        script.reset();
    }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    TestUndoOwner undo;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QWidget> window;
    TestScriptView* view = nullptr;
};
