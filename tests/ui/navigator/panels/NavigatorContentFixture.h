#pragma once

#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/script/SVTableSettings.h"
#include "model/tables/SVDynamicTable.h"
#include "platform/views/SCTabControl.h"
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/panels/SCNavPanelBase.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QByteArray>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// A bottom pane as the registry hands it out: a view and a recording pane model.
class TestAuxPane : public SCNavPanelBase {
public:
    explicit TestAuxPane(int kind) : kind(kind), view(std::make_unique<QWidget>()) {}
    QWidget* GetView() override { return view.get(); }
    SVNavBottomPaneController* GetBottomPane() override { return &pane; }

    int kind;
    std::unique_ptr<QWidget> view;
    navigatortest::RecordingBottomPane pane;
};

// The navigator's content over the tabbed navigator of NavigatorFixture, shown offscreen, with
// test panes registered for the three auxiliary kinds and the preferences under a temporary
// configuration folder.
class NavigatorContentFixture : public navigatortest::NavigatorFixture {
protected:
    NavigatorContentFixture()
    {
        mConfigBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", mConfig.path().toUtf8());
        SVPreferences().SetBool(SVNavigatorPalette::kVisibleKey, true);
        for (int kind : {1, 2, 3, 4})
            mPanes.push_back(std::make_unique<SCNavAuxPaneRegistry::Scoped>(kind, [this, kind] {
                auto pane = std::make_shared<TestAuxPane>(kind);
                made.push_back(pane);
                return pane;
            }));
        content = std::make_unique<SCNavigatorViewController>();
        content->resize(700, 600);
    }
    ~NavigatorContentFixture() override
    {
        content.reset();
        mPanes.clear();
        qputenv("XDG_CONFIG_HOME", mConfigBefore);
    }

    // The content follows the navigator with the window in front, shown.
    void Open(navigatortest::ScriptWindow& window)
    {
        Front(&window);
        content->SetNavigator(&navigator);
        content->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(content.get()));
        navigator.SyncPanelsToActiveScript(true);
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
    void ClickTool(int tag)
    {
        QToolButton* button = content->ToolButton(tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << tag;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::string CurrentKind()
    {
        SVDynamicTable* table = content->DynamicTable();
        return table ? table->GetKind() : std::string();
    }

    std::unique_ptr<SCNavigatorViewController> content;
    std::vector<std::shared_ptr<TestAuxPane>> made;

private:
    QTemporaryDir mConfig;
    QByteArray mConfigBefore;
    std::vector<std::unique_ptr<SCNavAuxPaneRegistry::Scoped>> mPanes;
};
