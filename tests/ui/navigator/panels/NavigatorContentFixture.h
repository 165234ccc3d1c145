#pragma once

#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamicTable.h"
#include "platform/views/SCTabControl.h"
#include "ui/navigator/SCCustomNavWindow.h"
#include "ui/navigator/SCNavPanelController.h"
#include "ui/navigator/SCNavigatorWindowController.h"
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include <QAction>
#include <QByteArray>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// A bottom pane as the registry hands it out: a panel with a view and a recording pane model.
class TestAuxPane : public SCNavPanelController, public navigatortest::RecordingBottomPane {
public:
    static constexpr QRgb kColour = 0xffc81ea0;

    explicit TestAuxPane(int kind) : kind(kind), view(new QWidget)
    {
        AdoptTopLevel(view);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(kColour));
        view->setPalette(palette);
        view->setAutoFillBackground(true);
    }
    QWidget* GetView() override { return view; }

    int kind;
    QWidget* view;
};

// The live navigator window with its real content over the shared tabbed navigator, test panes
// registered for the auxiliary kinds, the preferences under a temporary configuration folder.
class NavigatorContentFixture : public navigatortest::NavigatorFixture {
protected:
    NavigatorContentFixture()
    {
        mConfigBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", mConfig.path().toUtf8());
        for (int kind : {1, 2, 3, 4})
            mPanes.push_back(std::make_unique<SCNavAuxPaneRegistry::Scoped>(kind, [this, kind] {
                auto pane = std::make_shared<TestAuxPane>(kind);
                made.push_back(pane);
                return pane;
            }));
        SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
    }
    ~NavigatorContentFixture() override
    {
        shared.SetFilter(std::string());
        SCCustomNavWindow::Uninstall();
        made.clear();
        mPanes.clear();
        qputenv("XDG_CONFIG_HOME", mConfigBefore);
    }

    // Shows the navigator over the window in front.
    void Open(navigatortest::ScriptWindow& window)
    {
        Front(&window);
        auto* palette = dynamic_cast<SCCustomNavWindow*>(SVNavigatorPalette::GetExisting());
        ASSERT_NE(palette, nullptr);
        palette->Show();
        controller = palette->GetController();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller));
        content = dynamic_cast<SCNavigatorViewController*>(controller->GetContent());
        ASSERT_NE(content, nullptr);
        shared.SyncPanelsToActiveScript(true);
    }
    void Switch(navigatortest::ScriptWindow* window)
    {
        Front(window);
        Post("Active Document Changed");
    }
    SCTabControl& Tabs() { return content->GetTabControl(); }
    std::vector<std::string> TabTitles()
    {
        std::vector<std::string> titles;
        for (int index = 0; index < Tabs().count(); ++index)
            titles.push_back(Tabs().FullTitle(index));
        return titles;
    }
    // The labels of the script's records, in order, the selected one marked with "*".
    std::vector<std::string> Stored(const SVScript& script)
    {
        std::vector<std::string> labels;
        for (const SVTableSettings& record : Records(script))
            labels.push_back(record.mLabel + (record.mSelected ? "*" : ""));
        return labels;
    }
    // Runs the add menu's item of the tag.
    void AddFromMenu(int tag)
    {
        for (QAction* action : content->GetAddTabMenu().actions())
            if (action->data().toInt() == tag) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no add item " << tag;
    }
    // Types the title into the tab's open title editor and ends the edit with Return.
    void TypeTitle(const std::string& title)
    {
        QLineEdit* editor = Tabs().GetTitleEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(title));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void ClickTab(int index) { QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(index).center()); }
    // The window's tool button of the tag.
    QToolButton* Tool(int tag)
    {
        for (QToolButton* button : controller->findChildren<QToolButton*>())
            if (button->property("tag").isValid() && button->property("tag").toInt() == tag)
                return button;
        return nullptr;
    }
    void ClickTool(int tag)
    {
        QToolButton* button = Tool(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The colour the window shows at the middle of the widget.
    QRgb ShownAt(const QWidget& widget)
    {
        const QPoint middle = widget.mapTo(controller, widget.rect().center());
        return controller->grab().toImage().pixel(middle);
    }
    std::string CurrentKind()
    {
        SVDynamicTable* table = content->DynamicTable();
        return table ? table->GetKind() : std::string();
    }

    sv::navigator::v2::SVNavigator& shared = sv::navigator::v2::GetSharedNavigator();
    SCNavigatorWindowController* controller = nullptr;
    SCNavigatorViewController* content = nullptr;
    std::vector<std::shared_ptr<TestAuxPane>> made;

private:
    QTemporaryDir mConfig;
    QByteArray mConfigBefore;
    std::vector<std::unique_ptr<SCNavAuxPaneRegistry::Scoped>> mPanes;
};
