// Lays out the writing assistant's widgets with sample data on the offscreen platform and writes
// their picture ("Assistant Widgets.png") for a person to look at: `scripts/demo` runs it. No
// window of the program shows these widgets; they wait for the assistant's host.
// Usage: scrivora_widget_gallery <folder>; exit 0 when the picture was written, 2 for wrong
// arguments, 5 when the picture cannot be written.
#include "core/services/app/SVAppPrefs.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/widgets/SCCircularShadowButton.h"
#include "ui/widgets/SCFilterCollectionViewItem.h"
#include "ui/widgets/SCFilterableSearchField.h"
#include "ui/widgets/SCHistoryTableView.h"
#include "ui/widgets/SCHistoryViewController.h"
#include "ui/widgets/SCMarkdownViews.h"
#include "ui/widgets/SCMarkedTextPopoverVC.h"
#include "ui/widgets/SCNamedColors.h"
#include "ui/widgets/SCOptionsViewController.h"
#include "ui/widgets/SCPlaceholderTextView.h"
#include "ui/widgets/SCSuggestedResponsesTableViewCell.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// A small icon drawn here: a pen nib, a pair of scissors' blades, an arrow.
QImage Icon(int kind) {
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage of this size holds uninitialised pixels, so it is cleared before anything is
    // drawn; the area round the shape stays see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::black);
    // Kinds 0 and 1 choose the nib and the crossed strokes, and any other value falls through to
    // the arrow, so no number leaves the icon blank.
    if (kind == 0)
        painter.drawPolygon(QPolygonF({{16, 2}, {26, 18}, {16, 30}, {6, 18}}));
    else if (kind == 1) {
        painter.drawLine(4, 4, 28, 28);
        painter.drawLine(28, 4, 4, 28);
    } else {
        painter.drawLine(4, 16, 26, 16);
        painter.drawPolygon(QPolygonF({{18, 6}, {30, 16}, {18, 26}}));
    }
    return image;
}

// The box starts without a parent. Its layout makes the content a child of the box, and the
// caller's grid in turn makes the box a child of the window, so deleting the window frees the
// whole chain.
QGroupBox* Box(const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// Each call builds a fresh, unparented widget that the caller must place or delete: the day copy
// goes into a box in the grid, while the night copy is shown on its own and deleted by hand.
SCOptionsViewController* Options() {
    auto* options = new SCOptionsViewController;
    options->AddOption(Icon(0), "Rewrite the scene");
    options->AddOption(Icon(1), "Shorten the speech");
    options->AddOption(Icon(2), "Continue from here");
    options->setMinimumSize(220, 110);
    return options;
}

// The chips' delegate: the gallery removes nothing.
class GalleryChips : public SCFilterCollectionViewDelegate {
public:
    void RemoveFilter(const SCFilterItem&) override {}
};

int Gallery(const QString& folder) {
    // Declared before the window so that it is destroyed after it: the chips below are given this
    // object's address and live as long as the window.
    GalleryChips chips;
    QWidget window;
    window.setWindowTitle("Assistant Widgets");
    auto* grid = new QGridLayout(&window);

    SVAppPrefs::GetInstance()->SetNightMode(false);
    grid->addWidget(Box("Options (day)", Options()), 0, 0);

    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    auto* field = new SCFilterableSearchField;
    field->SetPlaceholder("Search chats");
    field->PopulateFilters({{"Kind", {"Scene", "Note"}}, {"Status", {"Open", "Closed"}}});
    field->GetSearchField()->setText("harbour");
    field->GetDropdown("Kind")->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand for whatever listens to it. The same goes for textEdited on the
    // next line, which setText does not emit.
    Q_EMIT field->GetDropdown("Kind")->activated(1);
    field->GetSearchField()->textEdited("harbour");
    searchLayout->addWidget(field);
    auto* chipRow = new QHBoxLayout;
    // The chips are built from these pairs directly; they do not follow the choice made in the
    // field's dropdown above.
    for (const auto& [category, value] : {std::pair{"Kind", "Scene"}, std::pair{"Status", "Open"}}) {
        auto* chip = new SCFilterCollectionViewItem;
        chip->ConfigureWith(SCFilterItem(category, value), &chips);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    searchLayout->addLayout(chipRow);
    grid->addWidget(Box("Search field and filter chips", search), 0, 1);

    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    // This view never gets any text, while its twin below is typed into once the window is up, so
    // one picture shows both the empty and the filled state.
    auto* hint = new SCPlaceholderTextView;
    hint->SetPlaceholder("Ask the assistant anything");
    hint->setFixedHeight(50);
    auto* typed = new SCPlaceholderTextView;
    typed->SetPlaceholder("Ask the assistant anything");
    typed->setFocus();
    typed->setFixedHeight(50);
    textLayout->addWidget(hint);
    textLayout->addWidget(typed);
    auto* markdown = new QLabel;
    markdown->setWordWrap(true);
    sv::ui::SetMarkdownStringValue(*markdown, "Try **a shorter entrance**; see [the guide](https://www.scrivora.example/learn) "
                                              "or www.scrivora.example.");
    textLayout->addWidget(markdown);
    grid->addWidget(Box("Text views and markdown", texts), 1, 0);

    auto* responses = new SCSuggestedResponsesTableViewCell;
    responses->SetResponses({"Yes, go on", "Make it funnier", "No", "Show me another take", "Thanks"});
    responses->setMinimumWidth(300);
    grid->addWidget(Box("Suggested responses", responses), 1, 1);

    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    auto* round = new SCCircularShadowButton;
    round->SetFillColor(sv::ui::NamedColor(sv::ui::kAssistantGreen));
    round->SetImage(sv::ui::TintedImage(Icon(2), Qt::white));
    round->setToolTip("Send");
    round->setFixedSize(56, 56);
    buttonRow->addWidget(round);
    auto* imageView = new SCCircularShadowButtonImageView;
    imageView->SetImage(Icon(0));
    imageView->setFixedSize(56, 56);
    buttonRow->addWidget(imageView);
    buttonRow->addWidget(new QLabel("(the image view paints nothing)"));
    grid->addWidget(Box("Circular shadow button", buttons), 2, 0);

    auto* history = new SCHistoryViewController;
    // Times are in seconds, and one reading of the clock serves all the rows, so their ages are
    // exact: 600 is ten minutes, 86400 one day, then 3 and 400 days. Two rows have an empty name,
    // one recent and one more than a year old.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    history->AddRowData("Harbour scene notes", now - 600, 1);
    history->AddRowData("", now - 86400, 2);
    history->AddRowData("A very long conversation name about the second draft's sea wall", now - 3 * 86400, 3);
    history->AddRowData("", now - 400 * 86400, 4);
    history->ReloadData();
    history->GetTableView()->selectRow(0);
    history->setMinimumSize(300, 210);
    grid->addWidget(Box("Chat history", history), 2, 1);

    window.resize(760, 720);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QTest::keyClicks(typed, "What if the postmaster says less?");
    QApplication::processEvents();
    // Taken before the popups open and before night mode goes on, so the main picture is all in
    // day colours.
    QImage picture = window.grab().toImage();

    // The popups are windows of their own: their pictures go below the window's.
    field->ShowFilterPopover();
    SCMarkedTextPopoverVC marked;
    marked.GetTextLabel()->setText("Marked text: ka-n-ji");
    marked.show();
    auto* night = Options();
    // Grabbing a widget paints it anew, so the preference has to stay on until the night picture
    // is taken; it is turned off again only after the last of the three grabs.
    SVAppPrefs::GetInstance()->SetNightMode(true);
    night->resize(260, 110);
    night->show();
    QApplication::processEvents();
    const QImage popup = field->GetFilterPopoverView()->grab().toImage();
    const QImage markedPicture = marked.grab().toImage();
    const QImage nightPicture = night->grab().toImage();
    SVAppPrefs::GetInstance()->SetNightMode(false);
    // The 36 is the 24 between the window's picture and the popups, where the titles go, plus 12
    // under the tallest. With heights of 120, 40 and 110 the strip is 156 high and the tallest
    // popup ends 12 above its bottom edge.
    const int below = std::max({popup.height(), markedPicture.height(), nightPicture.height()}) + 36;
    // The width is the window's alone, so the row of popups has to fit in it. The row starts at 12
    // and each picture adds its width and 24: after one 200 wide, the next starts at 236.
    QImage whole(picture.width(), picture.height() + below, QImage::Format_ARGB32);
    whole.fill(window.palette().color(QPalette::Window));
    QPainter painter(&whole);
    painter.drawImage(0, 0, picture);
    painter.setPen(window.palette().color(QPalette::WindowText));
    int x = 12;
    const int top = picture.height() + 24;
    for (const auto& [title, image] : {std::pair{"Filter popup", &popup}, std::pair{"Marked text popover", &markedPicture},
                                       std::pair{"Options (night)", &nightPicture}}) {
        painter.drawText(x, top - 6, title);
        painter.drawImage(x, top, *image);
        x += image->width() + 24;
    }
    // Ended here because the painter would otherwise stay active on the image until the function
    // returns, which is after the save.
    painter.end();
    delete night;
    const QString path = folder + "/Assistant Widgets.png";
    // Saving does not create the folder, so a missing one ends here with status 5.
    if (!whole.save(path, "PNG")) {
        std::cerr << "cannot write " << path.toStdString() << "\n";
        return 5;
    }
    std::cout << path.toStdString() << " written\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("SCRIVORA_RESOURCE_DIR", sv::buildtree::SourceResources().c_str(), 0);
    // Qt is told of the program name only, so it does not try to read the folder as an option of
    // its own; argv itself still holds it for the call below.
    int qtArgc = 1;
    // The application has to exist before the first widget is made and to outlive the last, which
    // holds because Gallery's widgets are gone when it returns.
    SCScrivoraApplication app(qtArgc, argv);
    return Gallery(QString::fromLocal8Bit(argv[1]));
}
