/*
 * Checks how a font description becomes attributes and returns from them. Writing compares the
 * description with an optional reference font and leaves out fields that are equal; reading marks
 * a field as defined only when its text is usable, so "not stated" stays distinct from zero or
 * empty. The last test takes a whole font through a "FontSpec" child element. Its result depends
 * on the page colours held in SVXMLPageColors, shared state that the test sets and resets itself.
 */
#include "XMLTestText.h"

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLPageColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace {

using FontAttributes = std::map<std::string, std::string>;

// PresentAttributes looks at these names alone, so an attribute written under another name goes
// unnoticed until it is added here.
const char* const kFontAttributeNames[] = {"Font", "Size", "Style", "Color", "Background", "RevisionID",
                                           "AdornmentStyle", "TagNumber"};

std::unique_ptr<SVXML> NewFontXML() {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Text");
    return xml;
}

// Asks HasAttribute first, because an empty "Style" carries a meaning of its own and must not look
// the same as a missing one.
FontAttributes PresentAttributes(SVXML& xml) {
    FontAttributes present;
    for (const char* name : kFontAttributeNames)
        if (xml.HasAttribute(name))
            present[name] = xml.GetAttribute(name);
    return present;
}

// The descriptions built from this have name, size, style, both colours, custom style and
// adornment defined, which lets the write cases show what a reference suppresses.
SVFontSpec CourierSpec(std::uint64_t style) {
    return SVFontSpec("Courier Scrivora", 12, static_cast<std::int32_t>(style), SVColor::Black(), SVColor::White(), 0,
                      0, 0, 0, 0, 0, 0, "");
}

struct FontWriteCase {
    const char* what;
    SVFontDesc desc;
    // Without a value the writer gets a null reference and compares with nothing.
    std::optional<SVFontDesc> reference;
    bool textColor;
    bool background;
    FontAttributes expected;
};

TEST(SVXMLFontAttributesTest, WriteAgainstReferenceFonts) {
    const SVFontDesc plain(CourierSpec(0));
    const SVFontDesc bold(CourierSpec(SVFontSpec::kBold));
    SVFontDesc tagged = plain;
    // Setting 0 defines the tag number, so the case shows that the value 0 itself keeps it from
    // being written.
    tagged.SetTagNumber(0);
    SVFontDesc red = SVFontDesc::OnlyTextColor(SVColor(65535, 0, 0));
    // Name, style and colours stay undefined here. They are not written, even though the reference
    // defines them: a difference counts only for fields the description itself has.
    SVFontDesc marked = SVFontDesc::OnlySize(14);
    // The custom style is stored in the attribute "RevisionID".
    marked.SetCustomStyle(3);
    marked.SetAdornmentStyle(-1);
    marked.SetTagNumber(7);
    // The empty name differs from the reference's name and still yields no "Font" attribute; the
    // bold style is the one difference that is written.
    SVFontDesc unnamed = bold;
    unnamed.SetName("");

    const FontWriteCase cases[] = {
        {"a run equal to its element's font writes nothing", plain, plain, true, true, {}},
        {"a plain run in a bold element writes an empty style", plain, bold, true, true, {{"Style", ""}}},
        {"without a reference every defined field is written", bold, std::nullopt, true, true,
         {{"Font", "Courier Scrivora"},
          {"Size", "12"},
          {"Style", "Bold"},
          {"Color", "#000000000000"},
          {"Background", "#FFFFFFFFFFFF"},
          {"RevisionID", "0"},
          {"AdornmentStyle", "0"}}},
        {"colours only when their flag asks", bold, std::nullopt, false, false,
         {{"Font", "Courier Scrivora"}, {"Size", "12"}, {"Style", "Bold"}, {"RevisionID", "0"}, {"AdornmentStyle", "0"}}},
        {"a tag number of 0 is never written", tagged, std::nullopt, false, false,
         {{"Font", "Courier Scrivora"}, {"Size", "12"}, {"Style", ""}, {"RevisionID", "0"}, {"AdornmentStyle", "0"}}},
        {"a field the reference leaves undefined is written", red, SVFontDesc(), true, true, {{"Color", "#FFFF00000000"}}},
        {"a font without a name writes no font", unnamed, plain, false, false, {{"Style", "Bold"}}},
        {"marks differing from the element", marked, plain, true, true,
         {{"Size", "14"}, {"RevisionID", "3"}, {"AdornmentStyle", "-1"}, {"TagNumber", "7"}}},
    };
    for (const FontWriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto xml = NewFontXML();
        // The pointer leads into the optional inside the table, which outlives the call.
        SVXMLFontAttributes(*xml).Write(c.desc, c.reference ? &*c.reference : nullptr, c.textColor, c.background);
        // Comparing whole maps also catches listed attributes that should have been left out.
        EXPECT_EQ(PresentAttributes(*xml), c.expected);
    }
}

struct FontReadCase {
    const char* what;
    FontAttributes attributes;
    // A function instead of an expected description, because a case looks at single fields and at
    // whether they are defined at all.
    std::function<void(const SVFontDesc&)> check;
};

TEST(SVXMLFontAttributesTest, ReadTable) {
    const FontReadCase cases[] = {
        {"an empty style states every bit as off", {{"Style", ""}},
         [](const SVFontDesc& desc) {
             EXPECT_EQ(desc.GetStyle(), 0u);
             // Style 0 with all bits valid means "not bold, not italic" and so on, which switches
             // a bold element's style off for a run. That is what the writer's empty "Style"
             // relies on.
             EXPECT_EQ(desc.GetValidStyles(), SVFontDesc::kAllStyles);
         }},
        {"a known word among unknown ones", {{"Style", "Bold+Glitter"}},
         [](const SVFontDesc& desc) {
             EXPECT_EQ(desc.GetStyle(), 0x1u);
             // One known word is enough to define all bits: Bold is on, and the rest are stated as
             // off. With no known word at all, as in the next case, nothing is defined.
             EXPECT_EQ(desc.GetValidStyles(), SVFontDesc::kAllStyles);
         }},
        {"only unknown words leave the style undefined", {{"Style", "Glitter"}},
         [](const SVFontDesc& desc) { EXPECT_EQ(desc.GetValidStyles(), 0u); }},
        {"a size of 0 is ignored, letters after a size are", {{"Size", "0"}},
         [](const SVFontDesc& desc) { EXPECT_FALSE(desc.IsSizeValid()); }},
        {"a size with letters after it", {{"Size", "14pt"}, {"Font", "Courier Prime"}},
         [](const SVFontDesc& desc) {
             EXPECT_EQ(desc.GetSize(), 14);
             EXPECT_EQ(desc.GetName(), "Courier Prime");
         }},
        {"a tag number of 0 is ignored", {{"TagNumber", "0"}},
         [](const SVFontDesc& desc) { EXPECT_FALSE(desc.IsTagNumberValid()); }},
        {"a revision of -1 is ignored, 0 is read", {{"RevisionID", "-1"}, {"TagNumber", "4"}},
         [](const SVFontDesc& desc) {
             EXPECT_FALSE(desc.IsCustomStyleValid());
             EXPECT_EQ(desc.GetTagNumber(), 4);
         }},
        {"a revision of 0", {{"RevisionID", "0"}},
         [](const SVFontDesc& desc) {
             ASSERT_TRUE(desc.IsCustomStyleValid());
             EXPECT_EQ(desc.GetCustomStyle(), 0);
         }},
        {"an adornment that is no number is -1", {{"AdornmentStyle", "wavy"}},
         [](const SVFontDesc& desc) {
             // Unlike a size or tag number, an unreadable adornment is not ignored but becomes a
             // defined -1, the same value that the text "-1" stands for.
             ASSERT_TRUE(desc.IsAdornmentStyleValid());
             EXPECT_EQ(desc.GetAdornmentStyle(), -1);
         }},
        {"colours of the wrong length or characters are ignored",
         {{"Color", "#0000FFFF000"}, {"Background", "#0000FFFF000G"}},
         [](const SVFontDesc& desc) {
             // The first text has eleven hex digits instead of twelve, and the second ends in a
             // letter that is no hex digit.
             EXPECT_FALSE(desc.IsTextColorValid());
             EXPECT_FALSE(desc.IsBackgroundColorValid());
         }},
        {"an accepted text that is no colour is absent", {{"Color", "0000FFFF0000#"}, {"Background", "#RRRRGGGGBBBB"}},
         [](const SVFontDesc& desc) {
             // SVXMLIsColorString accepts this text, but it converts to InvalidColor, which leaves
             // the field undefined. NoColor, in contrast, is a value that can be stated.
             EXPECT_FALSE(desc.IsTextColorValid());
             ASSERT_TRUE(desc.IsBackgroundColorValid());
             EXPECT_EQ(desc.GetBackgroundColor(), SVColor::NoColor());
         }},
        {"a colour in lower case", {{"Color", "#ffff00000000"}},
         [](const SVFontDesc& desc) { EXPECT_EQ(desc.GetTextColor(), SVColor(65535, 0, 0)); }},
        {"nothing given leaves every field undefined", {},
         [](const SVFontDesc& desc) { EXPECT_FALSE(desc.HasAnyValid()); }},
    };
    for (const FontReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto xml = NewFontXML();
        for (const auto& [name, value] : c.attributes)
            xml->SetAttribute(name, std::string_view(value));
        // Starts with no field defined, so whatever is valid afterwards came from the attributes.
        SVFontDesc desc;
        SVXMLFontAttributes(*xml).Read(desc);
        c.check(desc);
    }
}

TEST(SVXMLFontAttributesTest, FontSpecRoundTripAgainstThePageColours) {
    // The page colours outlive a test, so they are put back to their defaults first; otherwise the
    // outcome could depend on which tests ran before.
    SVXMLPageColors::Reset();
    const SVFontSpec spec("Courier Prime", 13, SVFontSpec::kItalic | SVFontSpec::kUnderline, SVColor::Black(),
                          SVColor::White(), 2, 0, 5, 0, 0, 0, 0, "");
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("ElementSettings");
    SVXMLWriteFontSpec(*xml, spec);
    ASSERT_TRUE(xml->MoveToChild("FontSpec"));
    // The black text equals the default page foreground and is left out. The white background is
    // written all the same.
    EXPECT_FALSE(xml->HasAttribute("Color"));
    EXPECT_EQ(xml->GetAttribute("Background"), "#FFFFFFFFFFFF");
    xml->MoveToParent();

    auto reread = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    ASSERT_TRUE(ParseXMLText(*reread, WriteXMLText(*xml)));
    SVFontDesc desc;
    // Looks for "FontSpec" below the cursor, which is on the parsed root element.
    SVXMLReadFontSpec(*reread, desc);
    EXPECT_FALSE(desc.IsTextColorValid());
    // Differs from the written font in name, size, style and text colour, so applying the
    // description has visible work to do. Bold must go, because the style read back states each
    // bit.
    SVFontSpec applied = CourierSpec(SVFontSpec::kBold);
    applied.SetTextColor(SVColor(1, 2, 3));
    SVXMLApplyFontDesc(applied, desc);
    SVFontSpec expected = spec;
    // The text colour was never written, hence the target keeps its own; the other fields take the
    // values of the written font.
    expected.SetTextColor(SVColor(1, 2, 3));
    EXPECT_TRUE(applied == expected);

    // On a white page written by the page layout, white text is left out and black is kept.
    SVXMLPageColors::Set(SVColor::White(), SVColor::Black());
    auto dark = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    dark->NewDocument("E");
    SVXMLWriteFontSpec(*dark, spec);
    ASSERT_TRUE(dark->MoveToChild("FontSpec"));
    // The same font as before, but black is no longer the page's foreground and therefore has to
    // be stated.
    EXPECT_EQ(dark->GetAttribute("Color"), "#000000000000");
    SVXMLPageColors::Reset();
    EXPECT_EQ(SVXMLPageColors::GetForeground(), SVColor::Black());

    SVFontDesc untouched = SVFontDesc::OnlySize(9);
    SVXMLReadFontSpec(*dark, untouched); // the cursor is on "FontSpec", which has no "FontSpec" child
    // A missing child element leaves the description as it was, without clearing fields defined
    // earlier.
    EXPECT_TRUE(untouched == SVFontDesc::OnlySize(9));
}

} // namespace
