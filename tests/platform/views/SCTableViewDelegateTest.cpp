/*
 * Checks how the delegate aligns table cells by matching each column's header title against
 * alignments set beforehand. One model row holds four text cells and two image cells. The probe
 * delegate fills a style option for each, and the table of cases says which alignment must come
 * out.
 */
#include "platform/views/SCTableViewDelegate.h"

#include <QPixmap>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

class ProbeDelegate : public SCTableViewDelegate {
public:
    using SCTableViewDelegate::initStyleOption;
};

} // namespace

TEST(SCTableViewDelegate, CellsTakeTheAlignmentStoredUnderTheirColumnTitle) {
    QStandardItemModel model(1, 6);
    const QStringList titles{"Scene", "Pages", "Notes", "Summary", "Flag", "Mark"};
    model.setHorizontalHeaderLabels(titles);
    QPixmap flag(8, 8);
    flag.fill(Qt::red);
    for (int column = 0; column < 4; ++column)
        model.setItem(0, column, new QStandardItem("text"));
    for (int column = 4; column < 6; ++column) {
        auto* image = new QStandardItem;
        image->setData(flag, Qt::DecorationRole);
        model.setItem(0, column, image);
    }
    ProbeDelegate delegate;
    // Code 2 means right, 1 centred and 3 justified. "Scene" and "Mark" get no code, so columns 0
    // and 5 must fall back to left.
    delegate.SetAlignment(2, "Pages");
    delegate.SetAlignment(1, "Notes");
    delegate.SetAlignment(3, "Summary");
    delegate.SetAlignment(2, "Flag");

    struct Case {
        int column;
        Qt::Alignment text;
        Qt::Alignment image;
    };
    for (const Case& c : {Case{0, Qt::AlignLeft, {}}, Case{1, Qt::AlignRight, {}}, Case{2, Qt::AlignHCenter, {}},
                          Case{3, Qt::AlignJustify, {}}, Case{4, {}, Qt::AlignRight}, Case{5, {}, Qt::AlignLeft}}) {
        QStyleOptionViewItem option;
        delegate.initStyleOption(&option, model.index(0, c.column));
        // An empty alignment converts to false, so image cases leave text empty and are checked
        // through decorationAlignment instead.
        if (c.text)
            EXPECT_EQ(option.displayAlignment & Qt::AlignHorizontal_Mask, c.text) << c.column;
        else
            EXPECT_EQ(option.decorationAlignment & Qt::AlignHorizontal_Mask, c.image) << c.column;
    }
}
