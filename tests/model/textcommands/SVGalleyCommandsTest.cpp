// The small commands over one Galley text: colours, scale, structure lines, and the showing and
// hiding of images, on real script texts.

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textcommands/TextCommandTestSupport.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/textcommands/SVTextCommandDisplayMgr.h"

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVColorMenuCommand.h"
#include "model/textcommands/SVScalingMenuCommand.h"
#include "model/textcommands/SVShowHideImagesCommand.h"
#include "model/textcommands/SVStructureLinesMenuCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using textcommandtest::UndoableScript;

namespace {

// Every test here builds a small script from rows of paragraph style and text or, where a command
// needs no text, hands it null. The commands run on the text or the pane, and the result is read
// back from the text, the undo count, the notices or a recorded menu item.
class SVGalleyCommandsTest : public GalleyEngineFixture {
protected:
    // Points the recorder at the new item, so a test can read the title, state and enabling that a
    // command's Update wrote. A second call with the same pointer moves it on to the newer item.
    static SVCommandUIObject Item(int id, std::shared_ptr<SVRecordingCommandUIObject>& recorder, bool toolbar = false)
    {
        return SVRecordingCommandUIObject::Make(id, recorder, toolbar);
    }
};

// An image of 20 by 10 inserted at the offset.
void InsertImage(SVGalleyText& text, int offset)
{
    // A fresh id per image keeps two images in one text apart. The insertion pushes later text
    // along by the image's two units, so offsets behind it must be worked out again.
    text.InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {20, 10}), SVPositionSpec(offset), false);
}

// The offsets of the text that carry the image-hidden mark.
std::vector<int> HiddenOffsets(const SVGalleyText& text)
{
    // Offsets come out in ascending order, so a test can compare them with a plain list; a text
    // without marks gives an empty one.
    std::vector<int> hidden;
    for (int at = 0; at < text.GetTextSize(); ++at) {
        if (text.HasImageHiddenStyle(at))
            hidden.push_back(at);
    }
    return hidden;
}

} // namespace

TEST_F(SVGalleyCommandsTest, ColoursColourTheSelectionAsOneUndoStepEach)
{
    UndoableScript script({{"A", "Rain falls."}});
    script.Select(0, 4);
    const SVColor red(0xFFFF, 0, 0);
    const SVColor yellow(0xFFFF, 0xFFFF, 0);
    // Both commands are temporaries that are gone after their line, so the colours and the undo
    // steps have to live in the text and its undo stack.
    EXPECT_TRUE(SVColorMenuCommand(&script.Text(), red).Execute());
    EXPECT_TRUE(SVHiliteColorMenuCommand(&script.Text(), yellow).Execute());
    const SVFontDesc coloured = script.Text().GetFontDesc(SVRangeSpec(0, 4));
    EXPECT_EQ(coloured.GetTextColor(), red);
    EXPECT_EQ(coloured.GetBackgroundColor(), yellow);
    // These offsets lie in the second word, past the selection of 0 to 4, so red here would mean
    // that the colour had spilled over.
    EXPECT_NE(script.Text().GetFontDesc(SVRangeSpec(5, 9)).GetTextColor(), red);
    EXPECT_EQ(script.Undo().GetUndoCount(), 2u);
    script.Undo().Undo();
    // Undo runs backwards: the first one takes back the highlight, and only this second one takes
    // back the text colour checked below.
    script.Undo().Undo();
    EXPECT_NE(script.Text().GetFontDesc(SVRangeSpec(0, 4)).GetTextColor(), red);
}

// A text interface that is no Galley text gives commands that do nothing and items that are
// disabled.
TEST_F(SVGalleyCommandsTest, CommandsWithoutAGalleyTextDoNothingAndAreDisabled)
{
    EXPECT_FALSE(SVColorMenuCommand(nullptr, SVColor(0, 0, 0)).Execute());
    EXPECT_FALSE(SVHiliteColorMenuCommand(nullptr, SVColor(0, 0, 0)).Execute());
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject ui = Item(1, item);
    SVStructureLinesMenuCommand lines(nullptr);
    // With no text this command still returns true, unlike the colour and image commands, which
    // return false.
    EXPECT_TRUE(lines.Execute());
    lines.Update(ui);
    EXPECT_EQ(item->enabled, false);
    SVShowHideImagesCommand images(nullptr);
    EXPECT_FALSE(images.Execute());
    EXPECT_FALSE(images.Update(ui));
    EXPECT_EQ(item->enabled, false);
    // There is no result to check; the call only has to return without touching the missing text.
    images.SetImagesShown(false);

    UndoableScript script({{"A", "Rain."}});
    // The scaling command takes a pane instead of a text, so a detached pane is its form of having
    // no text.
    script.pane.Detach();
    SVScalingMenuCommand scaling(script.pane, 2000);
    EXPECT_FALSE(scaling.Execute());
    SVCommandUIObject zoom = Item(2, item);
    scaling.Update(zoom);
    EXPECT_EQ(item->enabled, false);
    EXPECT_EQ(item->state, 0);
}

TEST_F(SVGalleyCommandsTest, TheZoomItemOfTheCurrentScaleIsOnAndRunningOneScalesTheText)
{
    UndoableScript script({{"A", "Rain."}});
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // The two registrations differ in sender: the appearance notice is awaited from the pane, the
    // scroll check from the text.
    center.AddObserver(&observer, "Appearance Changed", &script.pane);
    center.AddObserver(&observer, "Check to see if max scroll changed", &script.Text());

    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject ui = Item(3, item);
    // A new script stands at scale 1000, so the item for 1000 is on and the one for 1500 is off.
    // After the larger command ran, the same item for 1500 turns on: Update goes by the text's
    // present scale.
    SVScalingMenuCommand(script.pane, 1000).Update(ui);
    EXPECT_EQ(item->state, 1);
    EXPECT_EQ(item->enabled, true);
    SVScalingMenuCommand larger(script.pane, 1500);
    larger.Update(ui);
    // The same item was on a moment ago, so Update has to write the off state and can't just leave
    // it alone.
    EXPECT_EQ(item->state, 0);

    EXPECT_TRUE(larger.Execute());
    EXPECT_EQ(script.Text().GetScale(), 1500);
    larger.Update(ui);
    EXPECT_EQ(item->state, 1);
    EXPECT_GE(log.size(), 2u);
    // The center is shared by the whole program while the observer and its log are locals, so the
    // observer has to leave before the test ends.
    center.RemoveObserver(&observer, "");
}

TEST_F(SVGalleyCommandsTest, StructureLinesFlipOnAScriptTextAndMarkTheFrontDocument)
{
    UndoableScript script({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}});
    SVFakePlatformDocument platform(std::make_unique<SVTestDocument>());
    // The platform document owns the document, so this reference is good only as long as the
    // platform document lives.
    SVDocument& document = *platform.GetDocument();
    SVScopedTextCommandDisplayMgr displays;
    SVStructureLinesMenuCommand command(&script.Text());
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject ui = Item(4, item);

    command.Update(ui);
    // The title names what Execute would do next: "Show" while the lines are off, "Hide" once they
    // are on.
    EXPECT_EQ(item->title, "Show Structure Lines");
    EXPECT_EQ(item->enabled, true);
    // Without a front document the lines still flip.
    command.Execute();
    EXPECT_TRUE(script.Text().GetShowStructureLines());
    EXPECT_FALSE(document.IsModified());

    displays->frontDocument = &document;
    command.Update(ui);
    EXPECT_EQ(item->title, "Hide Structure Lines");
    command.Execute();
    EXPECT_FALSE(script.Text().GetShowStructureLines());
    // The first flip left this document unmodified because it was not yet in front; the mark goes
    // to whichever document the display manager reports as the front one.
    EXPECT_TRUE(document.IsModified());

    // A plain Galley text has no structure lines.
    SVGalleyText plain;
    SVStructureLinesMenuCommand other(&plain);
    other.Update(ui);
    // The item was enabled by the script text before, so Update must actively disable it for a
    // plain text.
    EXPECT_EQ(item->enabled, false);
}

// Which characters an image hides with it, by what stands around it.
TEST_F(SVGalleyCommandsTest, HiddenImagesTakeTheBlankTheyWouldLeave)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int imageAt;
        // Offsets are counted after the insertion, with the image's own two units among them.
        std::vector<int> hidden;
    };
    // Images are two units wide; the offset is the image's place once inserted.
    const std::vector<Case> cases{
        // "Rain." / image / "Wind." : the image stands alone between two paragraph marks.
        {"alone in Action", {{"A", "Rain."}, {"A", ""}, {"A", "Wind."}}, 6, {6, 7, 8}},
        {"after a space, before ]", {{"A", "Rain ]"}}, 5, {4, 5, 6}},
        {"after [, before a space", {{"A", "Rain [ x"}}, 6, {6, 7, 8}},
        {"after a space, before a space", {{"A", "Rain  falls"}}, 5, {5, 6, 7}},
        {"between letters", {{"A", "Rainfalls"}}, 4, {4, 5}},
        {"after a space, before a mark", {{"A", "Rain "}, {"A", "Wind."}}, 5, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        UndoableScript script(c.rows, 0);
        InsertImage(script.Text(), c.imageAt);
        // The flag and the marks are set by two separate calls here; Execute, tested further down,
        // does both in one go.
        script.Text().SetShowImages(false);
        SVShowHideImagesCommand(&script.Text()).SetImagesShown(false);
        EXPECT_EQ(HiddenOffsets(script.Text()), c.hidden) << c.name;
        SVShowHideImagesCommand(&script.Text()).SetImagesShown(true);
        EXPECT_TRUE(HiddenOffsets(script.Text()).empty()) << c.name;
    }
}

// Once an image in a Dialogue paragraph was met, later lone images hide only themselves.
TEST_F(SVGalleyCommandsTest, AfterADialogueImageLoneImagesHideOnlyThemselves)
{
    UndoableScript script({{"C", "JOHN"}, {"D", "Hi x"}, {"A", "Rain."}, {"A", ""}, {"A", "Wind."}});
    // "JOHN\rHi x\rRain.\r\rWind.": the lone paragraph starts at 16, after it the Dialogue image.
    InsertImage(script.Text(), 16);
    // Inserting the later image first keeps offset 8 valid for this one, which then pushes the
    // lone image from 16 to 18. Images are met in text order, so the Dialogue image comes first
    // although it was inserted last.
    InsertImage(script.Text(), 8);
    script.Text().SetShowImages(false);
    SVShowHideImagesCommand(&script.Text()).SetImagesShown(false);
    // The lone image hides 18 and 19 but not its paragraph mark at 20, which it would take if no
    // Dialogue image came before it.
    EXPECT_EQ(HiddenOffsets(script.Text()), (std::vector<int>{8, 9, 18, 19}));
}

TEST_F(SVGalleyCommandsTest, ShowingAndHidingTwiceReturnsToTheStartWithItsNotices)
{
    UndoableScript script({{"A", "Rain."}, {"A", ""}, {"A", "Wind."}});
    InsertImage(script.Text(), 6);
    // Taken after the image went in, so the final comparison covers the image's place in the text
    // too.
    const std::string start = script.Plain();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, SVShowHideImagesCommand::kImageHidingChanged, nullptr);

    SVShowHideImagesCommand command(&script.Text());
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject toolbar = Item(5, item, true);
    command.Update(toolbar);
    EXPECT_EQ(item->title, "Hide Ima&ges");
    EXPECT_EQ(item->state, 1);

    EXPECT_TRUE(command.Execute());
    EXPECT_FALSE(script.Text().AreImagesShown());
    // The image's two units and the mark of its otherwise empty paragraph.
    EXPECT_EQ(HiddenOffsets(script.Text()).size(), 3u);
    command.Update(toolbar);
    EXPECT_EQ(item->title, "Show Ima&ges");
    EXPECT_EQ(item->state, 0);

    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(script.Text().AreImagesShown());
    EXPECT_TRUE(HiddenOffsets(script.Text()).empty());
    EXPECT_EQ(script.Plain(), start);
    ASSERT_EQ(log.size(), 2u);
    // The info says whether images are now hidden, the reverse of AreImagesShown: "true" after the
    // first run, "false" after the second.
    EXPECT_EQ(log[0].info, "true");
    EXPECT_EQ(log[1].info, "false");
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}
