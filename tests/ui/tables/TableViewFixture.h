#pragma once

#include "model/tables/SceneTableFixture.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableHeaderView.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// Alerts answered from a queue (0, the first button, when it is empty), each one recorded.
class TableViewAlerts : public SVDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int buttons,
                  const std::shared_ptr<SVDialogTypeImp>&, SVWindow*, const std::string& first,
                  const std::string& second, const std::string&) override
    {
        shown.push_back(message + "|" + informative + "|" + std::to_string(buttons) + "|" + first + "|" + second);
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<int> answers;
    std::vector<std::string> shown;
};

// The table view with its drag handlers reachable, as the viewport reaches them.
class HandlersTableView : public SCDynamicTableView {
public:
    using SCDynamicTableView::dragMoveEvent;
    using SCDynamicTableView::dropEvent;
};

// A real table view, shown offscreen, over a table of the script of SceneTableFixture (or of
// the rows a test gives), with the preferences under a temporary configuration folder.
class TableViewFixture : public SceneTableFixture {
protected:
    explicit TableViewFixture(std::vector<ScriptRow> rows = Rows()) : SceneTableFixture(std::move(rows))
    {
        mConfigBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", mConfig.path().toUtf8());
        auto made = std::make_unique<TableViewAlerts>();
        alerts = made.get();
        SVDialogFactory::GetInstance(std::move(made));
        view = std::make_unique<HandlersTableView>();
        view->resize(1100, 420);
    }
    ~TableViewFixture() override
    {
        table.reset();
        view.reset();
        SVDialogFactory::Reset();
        qputenv("XDG_CONFIG_HOME", mConfigBefore);
    }

    // A table of the delegate over the view, its columns and sort applied and its rows built.
    template <class Delegate = SVSceneDynamicTableDelegate>
    SCDynamicTable& MakeViewTable(Delegate** delegate = nullptr, Delegate* made = nullptr, const char* kind = "Sc")
    {
        if (!made)
            made = new Delegate();
        if (delegate)
            *delegate = made;
        table = std::make_unique<SCDynamicTable>(SVUUID::Generate(), kind, *view, made);
        table->ApplySort();
        table->Update();
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return *table;
    }

    SCDynamicController& Controller() { return table->GetController(); }
    int Column(const std::string& id) { return Controller().FindColumn(id); }
    QModelIndex Index(int row, const std::string& id) { return Controller().index(row, Column(id)); }
    QPoint CellCentre(int row, const std::string& id) { return view->visualRect(Index(row, id)).center(); }
    void Click(int row, const std::string& id, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, CellCentre(row, id));
    }
    std::string Text(int row, const std::string& id)
    {
        return Index(row, id).data(Qt::DisplayRole).toString().toStdString();
    }
    // The view's texts of a column, top to bottom.
    std::vector<std::string> ShownColumn(const std::string& id)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < Controller().rowCount(); ++row)
            texts.push_back(Text(row, id));
        return texts;
    }
    // The first row whose cell of the column holds the text; -1 when none.
    int RowWith(const std::string& id, const std::string& text)
    {
        for (int row = 0; row < Controller().rowCount(); ++row)
            if (Text(row, id) == text)
                return row;
        return -1;
    }
    // Lets the posted second pass of a click run.
    static void RunPostedEvents()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    TableViewAlerts* alerts = nullptr;
    std::unique_ptr<HandlersTableView> view;
    std::unique_ptr<SCDynamicTable> table;

private:
    QTemporaryDir mConfig;
    QByteArray mConfigBefore;
};
