/*
 * Checks the setters of a script text: fonts, typed text, switches, style sheets, colours and
 * element fonts. Each test builds a small script with ScriptBuilder, changes it through SVSPText
 * and reads the result from getters or from Dump, which writes a row as element, bar and text. Two
 * things outside the setters decide the outcome: the command delegate, which can refuse the token
 * a setter asks for, and the current theme in the shared SVThemes instance. The revision tests
 * also depend on the mode and page-colour switches of the text's SVRevisionMgr.
 */
#include "model/ScriptBuilder.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Refuses every token request. The text is given only a pointer to this object, so another
// delegate, or null, has to be set before it goes out of scope.
class AttributesRefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher*) override { return false; }
};

// Makes a theme current for the test and puts "Day Mode" back afterwards.
class AttributesTheme {
public:
    explicit AttributesTheme(const std::string& name)
    {
        // The shared instance is created only if no earlier test has done so, and it is left in
        // place afterwards for later ones.
        if (!SVThemes::GetInstance())
            SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVThemes::GetInstance()->SetCurrentTheme(name);
    }
    // Goes back to a fixed theme, not to the one that was current before, so nested guards would
    // not return to the outer guard's theme.
    ~AttributesTheme() { SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kDayMode); }
    AttributesTheme(const AttributesTheme&) = delete;
    AttributesTheme& operator=(const AttributesTheme&) = delete;
};

// Uses the text's implicit conversion to a theme, so that GetColor reads the colours the text
// itself holds and not those of the current theme in SVThemes.
const SVThemes::SVTheme& AttributesOwnTheme(const SVSPText& text)
{
    return text;
}

} // namespace

TEST(SVSPTextAttributesTest, ARevisedFontChangeJoinsTheActiveSetOnlyInRevisionMode)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks home."}});
    SVSPText& text = built.Text();
    text.SetPageView();
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    // There has to be an active revision set before its ID can be read and compared below.
    revisions.EnsureDefaultRevision();
    const int id = revisions.GetActiveRevision().GetID();

    // The last argument is the revision flag. It is set here while revision mode is off, so the
    // bold is applied but the custom style, which carries the revision ID, stays 0.
    text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(0, 5), false, true);
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(0, 5)).GetCustomStyle(), 0) << "not in revision mode";
    EXPECT_TRUE(text.GetFontSpec(SVRangeSpec(0, 5)).GetStyle() & SVFontSpec::kBold);

    revisions.SetRevisionMode(true);
    text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(6, 10), false, false);
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(6, 10)).GetCustomStyle(), 0) << "without the revision flag";
    // The range is already bold from the call before, so this one adds no new style; it still
    // marks the range with the set's ID, because now both the mode and the flag are on.
    text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(6, 10), false, true);
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(6, 10)).GetCustomStyle(), id);
    EXPECT_EQ(text.GetPageRevisionID(0), id);
}

TEST(SVSPTextAttributesTest, ARefusedTokenChangesNeitherTextNorFormats)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks home."}});
    SVSPText& text = built.Text();
    AttributesRefusingDelegate refusing(text);
    text.SetCommandDelegate(&refusing);
    text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(0, 5), false, false);
    text.SetSVText(u"Runs.", SVRangeSpec(0, 5), false, false);
    // Asking for the opposite of the present value keeps the check independent of the default
    // setting.
    const bool quotes = text.UsesSmartQuotes();
    text.SetSmartQuotes(!quotes);
    // Without a delegate tokens pass, so the SetSVText call further down takes effect. This also
    // drops the pointer to the local delegate.
    text.SetCommandDelegate(nullptr);
    EXPECT_FALSE(text.GetFontSpec(SVRangeSpec(0, 5)).GetStyle() & SVFontSpec::kBold);
    EXPECT_EQ(built.Dump(), "A|Walks home.");
    EXPECT_EQ(text.UsesSmartQuotes(), quotes);

    // Range 0 to 5 is "Walks", so only that word is replaced and " home." stays.
    text.SetSVText(u"Runs", SVRangeSpec(0, 5), false, false);
    EXPECT_EQ(built.Dump(), "A|Runs home.");
}

// The two switches and the style-sheet setter reach the script text's token versions through a
// reference to the text object: while the tokens are refused nothing changes, once granted all
// three apply.
TEST(SVSPTextAttributesTest, SettersCalledThroughTheTextObjectPassTheScriptTextsTokens)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks home."}});
    SVSPText& text = built.Text();
    // A call through the base type reaches the script text's setter only if that setter is
    // virtual. One that merely hid the base version would go round the tokens here, while a call
    // on text would still pass them.
    SVGalleyText& base = text;
    const SVStyleSheetID dialogue = built.Element("D")->GetParagraphSpec()->GetStyleSheetID();
    const bool quotes = text.UsesSmartQuotes();
    const bool invisibles = text.GetShowInvisibles();
    {
        AttributesRefusingDelegate refusing(text);
        text.SetCommandDelegate(&refusing);
        base.SetSmartQuotes(!quotes);
        base.SetShowInvisibles(!invisibles);
        base.SetStyleSheetID(dialogue, SVRangeSpec(0, 5));
        // The text's own delegate is put back, not null, so the second round is granted by a real
        // delegate. It has to happen before the block ends and destroys the refusing one.
        text.SetCommandDelegate(&text.GetLocalCommandDelegate());
    }
    EXPECT_EQ(text.UsesSmartQuotes(), quotes);
    EXPECT_EQ(text.GetShowInvisibles(), invisibles);
    EXPECT_EQ(built.Dump(), "A|Walks home.");

    base.SetSmartQuotes(!quotes);
    base.SetShowInvisibles(!invisibles);
    // The range covers only the first word, yet the whole paragraph becomes a "D" row, as a style
    // sheet belongs to the paragraph.
    base.SetStyleSheetID(dialogue, SVRangeSpec(0, 5));
    EXPECT_EQ(text.UsesSmartQuotes(), !quotes);
    EXPECT_EQ(text.GetShowInvisibles(), !invisibles);
    EXPECT_EQ(built.Dump(), "D|Walks home.");
}

TEST(SVSPTextAttributesTest, TheBackgroundColourGoesToDayModeAndTheEngineTakesTheCurrentThemes)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks."}});
    SVSPText& text = built.Text();
    {
        const AttributesTheme day(sv::themes::kDayMode);
        text.SetBackgroundColor(SVColor(40000, 20000, 10000));
        EXPECT_EQ(AttributesOwnTheme(text).GetColor(sv::themes::kPageColor), SVColor(40000, 20000, 10000));
        // The state box colour is derived from the page colour at 97.5 percent of each channel:
        // 40000 gives 39000, 20000 gives 19500 and 10000 gives 9750.
        EXPECT_EQ(AttributesOwnTheme(text).GetColor(sv::themes::kStateBoxBgColor), SVColor(39000, 19500, 9750));
        // The qualified name calls the base class version directly, which shows the colour the
        // text engine works with and not the one the script text holds.
        EXPECT_EQ(text.SVGalleyText::GetBackgroundColor(), SVColor(40000, 20000, 10000));
    }
    const AttributesTheme night(sv::themes::kNightMode);
    const SVColor nightPage = SVThemes::GetInstance()->GetThemeColor(sv::themes::kNightMode, sv::themes::kPageColor);
    // With Night Mode current the two part: the text's own colours take the new value, while the
    // engine keeps the night page colour read just before.
    text.SetBackgroundColor(SVColor(30000, 30000, 30000));
    EXPECT_EQ(AttributesOwnTheme(text).GetColor(sv::themes::kPageColor), SVColor(30000, 30000, 30000));
    EXPECT_EQ(text.SVGalleyText::GetBackgroundColor(), nightPage);
    text.SetForegroundColor(SVColor(0, 0, 65535));
    EXPECT_EQ(AttributesOwnTheme(text).GetColor(sv::themes::kTextColor), SVColor(0, 0, 65535));
    EXPECT_EQ(text.GetForegroundColor(),
              SVThemes::GetInstance()->GetThemeColor(sv::themes::kNightMode, sv::themes::kTextColor));
}

TEST(SVSPTextAttributesTest, PagesTakeTheirRevisionTintWhenPageColoursAreShown)
{
    const AttributesTheme day(sv::themes::kDayMode);
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "Walks home."}});
    SVSPText& text = built.Text();
    text.SetPageView();
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    revisions.EnsureDefaultRevision();
    SVRevisionObject& set = revisions.GetActiveRevision();
    const SVColor pink = SVRevisionObject::GetPageColorAt(2);
    set.SetPageColor(pink);
    const SVColor white(65535, 65535, 65535);
    // Read while page colours are still hidden, as this is the fallback expected in that state;
    // once they are shown the fallback is white.
    const SVColor band = text.GetThemeBackgroundColor();

    // Unrevised: the page colour, and white or the band colour for the fallback.
    EXPECT_EQ(text.GetRevisionPageColor(0), text.GetBackgroundColor());
    EXPECT_EQ(text.GetUnrevisedPageColor(0), band);
    revisions.SetShowPageColor(true);
    EXPECT_EQ(text.GetUnrevisedPageColor(0), white);
    revisions.SetRevisionMode(true);
    EXPECT_EQ(text.GetRevisionModePageColor(0), white);

    // A revised font change is enough to put page 0 into the active set, so from here the page
    // takes that set's pink.
    text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(0, 5), false, true);
    EXPECT_EQ(text.GetRevisionPageColor(0), pink);
    EXPECT_EQ(text.GetPageBandColor(0), pink);
    // Hiding the colours does not undo the revision; the page only goes back to the ordinary
    // background.
    revisions.SetShowPageColor(false);
    EXPECT_EQ(text.GetRevisionPageColor(0), text.GetBackgroundColor());
    EXPECT_FALSE(text.HasRevisionPageColors());
}

TEST(SVSPTextAttributesTest, TheElementFontComesFromTheParagraphsElementOrTheDefault)
{
    // The "?" row has no element of its own. Its font is compared with that of "A" below, which is
    // the default.
    ScriptBuilder built(std::vector<ScriptRow>{{"C", "JOHN"}, {"?", "loose"}});
    SVSPText& text = built.Text();
    const SVElement& character = *built.Element("C");
    const SVElement& action = *built.Element("A");
    // A size set by hand gives ApplyElementFont something to change; its result tells whether it
    // changed anything, so the same call repeated returns false.
    text.SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(0, 4), false, false);
    EXPECT_TRUE(text.ApplyElementFont(SVRangeSpec(0, 4), false));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(0, 4)).GetSize(), character.GetFontSpec().GetSize());
    EXPECT_FALSE(text.ApplyElementFont(SVRangeSpec(0, 4), false)) << "nothing left to change";

    const int loose = built.ParagraphStart(1);
    text.SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(loose, loose + 5), false, false);
    EXPECT_TRUE(text.ApplyElementFont(SVRangeSpec(loose, loose + 5), false));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(loose, loose + 5)).GetSize(), action.GetFontSpec().GetSize());
}
