// Script pages drawn through the platform's Qt graphics into real images, on the offscreen
// platform: what the line hooks, the page decorations, the structure lines and the run drawing
// put on a page reaches the pixels.

#include "model/scripttext/display/DisplayTestSupport.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsImp.h"
// Qt headers after the engine's, whose field names Qt's keyword macros would rewrite.
#include "model/galleytext/GalleyQtTestSupport.h"
#include "model/TrackedChangeBuilder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The image, the rectangle given to the graphics and the visible area all use these two sizes.
// Change them only together, or the drawing no longer fills the image being compared.
constexpr int kWidth = 900;
constexpr int kHeight = 1150;

// The visible area (page 1 at the screen scale) drawn into a new white image.
QImage DrawImage(SVSPText& text)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without the fill two drawings of the same page could
    // differ.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is returned. The graphics object is
        // declared after the painter it draws with, so it is destroyed first.
        QPainter painter(&image);
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, kWidth, kHeight)));
        // Naming the base class calls its Draw directly, without virtual dispatch.
        text.SVGalleyText::Draw(graphics);
    }
    return image;
}

// Both images must have the same size, since the loops take their limits from the first alone;
// DrawImage guarantees that. Each unequal pixel adds 1, however small the difference.
int Differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Pixels near the colour (each channel within 40 of it).
int Near(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The tolerance takes in blended edge pixels. For yellow (255, 255, 0) a pixel of
            // (216, 216, 39) counts and (215, 255, 0) does not, its red being exactly 40 away.
            // White fails on blue.
            count += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                     std::abs(c.blue() - colour.blue()) < 40;
        }
    return count;
}

class SVScriptPageImage : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so Qt is set up by the time any test paints.
    static void SetUpTestSuite() { galleyqt::EnsureQt(); }

    std::unique_ptr<ScriptBuilder> Script(const std::vector<ScriptRow>& rows)
    {
        auto script = displaytest::PagedScript(rows);
        // Makes the visible area the same size as the image, with its origin at the top left
        // corner.
        script->Text().SetVisibleRect({0, 0, kWidth, kHeight});
        return script;
    }

    // The page drawn with and without a change the step makes: the pixels that differ.
    int Changed(SVSPText& text, const std::function<void()>& change)
    {
        // The first image has to be finished before the change runs, because the change edits the
        // same text object that both images are drawn from.
        const QImage before = DrawImage(text);
        change();
        return Differing(before, DrawImage(text));
    }
};

// The tests address these rows by index: 0 is the heading, 2 JOHN's cue, 4 the action "He goes.".
// A row inserted before one of them shifts its index.
const std::vector<ScriptRow> kScene = {{"SH", "INT. HOUSE - DAY"}, {"A", "John waits by the door."},
                                       {"C", "JOHN"},              {"D", "It is raining again, all day long."},
                                       {"A", "He goes."},          {"C", "MARY"},
                                       {"D", "Take the umbrella."}};

} // namespace

TEST_F(SVScriptPageImage, TheLineHooksPutSceneNumbersIntoTheMargins)
{
    const auto script = Script(kScene);
    SVSPText& text = script->Text();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    const int heading = script->ParagraphStart(0);
    SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(heading));
    // A paragraph need not have a run yet, in which case one is created at the heading to carry
    // the number.
    if (!run)
        run = &static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(heading)));
    run->SetNumber("12A");
    // The number is already set when both sides are switched off, so the two images differ only in
    // whether it is shown.
    text.GetSceneNumberMgr().SetShowNumbersOnLeft(false);
    text.GetSceneNumberMgr().SetShowNumbersOnRight(false);
    EXPECT_GT(Changed(text, [&] {
                  text.GetSceneNumberMgr().SetShowNumbersOnLeft(true);
                  text.GetSceneNumberMgr().SetShowNumbersOnRight(true);
              }),
              40);
}

TEST_F(SVScriptPageImage, TheRunDrawingShowsTheSpeakersHighlightAndTheRevisionColour)
{
    const auto script = Script(kScene);
    SVSPText& text = script->Text();
    const QImage plain = DrawImage(text);
    // Proves the plain page has no yellow of its own, so what is counted next comes from the
    // highlight.
    EXPECT_EQ(Near(plain, QColor(255, 255, 0)), 0);
    text.GetCharacterHighlightList().Append("JOHN", true, SVColor(65535, 65535, 0));
    EXPECT_GT(Near(DrawImage(text), QColor(255, 255, 0)), 200);

    SVRevisionMgr& revisions = text.GetRevisionMgr();
    // With the list emptied, the red set with ID 1 is the only revision set that can colour text.
    revisions.GetRevisions().clear();
    SVRevisionObject set;
    set.SetID(1);
    set.SetColor(SVColor(65535, 0, 0));
    revisions.GetRevisions().push_back(set);
    revisions.SetRevisionsShown(SVRevisionsShown::kAll);
    const int action = script->ParagraphStart(4);
    // Revisions are already shown in full here, but no text carries one yet, so almost no red may
    // appear.
    EXPECT_LT(Near(DrawImage(text), QColor(255, 0, 0)), 5);
    // The eight characters are the whole of "He goes.", and the final 1 is the ID of the red set
    // added above.
    TrackedChangeBuilder::Revise(text, action, action + 8, 1);
    text.InvalidateDisplay();
    EXPECT_GT(Near(DrawImage(text), QColor(255, 0, 0)), 20);
}

TEST_F(SVScriptPageImage, EachSpeechIsHighlightedForItsSpeakerAsTheCueAndTheListNowStand)
{
    const auto script = Script(kScene);
    SVSPText& text = script->Text();
    SVCharacterHighlightList& highlights = text.GetCharacterHighlightList();
    // Written in lower case on purpose, while the cue reads "JOHN".
    highlights.Append("john", true, SVColor(65535, 65535, 0));
    highlights.Append("Mary", true, SVColor(0, 65535, 65535));
    const QImage both = DrawImage(text);
    const int yellow = Near(both, QColor(255, 255, 0));
    const int cyan = Near(both, QColor(0, 255, 255));
    EXPECT_GT(yellow, 200) << "JOHN's speech, found ignoring case";
    EXPECT_GT(cyan, 100) << "MARY's speech";

    // The first cue now names MARY: both speeches are hers, though the page drew JOHN's before.
    const int cue = script->ParagraphStart(2);
    // Old and new name are both four characters long, so the paragraphs after the cue keep their
    // offsets.
    text.SetText(std::string("MARY"), SVRangeSpec(cue, cue + 4), false, false);
    const QImage renamed = DrawImage(text);
    EXPECT_LT(Near(renamed, QColor(255, 255, 0)), 5);
    // MARY's colour must gain at least half of what JOHN's speech covered: with 600 yellow and 300
    // cyan pixels before, more than 600 cyan are needed now.
    EXPECT_GT(Near(renamed, QColor(0, 255, 255)), cyan + yellow / 2);

    // A colour chosen in the list shows at the next drawing, the text unchanged.
    highlights.SetColor(1, SVColor(65535, 0, 65535));
    const QImage recoloured = DrawImage(text);
    // No speech may keep the former colour, although both were drawn in it a moment ago.
    EXPECT_LT(Near(recoloured, QColor(0, 255, 255)), 5);
    EXPECT_GT(Near(recoloured, QColor(255, 0, 255)), cyan + yellow / 2);
}

TEST_F(SVScriptPageImage, StructureLinesAreDrawnBesideTheBlocks)
{
    const auto script = Script(kScene);
    SVSPText& text = script->Text();
    // The runs are calculated inside the change as well, since the bars are drawn from them once
    // the switch is on.
    EXPECT_GT(Changed(text, [&] {
                  text.SetShowStructureLines(true);
                  text.CalculateStructureRuns();
              }),
              20);
}

TEST_F(SVScriptPageImage, TheBottomSpeechBandShowsMore)
{
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    // Sixteen action rows push the cue down the page, so the speech of 1400 characters after it
    // runs over the break.
    for (int i = 0; i < 16; ++i)
        rows.push_back({"A", "John waits by the door."});
    rows.push_back({"C", "JOHN"});
    std::string speech;
    for (int i = 0; i < 40; ++i)
        speech += "I am still talking about the rain. ";
    rows.push_back({"D", speech});
    const auto script = Script(rows);
    SVSPText& text = script->Text();
    // Without a second page no speech would be split, and there would be no bottom band to look
    // at.
    ASSERT_GE(text.CountPages(0), 2);
    SVMoreContinued& settings = *script->Script().GetMoreContinued();
    // Kept so that the change can put the very same text back for the second image.
    const std::string more = settings.GetText(SVMoreContinued::kDialogueBottom);
    ASSERT_FALSE(more.empty());
    settings.SetText(SVMoreContinued::kDialogueBottom, "");
    EXPECT_GT(Changed(text, [&] { settings.SetText(SVMoreContinued::kDialogueBottom, more); }), 20);
}
