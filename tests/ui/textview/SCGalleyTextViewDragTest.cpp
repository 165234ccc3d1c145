#include "ui/textview/TextViewFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/display/SCClipboard.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/textview/drag/SCGalleyCaretView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<ScriptRow> kDragRows{{"Scene Heading", "INT. HOUSE - DAY"},
                                   {"Action", "Anna opens the door. Rain falls."},
                                   {"Action", "Bob waits."}};

constexpr Qt::DropActions kDragActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// A hand-built drag over a view: where it hovers and what the view made of it.
struct Hover {
    Qt::DropAction action = Qt::IgnoreAction;
    bool accepted = false;
};

class SCGalleyTextViewDragTest : public TextViewFixture {
protected:
    // The view point on the left edge of the character at the offset, halfway down its line.
    static QPoint Before(const SVGalleyText& text, int offset)
    {
        const SVGenericRect<int> r = text.GetCharacterRect(1, 0, SVPositionSpec(offset));
        return {r.x + 1, r.y + r.height / 2};
    }
    static Hover Move(TestScriptView& target, const QMimeData& data, const QPoint& at)
    {
        QDragEnterEvent enter(at, kDragActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDragMoveEvent move(at, kDragActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        return {move.dropAction(), move.isAccepted()};
    }
    // Hovers, then drops; the drop's action, none when the view refused it.
    static Qt::DropAction DropAt(TestScriptView& target, const QMimeData& data, const QPoint& at)
    {
        Move(target, data, at);
        QDropEvent drop(QPointF(at), kDragActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    // Selects the first occurrence of the words in the text.
    static SVGenericRange<int> Select(SVGalleyText& text, const std::string& words)
    {
        const std::string all = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
        const int start = static_cast<int>(all.find(words));
        text.SetSelection(SVRangeSpec(start, start + static_cast<int>(words.size())), false);
        return {start, start + static_cast<int>(words.size()), false};
    }
    static int Find(const SVGalleyText& text, const std::string& words)
    {
        return static_cast<int>(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0).find(words));
    }
    enum class Source { kSameView, kOtherPane, kOtherWindow };
    static const char* Name(Source source)
    {
        return source == Source::kSameView ? "the same view" : source == Source::kOtherPane ? "the other pane" : "another window";
    }
    // The view the drag comes from: the view itself, a second view of the script in the same
    // window (the other pane of a split) or in a window of its own.
    TestScriptView& SourceView(Source source)
    {
        if (source == Source::kSameView)
            return *view;
        QWidget* holder = window.get();
        if (source == Source::kOtherPane) {
            window->resize(2 * kWidth, kHeight);
        } else {
            otherWindow = std::make_unique<QWidget>();
            otherWindow->resize(kWidth, kHeight);
            holder = otherWindow.get();
        }
        auto* other = new TestScriptView(holder);
        other->setGeometry(source == Source::kOtherPane ? kWidth : 0, 0, kWidth, kHeight);
        holder->show();
        other->show();
        other->SetGalleyText(script->Script().GetSharedText());
        view->setFocus();
        Settle();
        return *other;
    }
    // The script shown afresh and a drag of the words from the view of the source.
    std::unique_ptr<QMimeData> DragWords(Source from, const std::string& words)
    {
        Show(kDragRows);
        TestScriptView& source = SourceView(from);
        Select(Text(), words);
        return source.MakeDragData();
    }
    static constexpr Source kSources[] = {Source::kSameView, Source::kOtherPane, Source::kOtherWindow};
    void TearDown() override
    {
        otherWindow.reset();
        window.reset();
    }
    std::unique_ptr<QWidget> otherWindow;
    static std::unique_ptr<QMimeData> PlainText(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }
    // Files of the names in the folder, images as real PNG files, others as text.
    static std::unique_ptr<QMimeData> Files(const SVTempFolder& folder, const std::vector<std::string>& names)
    {
        QList<QUrl> urls;
        for (const std::string& name : names) {
            const std::string path = folder.File(name);
            if (name.ends_with(".png") || name.ends_with(".PNG")) {
                QImage image(4, 3, QImage::Format_RGB32);
                image.fill(Qt::red);
                image.save(QString::fromStdString(path), "PNG");
            } else {
                std::ofstream(path) << "not a picture";
            }
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }
};

// The drag moves the sentence within the script, from this view or from the other pane of a
// split over the same text; undo gives back the script as it was.
TEST_F(SCGalleyTextViewDragTest, AMoveOntoTheSameTextMovesFromEitherPaneAndUndoes)
{
    for (const Source from : kSources) {
        SCOPED_TRACE(Name(from));
        std::unique_ptr<QMimeData> data = DragWords(from, "Rain falls.");
        ASSERT_TRUE(data);
        const std::string before = "SH|INT. HOUSE - DAY / A|Anna opens the door. Rain falls. / A|Bob waits.";
        ASSERT_EQ(script->Dump(), before);
        EXPECT_EQ(DropAt(*view, *data, Before(Text(), Find(Text(), "Bob"))), Qt::MoveAction);
        // The scrap of a paragraph's end arrives as a paragraph of its own.
        EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|Anna opens the door.  / A|Rain falls. / A|Bob waits.");
        EXPECT_EQ(undo.manager.CanUndo(), true);
        undo.manager.Undo();
        EXPECT_EQ(script->Dump(), before);
        TearDown();
    }
}

// A whole paragraph, selected with its end, dragged before the first action moves there in one
// step; a word dragged to the end of a sentence lands after a blank; undo gives the script back.
TEST_F(SCGalleyTextViewDragTest, AWholeParagraphMovesAndAWordLandsApartFromThePunctuation)
{
    Show(kDragRows);
    const std::string before = script->Dump();
    const int bob = Find(Text(), "Bob waits.");
    Text().SetSelection(SVRangeSpec(bob, Text().GetTextSize()), false);
    std::unique_ptr<QMimeData> paragraph = view->MakeDragData();
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(DropAt(*view, *paragraph, Before(Text(), Find(Text(), "Anna"))), Qt::MoveAction);
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|Bob waits. / A|Anna opens the door. Rain falls.");
    undo.manager.Undo();
    EXPECT_EQ(script->Dump(), before);

    // A paragraph from the middle, selected with its break, dropped at the end of the script.
    const int anna = Find(Text(), "Anna");
    Text().SetSelection(SVRangeSpec(anna, Find(Text(), "Bob")), false);
    std::unique_ptr<QMimeData> middle = view->MakeDragData();
    ASSERT_TRUE(middle);
    const SVGenericRect<int> end = Text().GetCaretRect(SVPositionSpec(Text().GetTextSize()));
    EXPECT_EQ(DropAt(*view, *middle, {end.x + 2, end.y + end.height / 2}), Qt::MoveAction);
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|Bob waits. / A|Anna opens the door. Rain falls.");
    undo.manager.Undo();
    EXPECT_EQ(script->Dump(), before);

    Select(Text(), "opens");
    std::unique_ptr<QMimeData> word = view->MakeDragData();
    ASSERT_TRUE(word);
    EXPECT_EQ(DropAt(*view, *word, Before(Text(), Find(Text(), "Rain falls.") + 11)), Qt::MoveAction);
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|Anna the door. Rain falls. opens / A|Bob waits.");
    undo.manager.Undo();
    EXPECT_EQ(script->Dump(), before);
}

// Dropped into the range it carries, ends included, from either view of the text, the drag is
// refused with the drop caret hidden, and nothing changes.
TEST_F(SCGalleyTextViewDragTest, AMoveIntoItsOwnRangeIsRefusedWithTheCaretHidden)
{
    for (const Source from : kSources) {
        SCOPED_TRACE(Name(from));
        std::unique_ptr<QMimeData> data = DragWords(from, "opens the door");
        ASSERT_TRUE(data);
        const std::string before = script->Dump();
        const SVGenericRange<int> dragged = Text().GetRange(sv::textinterface::range::SELECTION);
        for (const int offset : {dragged.start, dragged.start + 4, dragged.end}) {
            const QPoint at = Before(Text(), offset);
            EXPECT_FALSE(Move(*view, *data, at).accepted) << offset;
            ASSERT_NE(view->GetDropCaret(), nullptr);
            EXPECT_TRUE(view->GetDropCaret()->isHidden());
            EXPECT_FALSE(view->GetDropCaret()->IsBlinking());
            EXPECT_EQ(DropAt(*view, *data, at), Qt::IgnoreAction);
            EXPECT_EQ(script->Dump(), before);
        }
        EXPECT_FALSE(undo.manager.CanUndo());
        TearDown();
    }
}

// Where a drop is possible the caret stands steadily at the drop offset; leaving the view
// takes it away and starts the drop's autoscroll.
TEST_F(SCGalleyTextViewDragTest, TheDropCaretShowsWhereTheDropLandsAndLeavesWithTheDrag)
{
    Show(kDragRows);
    Select(Text(), "Rain");
    std::unique_ptr<QMimeData> data = view->MakeDragData();
    const int bob = Find(Text(), "Bob");
    const Hover hover = Move(*view, *data, Before(Text(), bob));
    EXPECT_TRUE(hover.accepted);
    EXPECT_EQ(hover.action, Qt::MoveAction);
    EXPECT_TRUE(view->IsLocalDrag());
    SCGalleyCaretView* caret = view->GetDropCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->parentWidget(), view);
    EXPECT_FALSE(caret->isHidden());
    const SVGenericRect<int> at = Text().GetCaretRect(SVPositionSpec(bob));
    EXPECT_EQ(caret->geometry().left(), at.x);
    EXPECT_EQ(caret->geometry().bottom() + 1, at.y + at.height);
    EXPECT_EQ(caret->width(), 2);
    EXPECT_EQ(caret->height(), 12);
    QDragLeaveEvent leave;
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(caret->parentWidget(), nullptr);
    EXPECT_FALSE(caret->IsBlinking());
    EXPECT_TRUE(view->IsAutoScrolling());
}

// To another script the drag copies: the source keeps its text, the other script gets it in an
// undo step of its own.
TEST_F(SCGalleyTextViewDragTest, ADragToAnotherScriptCopies)
{
    Show(kDragRows);
    const std::string before = script->Dump();
    TestUndoOwner otherUndo;
    ScriptBuilder other({{"Action", "Carl sleeps."}}, &otherUndo);
    other.Text().SetOwnerUndoMgr(&otherUndo.manager);
    other.Script().SetScriptLoaded();
    other.Script().GetSharedText()->SetPageView();
    QWidget otherWindow;
    otherWindow.resize(kWidth, kHeight);
    auto* target = new TestScriptView(&otherWindow);
    target->setGeometry(0, 0, kWidth, kHeight);
    otherWindow.show();
    target->SetGalleyText(other.Script().GetSharedText());
    Settle();
    Select(Text(), "Rain falls.");
    std::unique_ptr<QMimeData> data = view->MakeDragData();
    EXPECT_EQ(DropAt(*target, *data, Before(other.Text(), 0)), Qt::CopyAction);
    EXPECT_EQ(other.Dump(), "A|Rain falls. / A|Carl sleeps.");
    EXPECT_EQ(script->Dump(), before);
    EXPECT_TRUE(otherUndo.manager.CanUndo());
    EXPECT_FALSE(undo.manager.CanUndo());
    otherUndo.manager.Undo();
    EXPECT_EQ(other.Dump(), "A|Carl sleeps.");
}

// What other programs drop: plain text arrives as text; files only when images are among them,
// at most 49; damaged script data changes nothing.
TEST_F(SCGalleyTextViewDragTest, DropsFromOtherProgramsTakeTextAndImagesAndRefuseTheRest)
{
    const SVTempFolder folder;
    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Qt::DropAction expected;
        int growth; // characters the text gains, -1 for any positive number
    };
    std::vector<Case> cases;
    cases.push_back({"plain text", PlainText("Thunder. "), Qt::CopyAction, 9});
    cases.push_back({"only other files", Files(folder, {"a.txt", "b.pdf"}), Qt::IgnoreAction, 0});
    cases.push_back({"a mix", Files(folder, {"notes.txt", "photo.PNG"}), Qt::LinkAction, -1});
    {
        auto damaged = PlainText("Thunder. ");
        damaged->setData(SCClipboard::ToMimeType(sv::pasteboard::kScrap), QByteArray("\x00\x00\x01\x00garbage", 11));
        cases.push_back({"a damaged scrap", std::move(damaged), Qt::IgnoreAction, 0});
    }
    {
        auto items = std::make_unique<QMimeData>();
        items->setData(SCClipboard::ToMimeType(sv::pasteboard::kItemBox), QByteArray("\x00\x00\x00\x09\x00", 5));
        cases.push_back({"damaged board items", std::move(items), Qt::IgnoreAction, 0});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(kDragRows);
        const std::string before = script->Dump();
        const int size = Text().GetTextSize();
        const int bob = Find(Text(), "Bob");
        EXPECT_EQ(DropAt(*view, *c.data, Before(Text(), bob)), c.expected);
        const int growth = Text().GetTextSize() - size;
        if (c.growth < 0)
            EXPECT_GT(growth, 0);
        else
            EXPECT_EQ(growth, c.growth);
        if (c.expected == Qt::IgnoreAction) {
            EXPECT_EQ(script->Dump(), before);
            EXPECT_FALSE(undo.manager.CanUndo());
        } else {
            undo.manager.Undo();
            EXPECT_EQ(script->Dump(), before);
        }
        window.reset();
    }
}

TEST_F(SCGalleyTextViewDragTest, AMixOfFilesLinksAtMostFortyNineImages)
{
    const SVTempFolder folder;
    auto growthOf = [&](const std::vector<std::string>& names) {
        Show(kDragRows);
        const int size = Text().GetTextSize();
        std::unique_ptr<QMimeData> data = Files(folder, names);
        EXPECT_EQ(DropAt(*view, *data, Before(Text(), Find(Text(), "Bob"))), Qt::LinkAction);
        const int growth = Text().GetTextSize() - size;
        window.reset();
        return growth;
    };
    const int one = growthOf({"single.png"});
    ASSERT_GT(one, 0);
    std::vector<std::string> many{"readme.txt"};
    for (int i = 0; i < 60; ++i)
        many.push_back("p" + std::to_string(i) + (i % 2 ? ".png" : ".PNG"));
    EXPECT_EQ(growthOf(many), 49 * one);
}

// A script its document keeps read-only takes no drop, from this view or from another program.
TEST_F(SCGalleyTextViewDragTest, AReadOnlyScriptTakesNoDrop)
{
    Show(kDragRows);
    const std::string before = script->Dump();
    Select(Text(), "Rain falls.");
    std::unique_ptr<QMimeData> moved = view->MakeDragData();
    std::unique_ptr<QMimeData> typed = PlainText("Thunder. ");
    Text().SetReadOnly(true);
    for (QMimeData* data : {moved.get(), typed.get()}) {
        EXPECT_FALSE(Move(*view, *data, Before(Text(), Find(Text(), "Bob"))).accepted);
        EXPECT_EQ(DropAt(*view, *data, Before(Text(), Find(Text(), "Bob"))), Qt::IgnoreAction);
    }
    Text().SetReadOnly(false);
    EXPECT_EQ(script->Dump(), before);
    EXPECT_FALSE(undo.manager.CanUndo());
}

// A move whose script data does not read whole is refused before the dragged range goes.
TEST_F(SCGalleyTextViewDragTest, ADamagedMoveKeepsTheDraggedText)
{
    Show(kDragRows);
    const std::string before = script->Dump();
    Select(Text(), "Rain falls.");
    std::unique_ptr<QMimeData> data = view->MakeDragData();
    const QString scrapType = SCClipboard::ToMimeType(sv::pasteboard::kScrap);
    const QByteArray whole = data->data(scrapType);
    ASSERT_GT(whole.size(), 16);
    for (const qsizetype keep : {qsizetype(3), qsizetype(12), whole.size() / 2, whole.size() - 1}) {
        data->setData(scrapType, whole.left(keep));
        EXPECT_EQ(DropAt(*view, *data, Before(Text(), Find(Text(), "Bob"))), Qt::IgnoreAction) << keep;
        EXPECT_EQ(script->Dump(), before);
    }
    EXPECT_FALSE(undo.manager.CanUndo());
}

// The drag's picture is what the view shows there, at 40 % opacity.
TEST_F(SCGalleyTextViewDragTest, TheDragPictureIsTheViewFaded)
{
    Show(kDragRows);
    const QRect frame(0, 0, 40, 30);
    const QImage shown = view->grab(frame).toImage();
    const QImage faded = view->DragPixmap(frame).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(faded.size(), shown.size());
    for (const QPoint at : {QPoint(1, 1), QPoint(20, 15), QPoint(39, 29)}) {
        EXPECT_NEAR(qAlpha(faded.pixel(at)), 102, 2);
        EXPECT_NEAR(QColor(faded.pixel(at)).red(), QColor(shown.pixel(at)).red(), 3);
    }
    EXPECT_TRUE(view->DragPixmap(QRect()).isNull());
}

// The drag's data: the scrap with its source, the plain text and no tags for untagged text.
TEST_F(SCGalleyTextViewDragTest, TheDragCarriesTheScrapAndThePlainText)
{
    Show(kDragRows);
    Select(Text(), "opens the door");
    std::unique_ptr<QMimeData> data = view->MakeDragData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), "opens the door");
    EXPECT_TRUE(data->hasFormat(SCClipboard::ToMimeType(sv::pasteboard::kScrap)));
    EXPECT_TRUE(data->hasFormat(SCClipboard::ToMimeType(sv::pasteboard::kPlainText)));
    EXPECT_FALSE(data->hasFormat(SCClipboard::ToMimeType(sv::pasteboard::kScrapTags)));
    EXPECT_EQ(view->GetDragSelection().start, Find(Text(), "opens"));
    Text().SetSelection(SVRangeSpec(3), false);
    EXPECT_FALSE(view->MakeDragData());
}

} // namespace
