#include "ui/boards/BoardViewFixture.h"

#include "core/kernel/SVAbstractSingleton.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/spelling/SpellTestSupport.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "ui/boards/SCBoardViewEditors.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <cstdlib>

namespace {

// The Plotwall view's in-place editors, driven by real events offscreen.
class ItemBoxTest : public BoardViewFixture {
protected:
    void SetUp() override
    {
        sv::ui::InstallItemBoxTextControls();
        BoardViewFixture::SetUp();
    }

    SCBoardViewEditors& Editors() const { return view->editors(); }
    SCItemBox* Box() const { return Editors().foregroundEditor(); }

    // The centre of the item's label, in the viewport.
    QPoint AtLabel(const SVUUID& id, const char* name) const
    {
        const std::shared_ptr<SVItem> item = board->FindItem(id);
        item->UpdateLayout();
        const SVLabelSpec* label = item->FindLabel(name);
        const SVGenericRect<int> r = RectOf(id);
        return At(r.x + label->frame.x + label->frame.width / 2, r.y + label->frame.y + label->frame.height / 2);
    }
    // The widget of the viewport under the point (the viewport itself where no child is).
    QWidget* Under(const QPoint& at) const
    {
        QWidget* child = Viewport()->childAt(at);
        return child ? child : Viewport();
    }
    QWidget* ControlOf(const char* name) const
    {
        SCItemBoxControl* control = Box() ? Box()->controlForAttributeName(name) : nullptr;
        return control ? control->widget() : nullptr;
    }
    std::string TitleOf(const SVUUID& id) const
    {
        return board->FindListItem(id)->FindAttribute(sv::attributes::Title)->GetValue();
    }
    // Double-clicks the beat's title: its box opens with the title being edited.
    void OpenTitle(const SVUUID& id)
    {
        // As the window system sends it: a click, then the second press as a double click and its
        // release, each to the widget under the pointer (the box, once the click made one).
        const QPoint at = AtLabel(id, "Title");
        QWidget* first = Under(at);
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->mapFrom(Viewport(), at));
        QWidget* second = Under(at);
        const QPoint inSecond = second->mapFrom(Viewport(), at);
        QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, inSecond);
        QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, inSecond);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ControlOf("Title") && ControlOf("Title")->hasFocus(); }, 3000));
    }
    void Type(const QString& text) const
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
    }
    void Press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    QImage ViewportImage() const { return Viewport()->grab().toImage(); }
};

// Mean difference of grey levels of two images brought to one coarse size (0 for the same).
double CoarseDifference(const QImage& a, const QImage& b)
{
    const QSize coarse(48, 20);
    const QImage x = a.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < coarse.height(); ++row)
        for (int column = 0; column < coarse.width(); ++column)
            sum += std::abs(qGray(x.pixel(column, row)) - qGray(y.pixel(column, row)));
    return sum / (coarse.width() * coarse.height());
}

// Pixels darker than the card (the ink of the texts).
int Ink(const QImage& image)
{
    int ink = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            ink += qGray(image.pixel(column, row)) < 110 ? 1 : 0;
    return ink;
}

} // namespace

// Double click opens the box on the title, typing changes the list item, Tab goes on to the body,
// Escape closes the box, and the board then paints the item's snapshot with the box's ink.
TEST_F(ItemBoxTest, EditingThroughTheBoxAndItsSnapshot)
{
    const SVUUID id = beats[0];
    OpenTitle(id);
    ASSERT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->getID(), id);
    Type("Zulu");
    Press(Qt::Key_Tab);
    EXPECT_EQ(TitleOf(id), "Zulu");
    ASSERT_NE(ControlOf("Content"), nullptr);
    EXPECT_TRUE(ControlOf("Content")->hasFocus());
    // Backtab goes round to the title again, and Tab back to the body.
    Press(Qt::Key_Backtab);
    EXPECT_TRUE(ControlOf("Title")->hasFocus());
    Press(Qt::Key_Tab);
    EXPECT_TRUE(ControlOf("Content")->hasFocus());

    view->setFocus();
    QApplication::processEvents();
    const QImage live = Box()->grab().toImage();
    const QRect shown = Box()->geometry();
    QTest::keyClick(ControlOf("Content"), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Box() || !Box()->isVisible(); }, 3000));
    EXPECT_TRUE(Editors().snapshots().isFresh(id));
    const QImage painted = ViewportImage().copy(shown);
    EXPECT_GT(Ink(live), 30);
    EXPECT_NEAR(Ink(painted), Ink(live), Ink(live) / 4 + 10);
    EXPECT_LT(CoarseDifference(painted, live), 12.0);
}

// An edit asks its token first: refused, the title is what it was before the typing.
TEST_F(ItemBoxTest, ARefusedTitleTokenPutsTheOldTitleBack)
{
    struct Case {
        bool refuse;
        const char* expected;
    };
    for (const Case& each : {Case{true, "Alpha"}, Case{false, "Zulu"}}) {
        SCOPED_TRACE(each.refuse);
        board->FindListItem(beats[0])->FindAttribute(sv::attributes::Title)->SetValue(std::string("Alpha"));
        RecordingBoardCmdDelegate tokens(*board);
        if (each.refuse)
            tokens.refused = {"SetListItemString"};
        OpenTitle(beats[0]);
        Type("Zulu");
        Press(Qt::Key_Return);
        EXPECT_EQ(TitleOf(beats[0]), each.expected);
        EXPECT_NE(std::find(tokens.log.begin(), tokens.log.end(),
                            std::string(each.refuse ? "refuse" : "grant") + " SetListItemString"),
                  tokens.log.end());
        view->setFocus();
        QApplication::processEvents();
    }
}

// A full resync marks every snapshot stale and grabs nothing; the next pass grabs the images of
// the items it shows, and only those.
TEST_F(ItemBoxTest, AFullResyncGrabsOnlyWhatShows)
{
    std::vector<SVUUID> far;
    for (int i = 0; i < 8; ++i)
        far.push_back(AddBeat({5000 + 300 * i, 4000, 240, 100}, "Far"));
    view->syncData(true);
    Editors().snapshots().takeGrabCount();
    Viewport()->repaint();
    const int shown = Editors().snapshots().takeGrabCount();
    EXPECT_EQ(shown, static_cast<int>(beats.size()));
    for (const SVUUID& id : beats)
        EXPECT_TRUE(Editors().snapshots().isFresh(id));
    for (const SVUUID& id : far)
        EXPECT_FALSE(Editors().snapshots().isFresh(id));
    Viewport()->repaint();
    EXPECT_EQ(Editors().snapshots().takeGrabCount(), 0);
    // A change of one item makes only its image stale.
    board->FindListItem(beats[3])->FindAttribute(sv::attributes::Title)->SetValue(std::string("Changed"));
    Viewport()->repaint();
    EXPECT_EQ(Editors().snapshots().takeGrabCount(), 1);
}

// An image whose item has gone or is hidden is dropped, never painted.
TEST_F(ItemBoxTest, TheImageOfAGoneOrHiddenItemIsDropped)
{
    Viewport()->repaint();
    ASSERT_TRUE(Editors().snapshots().isFresh(beats[4]));
    ASSERT_TRUE(Editors().snapshots().isFresh(beats[5]));
    board->FindItem(beats[4])->SetHidden(true);
    board->RemoveItem(beats[5]);
    Viewport()->repaint();
    EXPECT_FALSE(Editors().snapshots().isFresh(beats[4]));
    EXPECT_FALSE(Editors().snapshots().isFresh(beats[5]));
    EXPECT_EQ(Editors().snapshotOf(beats[4]), nullptr);
    EXPECT_EQ(Editors().snapshotOf(beats[5]), nullptr);
}

// The board's spelling provider checks a beat's body in its box against the script's words.
TEST_F(ItemBoxTest, AMisspeltWordInABeatsBodyIsMarked)
{
    spelltest::UseHunspell();
    const SVUUID id = beats[2];
    SVGalleyText& body = *board->FindListItem(id)->FindAttribute(sv::attributes::Content)->GetValue()->GetText();
    body.SetText("The wrnog word", SVRangeSpec(0, body.GetTextSize()), false, false);
    OpenTitle(id);
    Press(Qt::Key_Tab);
    ASSERT_TRUE(ControlOf("Content") && ControlOf("Content")->hasFocus());
    // The caret's word is left alone: it goes to the end, past the misspelt word.
    QTest::keyClick(ControlOf("Content"), Qt::Key_End);
    QTest::keyClicks(ControlOf("Content"), " ok");
    EXPECT_TRUE(QTest::qWaitFor([&body] { return spelltest::Marks(body, 4, 9).find('~') != std::string::npos; }, 8000));
    EXPECT_EQ(spelltest::Marks(body, 0, 3), "...");
    view->setFocus();
    QApplication::processEvents();
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}
