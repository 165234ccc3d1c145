#pragma once

#include "model/panes/TestScenePanes.h"

#include "core/text/colors/SVNamedColor.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCSceneViewController.h"
#include "ui/panes/cards/SCIndexCardCellView.h"
#include "ui/panes/cards/SCIndexCardFields.h"
#include "ui/panes/cards/SCIndexCardPane.h"
#include "ui/panes/cards/SCIndexCardPaneViewController.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// An index card pane of a script of twelve scenes, each with a summary and a card colour, in a
// window of its own shown offscreen, 1000 by 400 unless a test resizes it.
class CardPaneFixture : public ScenePaneFixture {
protected:
    CardPaneFixture()
    {
        sv::platform::InstallGraphics();
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        window.resize(1000, 400);
        for (int i = 0; i < script.GetSceneCount(); ++i) {
            script.GetScene(i).SetSummary("Summary " + std::to_string(i));
            script.GetScene(i).SetColor(SVNamedColor(i % 2 ? SVColor(0xFFFF, 0xCCCC, 0xCCCC) : SVColor(0xCCCC, 0xFFFF, 0xCCCC), ""));
        }
        owner.manager.ClearUndoStacks();
    }
    ~CardPaneFixture() override
    {
        pane.reset();
        QApplication::processEvents();
    }

    // Makes the pane over the grid with the cards across of the script text and shows the window.
    void Open(int across = 4)
    {
        built->Text().GetCardSettings().cardsAcross = across;
        pane = std::make_unique<SCIndexCardPane>(*grid, &script);
        controller.SetDisplayPane(pane.get());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        window.activateWindow();
        QApplication::processEvents();
    }
    SCIndexCardPaneViewController& Controller() const
    {
        return static_cast<SCIndexCardPaneViewController&>(*pane->GetController());
    }
    SCIndexCardCellView* Card(int index) const { return Controller().CardAtIndex(index); }
    // A point of the card's top part in the viewport.
    QPoint CardPoint(int index, double across = 0.5, double down = 0.1) const
    {
        const KWGridRect rect = grid->GetGrid().RectForCellAtIndex(index);
        return QPoint(static_cast<int>(rect.x + rect.width * across),
                      static_cast<int>(rect.y + rect.height * down - grid->VisibleRect().y()));
    }
    void Click(int index)
    {
        grid->GetGrid().ScrollToCellAtIndex(index);
        QApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CardPoint(index));
        QApplication::processEvents();
    }
    // Selects the card, then clicks into its heading.
    SCIndexSceneHeadingTextField* EditHeading(int index)
    {
        Click(index);
        SCIndexSceneHeadingTextField* heading = Card(index)->GetHeadingField();
        QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(4, heading->height() / 2));
        QApplication::processEvents();
        return heading;
    }
    std::list<int> Selected() const { return pane->GetSelectedSceneIndexes(); }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    ScriptPtr built = MakeScript(Scenes(12));
    SVScript& script = built->Script();
    QWidget window;
    SCSceneViewController controller{&script};
    SCCollectionView* grid = controller.GetCollectionView();
    std::unique_ptr<SCIndexCardPane> pane;
};
