// Suggested responses: the alignment of their rows, and the pills as the writer meets them.
#include "ui/widgets/SCCollectionViewFlowLayouts.h"
#include "ui/widgets/SCCollectionViewRows.h"
#include "ui/widgets/SCSuggestedResponseCollectionViewItem.h"
#include "ui/widgets/SCSuggestedResponsesTableViewCell.h"

#include "AssistantWidgetsSupport.h"
#include "ui/productivity/SCPillButton.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>
#include <limits>
#include "support/SVQtTry.h"

using namespace assistant_widgets;
using namespace sv::flow;

namespace {

std::vector<double> Starts(const std::vector<SCItemFrame>& frames) {
    std::vector<double> starts;
    for (const SCItemFrame& frame : frames)
        starts.push_back(frame.x);
    return starts;
}

// Three items 60, 80 and 40 wide on one line at the top, as a standard flow gives them.
const std::vector<SCItemFrame> kLine{{0, 0, 60, 20}, {68, 0, 80, 20}, {156, 0, 40, 20}};

class ResponsesRecorder : public SCSuggestedResponsesDelegate {
public:
    void DidSelectSuggestedResponse(const QString& response) override { chosen.push_back(response); }
    std::vector<QString> chosen;
};

} // namespace

TEST(SuggestedResponsesTest, RowsAlignToTheirSideWithTheRowSpacingAndAreNeverWrappedAgain) {
    struct Case {
        const char* name;
        std::vector<SCItemFrame> frames;
        SCRowAlignment alignment;
        double width;
        double spacing;
        SCSectionInsets insets;
        std::vector<double> starts;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // The hosting cell's values: spacing 8, right inset 18; the last item ends at 382.
        {"right", kLine, SCRowAlignment::Right, 400, 8, {0, 44, 0, 18}, {186, 254, 342}},
        // The left-aligned layout's own spacing, no insets.
        {"left", kLine, SCRowAlignment::Left, 400, 4, {}, {0, 64, 148}},
        {"centre", kLine, SCRowAlignment::Centre, 400, 4, {0, 10, 0, 30}, {96, 160, 244}},
        // Two lines, each aligned on its own.
        {"two lines", {{0, 0, 60, 20}, {68, 0, 80, 20}, {0, 28, 100, 20}}, SCRowAlignment::Right, 200, 8, {},
         {52, 120, 100}},
        // A row wider than the room starts left of zero; nothing is moved to another line.
        {"too wide", {{0, 0, 150, 20}, {0, 0, 150, 20}}, SCRowAlignment::Right, 200, 8, {0, 0, 0, 18}, {-126, 32}},
        // A top that compares unordered starts a row of its own.
        {"unordered", {{0, nan, 50, 20}, {0, nan, 50, 20}}, SCRowAlignment::Left, 200, 8, {0, 5, 0, 0}, {5, 5}},
        {"empty", {}, SCRowAlignment::Right, 400, 8, {}, {}},
    };
    for (const Case& test : cases) {
        const std::vector<SCItemFrame> aligned = AlignRows(test.frames, test.alignment, test.width, test.spacing, test.insets);
        EXPECT_EQ(Starts(aligned), test.starts) << test.name;
        for (std::size_t i = 0; i < aligned.size(); ++i) {
            EXPECT_EQ(aligned[i].width, test.frames[i].width) << test.name;
            EXPECT_TRUE(aligned[i].y == test.frames[i].y || (std::isnan(aligned[i].y) && std::isnan(test.frames[i].y))) << test.name;
        }
    }
    CollectionViewRow row(8);
    for (const SCItemFrame& frame : kLine)
        row.AddAttribute(frame);
    EXPECT_EQ(row.RowWidth(), 196);
    row.LayoutRightAligned(400, {0, 44, 0, 18});
    EXPECT_EQ(row.GetAttributes().back().x + row.GetAttributes().back().width, 382);
    // The standard flow: a new line where the next item would pass the right inset.
    EXPECT_EQ(FlowFrames({{0, 0, 60, 20}, {0, 0, 80, 30}, {0, 0, 70, 20}}, 200, 8, 8, {2, 10, 0, 18}),
              (std::vector<SCItemFrame>{{10, 2, 60, 20}, {78, 2, 80, 30}, {10, 40, 70, 20}}));
}

TEST(SuggestedResponsesTest, TheLayoutKeepsItsLastPassAndAnswersNothingPastItsEnd) {
    QWidget host;
    auto* layout = new LeftAlignedCollectionViewFlowLayout(&host);
    EXPECT_EQ(layout->GetMinimumLineSpacing(), 4.0);
    EXPECT_EQ(layout->GetMinimumInteritemSpacing(), 4.0);
    EXPECT_EQ(RightAlignedCollectionViewFlowLayout().GetMinimumInteritemSpacing(), 2.0);
    EXPECT_FALSE(layout->LayoutAttributesForItem(0));
    EXPECT_TRUE(layout->LayoutAttributesForElementsInRect(QRectF(0, 0, 400, 100)).empty());
    for (int width : {60, 80, 40}) {
        auto* item = new QWidget;
        item->setFixedSize(width, 20);
        layout->addWidget(item);
    }
    const std::vector<SCItemFrame> frames = layout->LayoutAttributesForElementsInRect(QRectF(0, 0, 400, 100));
    EXPECT_EQ(Starts(frames), (std::vector<double>{0, 64, 148}));
    EXPECT_EQ(layout->LayoutAttributesForItem(2)->x, 148);
    EXPECT_FALSE(layout->LayoutAttributesForItem(3));
    // The widgets go where the pass puts them.
    Show(host, 400, 60);
    EXPECT_EQ(layout->itemAt(1)->widget()->geometry(), QRect(64, 0, 80, 20));
}

TEST(SuggestedResponsesTest, TheCellShowsItsResponsesRightAlignedAndGrowsWithTheirLines) {
    SCSuggestedResponsesTableViewCell cell;
    auto delegate = std::make_shared<ResponsesRecorder>();
    Show(cell, 400, 40);
    EXPECT_EQ(cell.GetCollectionView()->height(), 0);
    cell.SetResponses({"Yes", "Tell me more", "No"});
    // Items made before the delegate keep none.
    QTest::mouseClick(cell.GetItems().front()->GetBtn(), Qt::LeftButton);
    EXPECT_TRUE(delegate->chosen.empty());
    cell.SetDelegate(delegate);
    cell.SetResponses({"Yes", "Tell me more", "No"});
    const QList<SCSuggestedResponseCollectionViewItem*> items = cell.GetItems();
    ASSERT_EQ(items.size(), 3);
    const QFontMetricsF metrics(SCSuggestedResponseFont());
    double right = 0;
    for (int i = 0; i < 3; ++i) {
        const QSizeF text = metrics.size(Qt::TextSingleLine, cell.GetResponses()[i]);
        EXPECT_EQ(*cell.SizeForItem(i), QSizeF(text.width() + 28, text.height() + 7));
        EXPECT_EQ(items[i]->GetBtn()->text(), cell.GetResponses()[i]);
        EXPECT_EQ(items[i]->GetBtn()->font().pointSizeF(), 12);
        right = cell.GetLayout()->GetItemAttributes()[static_cast<std::size_t>(i)].x + cell.SizeForItem(i)->width();
    }
    EXPECT_EQ(*cell.SizeForItem(3), QSizeF());
    EXPECT_DOUBLE_EQ(right, 400 - 18);
    EXPECT_LT(items[0]->geometry().left(), items[1]->geometry().left());
    const int oneLine = cell.GetCollectionView()->height();
    EXPECT_EQ(oneLine, std::ceil(metrics.height() + 7));
    // Pills show their ink.
    EXPECT_GT(CountPixels(Picture(cell), items[1]->geometry(), [](QColor c) { return c.lightness() < 160; }), 20);
    // A click hands the response to the delegate.
    QTest::mouseClick(items[1]->GetBtn(), Qt::LeftButton);
    EXPECT_EQ(delegate->chosen, std::vector<QString>{"Tell me more"});
    // Narrower, the pills wrap onto more lines and the cell grows with them.
    cell.resize(150, 40);
    QTRY_VERIFY(cell.GetCollectionView()->height() > oneLine);
    cell.SetResponses({});
    EXPECT_TRUE(cell.GetItems().isEmpty());
    EXPECT_EQ(cell.GetCollectionView()->height(), 0);
}

TEST(SuggestedResponsesTest, AnItemMirrorsItsSelectionAndStateIntoItsPill) {
    SCSuggestedResponseCollectionViewItem item;
    EXPECT_EQ(item.objectName(), SCSuggestedResponseCollectionViewItem::kIdentifier);
    item.SetResponse(QString("Sure"));
    EXPECT_EQ(item.GetRepresentedObject().toString(), "Sure");
    item.SetSelected(true);
    EXPECT_TRUE(item.GetBtn()->isChecked());
    item.SetSelected(false);
    EXPECT_FALSE(item.GetBtn()->isChecked());
    item.SetState(SCSuggestedResponseCollectionViewItem::kOn);
    EXPECT_TRUE(item.GetBtn()->isChecked());
    item.SetState(SCSuggestedResponseCollectionViewItem::kMixed);
    EXPECT_FALSE(item.GetBtn()->isChecked());
    // No response keeps the title; another object than a string too.
    item.SetResponse(std::nullopt);
    EXPECT_EQ(item.GetBtn()->text(), "Sure");
    item.SetRepresentedObject(42);
    EXPECT_EQ(item.GetBtn()->text(), "Sure");
    // Without a response a click reaches nobody; a button gone leaves the item working.
    auto delegate = std::make_shared<ResponsesRecorder>();
    item.SetDelegate(delegate);
    item.BtnClicked();
    EXPECT_TRUE(delegate->chosen.empty());
    delete item.GetBtn();
    item.SetResponse(QString("Gone"));
    item.SetSelected(true);
    item.PrepareForReuse();
    item.BtnClicked();
    EXPECT_EQ(delegate->chosen, std::vector<QString>{"Gone"});
}
