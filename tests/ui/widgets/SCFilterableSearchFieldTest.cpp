// The filterable search field and its chips as the writer meets them.
#include "ui/widgets/SCFilterableSearchField.h"

#include "AssistantWidgetsSupport.h"
#include "ui/widgets/SCFilterCollectionViewItem.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <vector>
#include "support/SVQtTry.h"

using namespace assistant_widgets;

namespace {

// Keeps the notices in the order they arrive, so a test can check both the latest value and how
// many came.
class SearchRecorder : public SCFilterableSearchFieldDelegate {
public:
    void DidUpdateSearch(SCFilterableSearchField&, const QString& search) override { searches.push_back(search); }
    void DidUpdateFilters(SCFilterableSearchField&, const QMap<QString, QString>& chosen) override { filters.push_back(chosen); }
    std::vector<QString> searches;
    std::vector<QMap<QString, QString>> filters;
};

// A host that shows one chip per active filter and removes a filter when its chip asks.
class ChipHost : public QWidget, public SCFilterableSearchFieldDelegate, public SCFilterCollectionViewDelegate {
public:
    ChipHost() {
        // The layout makes the field and the chip row children of this host, yet they are members.
        // Members are destroyed before the QWidget base deletes its children, and each detaches
        // itself on the way out, so nothing is deleted twice.
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(&field);
        layout->addLayout(&chips);
        field.SetDelegate(this);
    }
    void DidUpdateSearch(SCFilterableSearchField&, const QString&) override {}
    void DidUpdateFilters(SCFilterableSearchField&, const QMap<QString, QString>& chosen) override { Show(chosen); }
    void RemoveFilter(const SCFilterItem& item) override {
        // ClearFilter sends no DidUpdateFilters, so the chips have to be rebuilt here from the
        // filters that remain. Without the next call the removed chip would stay on screen.
        field.ClearFilter(item.GetCategory());
        Show(field.GetActiveFilters());
    }
    void Show(const QMap<QString, QString>& chosen) {
        // Deletion is deferred because this can run inside the click on a chip's own remove
        // button, and deleting the chip at once would destroy the sender while it is still
        // handling that click. Until the event loop runs, Chips() still counts the old ones:
        // choosing Kind and then Status gives one old chip and two new, three in all, and then
        // two. That is why the tests wait with QTRY_COMPARE.
        for (SCFilterCollectionViewItem* chip : Chips())
            chip->deleteLater();
        // QMap iterates in key order, so the chip for Kind comes before the one for Status
        // whichever was chosen first.
        for (auto filter = chosen.cbegin(); filter != chosen.cend(); ++filter) {
            auto* chip = new SCFilterCollectionViewItem(this);
            chip->ConfigureWith(SCFilterItem(filter.key(), filter.value()), this);
            chips.addWidget(chip);
        }
    }
    QList<SCFilterCollectionViewItem*> Chips() const {
        QList<SCFilterCollectionViewItem*> live;
        // findChildren lists siblings in the order they were added, so once the old chips are gone
        // front() is the chip of the lowest category key. The layout check keeps only chips that
        // sit in the row.
        for (SCFilterCollectionViewItem* chip : findChildren<SCFilterCollectionViewItem*>())
            if (chips.indexOf(chip) >= 0)
                live.append(chip);
        return live;
    }
    QHBoxLayout chips;
    SCFilterableSearchField field;
};

// Chooses the pop-up's item as the writer does: the pop-up's list opened, the item clicked.
void Choose(QComboBox& dropdown, int item) {
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand. The index goes first so that a slot reading
    // currentIndex() already sees the new item.
    dropdown.setCurrentIndex(item);
    Q_EMIT dropdown.activated(item);
}

// Status holds a value titled "Any", the same text as the item that stands for no filter. Item
// numbers are one above the position in these lists: "Any" is value 1 and so item 2.
const QMap<QString, QStringList> kFilters{{"Kind", {"Scene", "Note"}}, {"Status", {"Open", "Any", "Closed"}}};

} // namespace

TEST(FilterableSearchFieldTest, TypingShowsTheClearButtonAndClearingHidesItWithTheTextNeverUnderIt) {
    SCFilterableSearchField field;
    SearchRecorder delegate;
    field.SetDelegate(&delegate);
    field.SetPlaceholder("Search chats");
    Show(field, 260, 30);
    QLineEdit& text = *field.GetSearchField();
    EXPECT_EQ(text.placeholderText(), "Search chats");
    EXPECT_FALSE(field.GetClearBtn()->isVisible());
    text.setFocus();
    QTest::keyClicks(&text, "harbour scene with the postmaster and the letters");
    EXPECT_TRUE(field.GetClearBtn()->isVisible());
    EXPECT_EQ(delegate.searches.back(), "harbour scene with the postmaster and the letters");
    EXPECT_EQ(field.GetSearchString(), delegate.searches.back());
    // The caret at the end of the long text stays left of the button, with the gap (the field
    // scrolls its text when it paints).
    (void)text.grab();
    const QRect caret = text.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Compares the caret's right edge with the button's left edge less the gap, with one pixel of
    // slack. A text margin that ignored the button would let the caret run under it.
    EXPECT_LE(caret.right(), field.GetClearBtn()->geometry().left() - SCFilterableSearchField::kClearButtonGap + 1);
    QTest::mouseClick(field.GetClearBtn(), Qt::LeftButton);
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(field.GetClearBtn()->isVisible());
    // Clearing by the button is reported like typing, as a search for the empty string, so a host
    // can drop its results.
    EXPECT_EQ(delegate.searches.back(), "");
    // Deleting the last character by hand hides it too.
    QTest::keyClick(&text, Qt::Key_A);
    // The text goes from "a" to empty, which has to end in the same state as the button's click.
    QTest::keyClick(&text, Qt::Key_Backspace);
    EXPECT_FALSE(field.GetClearBtn()->isVisible());
    EXPECT_EQ(delegate.searches.back(), "");
}

TEST(FilterableSearchFieldTest, TheFirstItemIsNoFilterWhateverTheValuesAreCalled) {
    SCFilterableSearchField field;
    SearchRecorder delegate;
    field.SetDelegate(&delegate);
    Show(field, 260, 30);
    field.PopulateFilters(kFilters);
    // Filling the pop-ups selects their first items, and that must not reach the delegate as a
    // choice.
    EXPECT_TRUE(delegate.filters.empty());
    EXPECT_FALSE(field.GetClearFiltersBtn()->isEnabled());
    QComboBox& status = *field.GetDropdown("Status");
    // Three values and the leading item for no filter make four.
    ASSERT_EQ(status.count(), 4);
    EXPECT_EQ(status.itemText(0), "Any");
    EXPECT_EQ(field.GetDropdown("Kind")->currentIndex(), 0);
    // The icon without a filter is kept as pixels: it has to differ while a filter is active and
    // match again once none is.
    const QImage inactive = field.GetFilterBtn()->icon().pixmap(16).toImage();
    // A value that happens to be titled "Any" is a filter like any other.
    Choose(status, 2);
    ASSERT_EQ(delegate.filters.size(), 1u);
    // Item 2 is the value "Any". A field that told "no filter" by the item's text instead of its
    // position would report an empty map here.
    EXPECT_EQ(delegate.filters.back(), (QMap<QString, QString>{{"Status", "Any"}}));
    EXPECT_TRUE(field.GetClearFiltersBtn()->isEnabled());
    EXPECT_TRUE(field.IsFilterButtonActiveLook());
    EXPECT_NE(field.GetFilterBtn()->icon().pixmap(16).toImage(), inactive);
    Choose(*field.GetDropdown("Kind"), 1);
    // A notice carries the whole set of active filters, not just the category that changed, so
    // Status is still in it.
    EXPECT_EQ(delegate.filters.back(), (QMap<QString, QString>{{"Kind", "Scene"}, {"Status", "Any"}}));
    // One category reset silently; all reset with a notice.
    field.ClearFilter("Status");
    field.ClearFilter("No such category");
    // Still the two notices from the two choices above: neither the known category nor the unknown
    // one added a third.
    EXPECT_EQ(delegate.filters.size(), 2u);
    EXPECT_EQ(field.GetActiveFilters(), (QMap<QString, QString>{{"Kind", "Scene"}}));
    Choose(*field.GetDropdown("Kind"), 0);
    // Status was already reset, so putting Kind back on item 0 leaves nothing active, and unlike
    // ClearFilter a choice in the pop-up is reported.
    EXPECT_TRUE(delegate.filters.back().isEmpty());
    EXPECT_FALSE(field.IsFilterButtonActiveLook());
    EXPECT_EQ(field.GetFilterBtn()->icon().pixmap(16).toImage(), inactive);
    Choose(status, 3);
    QTest::mouseClick(field.GetClearFiltersBtn(), Qt::LeftButton);
    EXPECT_TRUE(delegate.filters.back().isEmpty());
    EXPECT_EQ(status.currentIndex(), 0);
    EXPECT_FALSE(field.GetClearFiltersBtn()->isEnabled());
}

TEST(FilterableSearchFieldTest, TheFilterPopupOpensBesideItsButtonAndEscapeClosesIt) {
    SCFilterableSearchField field;
    Show(field, 260, 30);
    field.PopulateFilters(kFilters);
    QTest::mouseClick(field.GetFilterBtn(), Qt::LeftButton);
    QFrame& popup = *field.GetFilterPopoverView();
    // The popup is a window of its own and may not be on screen when the click returns, so its
    // geometry and keys are tested only after it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Popup));
    // A top-level window's geometry is in screen coordinates, so the button's right edge is mapped
    // to the screen before the two are compared.
    EXPECT_GE(popup.geometry().left(), field.GetFilterBtn()->mapToGlobal(QPoint(field.GetFilterBtn()->width(), 0)).x());
    // The category's label and its pop-up are in the popup, one pair per category.
    EXPECT_EQ(popup.findChildren<QComboBox*>().size(), 2);
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
}

TEST(FilterableSearchFieldTest, ChipsComeWithTheirFiltersAndTheirRemoveButtonTakesThemAway) {
    ChipHost host;
    Show(host, 600, 40);
    host.field.PopulateFilters(kFilters);
    // Item 2 of Kind is "Note" and item 1 of Status is "Open".
    Choose(*host.field.GetDropdown("Kind"), 2);
    Choose(*host.field.GetDropdown("Status"), 1);
    QTRY_COMPARE(host.Chips().size(), 2);
    SCFilterCollectionViewItem* note = host.Chips().front();
    EXPECT_EQ(note->GetLabelTextField()->text(), "Note");
    EXPECT_EQ(note->objectName(), SCFilterCollectionViewItem::kIdentifier);
    // The pointer over the chip shows its background; leaving hides it.
    EXPECT_FALSE(note->GetRolloverBg()->isVisible());
    // The event is sent straight to the chip, so the result does not hang on where the real
    // pointer happens to be.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(note, &enter);
    EXPECT_TRUE(note->GetRolloverBg()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(note, &leave);
    EXPECT_FALSE(note->GetRolloverBg()->isVisible());
    // The click runs through RemoveFilter, which resets Kind and rebuilds the row. The chip behind
    // note is deleted during the wait that follows, so the pointer must not be used after it.
    QTest::mouseClick(note->GetXBtn(), Qt::LeftButton);
    QTRY_COMPARE(host.Chips().size(), 1);
    EXPECT_EQ(host.Chips().front()->GetLabelTextField()->text(), "Open");
    EXPECT_EQ(host.field.GetDropdown("Kind")->currentIndex(), 0);
    // A chip without an item or a delegate ignores its remove button.
    SCFilterCollectionViewItem bare;
    // The first click finds neither item nor delegate, the second an item but a null delegate.
    Show(bare, 80, 24);
    QTest::mouseClick(bare.GetXBtn(), Qt::LeftButton);
    bare.ConfigureWith(SCFilterItem("Kind", "Scene"), nullptr);
    QTest::mouseClick(bare.GetXBtn(), Qt::LeftButton);
    EXPECT_EQ(host.Chips().size(), 1);
}
