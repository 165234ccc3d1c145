// The engine procedures of the text object: the line adjuster, the invisibles' marks, the page
// background and the text shift, through real engine documents and real Qt drawing.

#include "model/galleytext/text/SVGalleyTextHooks.h"

#include "core/graphics/SVGraphics.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVTextProcessor.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QImage>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

using viewtest::MakeText;

// Pixels whose colour is mostly the one channel (0 red, 1 green, 2 blue) inside the rectangle.
int CountTinted(const QImage& image, const QRect& rect, int channel)
{
    // QRect's right() and bottom() are the last pixels inside it, so the inclusive loops visit
    // exactly width times height pixels. White, black and grey never count, because the named
    // channel must exceed 150 while both others stay below 90. For channel 2, (0, 0, 255) counts
    // and (255, 255, 255) does not.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int values[3] = {c.red(), c.green(), c.blue()};
            if (values[channel] > 150 && values[(channel + 1) % 3] < 90 && values[(channel + 2) % 3] < 90)
                ++count;
        }
    return count;
}

// Gives each test a white 300 by 200 image with an active painter, wrapped as the SVGraphics that
// the texts draw into. The members are destroyed in reverse order, so the graphics goes before the
// painter it points to, and the painter before the image it paints on.
class SVGalleyTextHooksTest : public GalleyEngineFixture {
protected:
    static void SetUpTestSuite() { viewtest::EnsureQt(); }

    SVGalleyTextHooksTest() : mImage(300, 200, QImage::Format_ARGB32_Premultiplied) {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mGraphics = std::make_unique<SVGraphics>(std::make_shared<SCGraphicsImp>(&mPainter, QRectF(0, 0, 300, 200)));
    }
    ~SVGalleyTextHooksTest() override {
        if (mPainter.isActive())
            mPainter.end();
    }

    // Ends the painting so that the pixels can be read; a second call just returns the image. The
    // result refers to mImage itself, so a reference kept by a test also shows what is drawn
    // later. To draw again, a test must call mPainter.begin, and mGraphics then works on unchanged
    // because it holds the same painter.
    const QImage& Finished() {
        if (mPainter.isActive())
            mPainter.end();
        return mImage;
    }

    QImage mImage;
    QPainter mPainter;
    std::unique_ptr<SVGraphics> mGraphics;
};

TEST_F(SVGalleyTextHooksTest, EveryTextInstallsItsSixProceduresAndKeepsTheEngineDefaultsElsewhere)
{
    const SVGalleyText text;
    gal_hook_table hooks{};
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    EXPECT_EQ(hooks.adjust_line, &SVGalleyTextHooks::LineAdjuster);
    EXPECT_EQ(hooks.draw_marks, &SVGalleyTextHooks::DrawMarks);
    EXPECT_EQ(hooks.page_hook, &SVGalleyTextHooks::DrawPageBackground);
    EXPECT_EQ(hooks.text_shift, &SVGalleyTextHooks::TextShifted);
    EXPECT_EQ(hooks.scroll_draw, &SVGalleyTextHooks::Scrolled);
    EXPECT_EQ(hooks.insert_text, &SVGalleyTextHooks::InsertText);
    // The slots the text does not replace are compared with the engine's own default table, so the
    // test holds whatever procedures the engine puts there.
    const gal_hook_table& defaults = gal_get_globals(text.GetGalleyRef())->default_hooks;
    EXPECT_EQ(hooks.measure_line, defaults.measure_line);
    EXPECT_EQ(hooks.page_hook2, defaults.page_hook2);
    EXPECT_EQ(hooks.scroll_notify, defaults.scroll_notify);
    EXPECT_EQ(SVGalleyTextHooks::GetHostText(gal_locked<galley_rec>(text.GetGalleyRef()).get()), &text);

    // A text over another's document installs them there too, and finds the owning text.
    const SVGalleyText guest(text.GetGalleyRef());
    EXPECT_EQ(SVGalleyTextHooks::GetHostText(gal_locked<galley_rec>(guest.GetGalleyRef()).get()), &text);
}

// The height of ten lines laid out with the document leading.
int LaidOutHeight(int leading, int parLeading = 0)
{
    // Each call builds a fresh text, so no leading carries over from one measurement to the next.
    // The nine returns separate ten one-letter paragraphs, and none is wide enough to wrap at 300,
    // which gives ten lines.
    auto text = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, false, true);
    wrappertest::SetPage(*text, 300, 2000, false);
    text->SetDocumentLeading(leading);
    wrappertest::Insert(*text, u"A\rB\rC\rD\rE\rF\rG\rH\rI\rJ");
    if (parLeading != 0) {
        par_info value;
        par_info mask;
        // Both records are filled before use because they are plain locals. In the mask only
        // par_leading is then set, to all bits, so the call changes that one field and leaves the
        // other paragraph settings alone.
        gal_fill_par_info(&value, 0);
        gal_fill_par_info(&mask, 0);
        value.par_leading = parLeading;
        mask.par_leading = -1;
        const gal_select_pair all{0, text->GetTextSize()};
        gal_set_par_info(text->GetGalleyRef(), &all, &value, &mask, 0);
    }
    // The callers multiply a change per line by ten, so their sums hold only while the layout has
    // exactly ten lines.
    EXPECT_EQ(text->GetLineCount(), 10);
    return text->GetTextHeight();
}

TEST_F(SVGalleyTextHooksTest, TheDocumentLeadingAndANegativeParagraphLeadingChangeEveryLine)
{
    const int normal = LaidOutHeight(1);
    ASSERT_GT(normal, 100);
    // Each pair is a document leading and the change it makes to one line, measured against a
    // leading of 1. A leading of 2 adds 1 and a leading of -1 takes 2 away, so ten lines give
    // normal + 10 and normal - 20. A leading of 7 leaves the height as it was.
    const std::pair<int, int> cases[] = {{2, 1}, {0, -1}, {-1, -2}, {7, 0}};
    for (const auto& [leading, perLine] : cases)
        EXPECT_EQ(LaidOutHeight(leading), normal + 10 * perLine) << "leading " << leading;
    // A negative paragraph leading takes its units off each line; a positive one is the
    // measurer's, never added twice.
    EXPECT_EQ(LaidOutHeight(1, -3), normal - 30);
    // The two leadings add up on each line: +1 from the document and -3 from the paragraph make
    // -2, or -20 over ten lines.
    EXPECT_EQ(LaidOutHeight(2, -3), normal - 20);
}

// The offsets the test's space procedure was asked about, and what it answers.
std::vector<int> gAsked;
int SpaceAtParagraphThree(SVGalleyText&, int offset)
{
    // The offsets go to a file-level vector because the procedure is passed as a plain function
    // and has no object to keep them in. In "A\rB\rC\rD" the paragraphs start at 0, 2, 4 and 6, so
    // the answer of 9 belongs to the one with C.
    gAsked.push_back(offset);
    return offset == 4 ? 9 : 0;
}

// Has the signature of the engine's adjust_line slot, which leaves no room for a space procedure.
// It adds that argument and hands the rest to AdjustLine as it came.
void AdjustWithSpace(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count, rectangle* line,
                     par_info* par)
{
    SVGalleyTextHooks::AdjustLine(doc, state, first, count, line, par, SpaceAtParagraphThree);
}

TEST_F(SVGalleyTextHooksTest, ASpaceProcedureIsAskedForEverySegmentAtItsDocumentOffset)
{
    auto text = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, false, true);
    wrappertest::SetPage(*text, 300, 2000, false);
    wrappertest::Insert(*text, u"A\rB\rC\rD");
    const int before = text->GetTextHeight();
    gal_hook_table hooks{};
    gal_get_hooks(text->GetGalleyRef(), &hooks);
    hooks.adjust_line = AdjustWithSpace;
    gal_set_hooks(text->GetGalleyRef(), &hooks, true);
    gAsked.clear();
    // Measuring the height is what runs the new adjuster. One paragraph answers 9 and the others
    // 0, so the whole text grows by 9.
    EXPECT_EQ(text->GetTextHeight(), before + 9);
    // Looks only for the presence of each offset, so the engine may ask about a segment more than
    // once or in another order.
    for (const int offset : {0, 2, 4, 6})
        EXPECT_NE(std::find(gAsked.begin(), gAsked.end(), offset), gAsked.end()) << offset;

    // A document whose host is a plain wrapper gets the engine's lines only.
    const SVGalleyWrapper plain;
    // Page and text match those of the first document, so its height from before the hook change
    // is the value to expect here. An extra 9 would mean that the space procedure had been used.
    wrappertest::SetPage(plain, 300, 2000, false);
    wrappertest::Insert(plain, u"A\rB\rC\rD");
    gal_hook_table plainHooks{};
    gal_get_hooks(plain.GetGalleyRef(), &plainHooks);
    plainHooks.adjust_line = AdjustWithSpace;
    gal_set_hooks(plain.GetGalleyRef(), &plainHooks, true);
    gAsked.clear();
    EXPECT_EQ(gal_total_height(plain.GetGalleyRef(), true), before);
    EXPECT_TRUE(gAsked.empty());
}

TEST_F(SVGalleyTextHooksTest, InvisibleMarksAreDrawnInTheTextsColourAndTheEngineColourComesBack)
{
    auto text = MakeText(u"One two three\rfour five six\r", 300, 200);
    text->SetShowInvisibles(true);
    engine_globals* globals = gal_get_globals(text->GetGalleyRef());
    // A copy, not a reference, because mark_color belongs to the engine's globals and Draw changes
    // it for a while. The copy serves both to check that the colour comes back and to restore it
    // later.
    const color_value engineColour = globals->mark_color;

    text->SetInvisiblesColor(SVColor(65535, 0, 0));
    text->Draw(*mGraphics);
    EXPECT_GT(CountTinted(Finished(), QRect(0, 0, 300, 200), 0), 5);
    EXPECT_EQ(globals->mark_color.red, engineColour.red);
    EXPECT_EQ(globals->mark_color.green, engineColour.green);
    EXPECT_EQ(globals->mark_color.blue, engineColour.blue);

    // A text without a colour of its own leaves the marks in the engine's colour.
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    text->SetInvisiblesColor(SVColor::NoColor());
    globals->mark_color = ColorToGalleyColor(SVColor(0, 0, 65535));
    text->Draw(*mGraphics);
    // The test itself changed the engine's globals here, so it puts the colour back before the
    // checks; a later user of the same globals would otherwise start with blue marks.
    globals->mark_color = engineColour;
    EXPECT_EQ(CountTinted(Finished(), QRect(0, 0, 300, 200), 0), 0);
    EXPECT_GT(CountTinted(mImage, QRect(0, 0, 300, 200), 2), 5);
}

TEST_F(SVGalleyTextHooksTest, TheVisibleAreaOutsideThePageTakesTheBackgroundUnlessAPageIsPrinted)
{
    auto text = MakeText(u"Page", 300, 200, true);
    // The corners are written as vertical, then horizontal: the page is 100 high and 150 wide, and
    // the visible area of 200 by 300 fills the image. Outside the page that leaves the right half
    // and a strip of 150 by 100 below it, and every pixel of both must be blue.
    const rectangle page{{0, 0}, {100, 150}};
    const rectangle visible{{0, 0}, {200, 300}};
    gal_set_area_rects(text->GetGalleyRef(), &page, &visible);
    text->SetBackgroundColor(SVColor(0, 0, 65535));
    text->Draw(*mGraphics);
    const QImage& image = Finished();
    EXPECT_EQ(CountTinted(image, QRect(0, 0, 150, 100), 2), 0);
    EXPECT_EQ(CountTinted(image, QRect(150, 0, 150, 200), 2), 150 * 200);
    EXPECT_EQ(CountTinted(image, QRect(0, 100, 150, 100), 2), 150 * 100);

    // At a scale of 3/2 the page covers 225 by 150 of the view.
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    // 150 * 3 / 2 = 225 and 100 * 3 / 2 = 150, so 75 columns remain on the right and 50 rows below
    // the page.
    viewtest::SetEngineScale(*text, 3, 2);
    text->Draw(*mGraphics);
    EXPECT_EQ(CountTinted(Finished(), QRect(0, 0, 225, 150), 2), 0);
    EXPECT_EQ(CountTinted(image, QRect(225, 0, 75, 200), 2), 75 * 200);
    EXPECT_EQ(CountTinted(image, QRect(0, 150, 225, 50), 2), 225 * 50);

    // While a page is printed the hook draws nothing.
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
    // The printing bit is added to the attributes already set, so printing is the only thing that
    // differs from the drawing before.
    gal_set_attributes(text->GetGalleyRef(), gal_get_attributes(text->GetGalleyRef()) | gal_attr_printing);
    text->Draw(*mGraphics);
    EXPECT_EQ(CountTinted(Finished(), QRect(0, 0, 300, 200), 2), 0);
}

// A text that records the shifts it is told about.
class HookShiftRecordingText : public SVGalleyText {
public:
    HookShiftRecordingText() : SVGalleyText(nullptr, 0, nullptr, false, true) {}
    // Passes the shift on to the base after recording it, so the text still reacts as an ordinary
    // one does.
    void OffsetsShifted(int offset, int amount, int extra) override {
        shifts.emplace_back(offset, amount);
        SVGalleyText::OffsetsShifted(offset, amount, extra);
    }
    std::vector<std::pair<int, int>> shifts;
};

// A processor of the text whose queued work the test reads.
class QueueingProcessor : public SVTextProcessor {
public:
    explicit QueueingProcessor(SVTextInterface* text) : SVTextProcessor(text, true) { SetEnabled(true); }
    // Does nothing with the range, so the queued work stays as it was and the test can read how
    // edits move it.
    void ProcessRange(const SVGenericRange<int>&, std::vector<SVGenericRange<int>>*) override {}
};

TEST_F(SVGalleyTextHooksTest, EveryInsertionAndDeletionReachesTheTextObjectAndItsProcessors)
{
    HookShiftRecordingText text;
    QueueingProcessor processor(&text);
    wrappertest::Insert(text, u"0123456789012345678901234567890123456789");
    processor.AddDirtyRange({30, 35}, false);
    // An insertion before the queued range moves it; so does a deletion.
    wrappertest::Insert(text, u"abcd", 5);
    // Four characters went in at 5, before the range, so both ends move from 30 and 35 to 34 and
    // 39. The deletion of two characters at the start then takes them to 32 and 37.
    EXPECT_EQ(processor.GetBackgroundRegion().front(), (SVGenericRange<int>{34, 39}));
    gal_select_pair cut{0, 2};
    gal_delete(text.GetGalleyRef(), &cut, 0);
    EXPECT_EQ(processor.GetBackgroundRegion().front(), (SVGenericRange<int>{32, 37}));
    gal_select_pair all{0, text.GetTextSize()};
    gal_delete(text.GetGalleyRef(), &all, 0);
    // The text holds 40 + 4 - 2 = 42 characters by now, so deleting all of it is reported as a
    // shift of -42 at 0.
    EXPECT_EQ(text.shifts.back(), std::make_pair(0, -42));
    text.shifts.clear();

    wrappertest::Insert(text, u"Hello");
    wrappertest::Insert(text, u"abc", 2);
    gal_select_pair removed{1, 4};
    gal_delete(text.GetGalleyRef(), &removed, 0);
    // A fatal check, since the lines below index into the vector. More than three entries are
    // allowed, which is why the deletion is read from the back.
    ASSERT_GE(text.shifts.size(), 3u);
    EXPECT_EQ(text.shifts[0], std::make_pair(0, 5));
    EXPECT_EQ(text.shifts[1], std::make_pair(2, 3));
    EXPECT_EQ(text.shifts.back().second, -3);
    // "Hello" with "abc" at 2 is "Heabcllo"; removing 1 to 4 takes out "eab" and leaves "Hcllo".
    EXPECT_EQ(wrappertest::TextOf(text), u"Hcllo");
}

} // namespace
