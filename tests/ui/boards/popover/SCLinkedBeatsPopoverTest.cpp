/*
 * Runs one document window from a link in the script to the popover of linked beats. The beats get
 * their page goals and are linked to the run at position 0, and only then is the view asked where
 * the link marker lies. That rectangle steers both the click and the check of the popover's place.
 * The beats' items are held beyond the close of the document, so that their editing marks can be
 * read before and after it.
 */
#include "ui/boards/BoardWindowTestSupport.h"

#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "support/SVQtTry.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/boards/popover/SCItemBoxPopoverController.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QCursor>
#include <QTest>

#include <optional>
#include <vector>

namespace {

using LinkedBeatsPopoverTest = BoardWindowTest;

// The script's first paragraph, an outline paragraph, links three beats of the Plotwall (page
// goals 9, 1 and 5). Pressing its link marker in the script view, the pointer resting there,
// opens the window's popover over the marker with the three beats in page order, marked as being
// edited until the window closes.
TEST_F(LinkedBeatsPopoverTest, TheLinkMarkerOfAnOutlineParagraphOpensItsBeats)
{
    sv::ui::InstallItemBoxTextControls();
    SCNSDocument* document = OpenBoards("linked.svx");
    ASSERT_NE(document, nullptr);
    std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    SVSPText& text = *ScriptOf(document)->GetText();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(0));
    // The run found for position 0 is used only if it also starts there; otherwise a new one is
    // made, so the links hang on the first paragraph.
    if (!run || run->GetRange().start != 0)
        run = &static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(0)));
    std::vector<SVUUID> linked;
    for (const auto& [title, page] : {std::pair{"Alpha", 9.0}, {"Bravo", 1.0}, {"Charlie", 5.0}}) {
        linked.push_back(FindBeat(*plotwall, title));
        ASSERT_FALSE(linked.back().is_nil()) << title;
        plotwall->FindListItem(linked.back())->FindAttribute(sv::attributes::PageGoal)->SetValue(page);
        run->AddLink(linked.back(), text.GetWeakOwner(), 0);
    }
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    SCSPWindow* window = SPWindowOf(document);
    auto* view = window->GetMainWindow()->findChild<SCGalleyTextView*>();
    ASSERT_NE(view, nullptr);
    view->update();
    // The marker, once the view has drawn it.
    std::optional<QRect> marker;
    // The lambda runs afresh on each try. The grab makes the view paint, and the areas are asked
    // for after it; until one of them is a link marker, the optional stays empty and the wait goes
    // on.
    QTRY_VERIFY([&] {
        (void)view->grab();
        for (const SVSPParagraphRunAdornments::Area& area :
             SVSPParagraphRunAdornments::GetAdornmentRects(*run, text, std::nullopt, true))
            if (area.kind == SVSPParagraphRunAdornments::kLinkMarker)
                marker = QRect(area.rect.x, area.rect.y, area.rect.width, area.rect.height);
        return marker.has_value();
    }());
    ASSERT_TRUE(view->rect().contains(marker->center()));

    // The synthetic click carries its own position and leaves the cursor where it was, so the
    // cursor is moved to the marker first.
    QCursor::setPos(view->mapToGlobal(marker->center()));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, marker->center());
    auto* popover = qobject_cast<SCItemBoxPopoverController*>(ControllerOf(document)->GetItemBoxPopoverController());
    ASSERT_NE(popover, nullptr);
    QTRY_VERIFY(popover->isShown());
    EXPECT_EQ(popover->positioningView(), view);
    std::vector<SVUUID> shown;
    for (const SCItemBox* box : popover->boxes())
        shown.push_back(box->getID());
    // Goals 1, 5 and 9 belong to Bravo, Charlie and Alpha, linked second, third and first: hence
    // the indexes 1, 2, 0.
    EXPECT_EQ(shown, (std::vector<SVUUID>{linked[1], linked[2], linked[0]}));
    // Beside the marker, on its left.
    const QRect onScreen(view->mapToGlobal(marker->topLeft()), marker->size());
    EXPECT_LE(popover->geometry().right(), onScreen.left());
    std::vector<std::shared_ptr<SVItem>> beats;
    for (const SVUUID& id : linked)
        beats.push_back(plotwall->FindItem(id));
    for (const std::shared_ptr<SVItem>& beat : beats)
        EXPECT_TRUE(beat->IsEditing());

    // The test lets go of its own hold on the board before the close; the items in beats stay
    // alive through their shared pointers.
    plotwall.reset();
    controller->CloseWithoutSaving(*document);
    Settle();
    for (const std::shared_ptr<SVItem>& beat : beats)
        EXPECT_FALSE(beat->IsEditing());
}

} // namespace
