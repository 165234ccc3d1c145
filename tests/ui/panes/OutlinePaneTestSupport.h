#pragma once

#include "model/panes/TestScenePanes.h"

#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCOutlineCellView.h"
#include "ui/panes/SCOutlinePane.h"
#include "ui/panes/SCOutlinePaneViewController.h"
#include "ui/panes/SCOutlineTextFields.h"
#include "ui/panes/SCSceneViewController.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// An outline pane of a script of twelve scenes in a window of its own, shown offscreen, 500 by
// 400: its grid shows a few rows at a time.
class OutlinePaneFixture : public ScenePaneFixture {
protected:
    OutlinePaneFixture()
    {
        sv::platform::InstallGraphics();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        window.resize(500, 400);
    }
    ~OutlinePaneFixture() override
    {
        pane.reset();
        QApplication::processEvents();
    }

    // Makes the pane over the grid and shows the window.
    void Open(SVScript& shown)
    {
        pane = std::make_unique<SCOutlinePane>(*grid, &shown);
        controller.SetDisplayPane(pane.get());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        window.activateWindow();
        QApplication::processEvents();
    }
    SCOutlinePaneViewController& Controller() const
    {
        return static_cast<SCOutlinePaneViewController&>(*pane->GetController());
    }
    SCOutlineCellView* Row(int index) const { return Controller().RowAtIndex(index); }
    // The centre of a row's part in the viewport, from its left edge.
    QPoint RowPoint(int index, int x = 250, double down = 0.5) const
    {
        const KWGridRect rect = grid->GetGrid().RectForCellAtIndex(index);
        return QPoint(x, static_cast<int>(rect.y + rect.height * down - grid->VisibleRect().y()));
    }
    void Click(int index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, RowPoint(index));
        QApplication::processEvents();
    }
    std::list<int> Selected() const { return pane->GetSelectedSceneIndexes(); }

    ScriptPtr built = MakeScript(Scenes(12));
    SVScript& script = built->Script();
    QWidget window;
    SCSceneViewController controller{&script};
    SCCollectionView* grid = controller.GetCollectionView();
    std::unique_ptr<SCOutlinePane> pane;
};
