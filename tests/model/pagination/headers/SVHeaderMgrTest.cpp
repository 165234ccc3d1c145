/*
 * Checks the manager that holds a document's header and footer: default texts, page numbering,
 * measured heights, copies, links between managers and the stream form. A typical test builds a
 * text with MakeText, hands it to a setter and compares the result through PlainText. Several
 * tests edit a text through the reference the manager gives out, which the height cache does not
 * notice, so an unchanged height proves that the cache answered. Stream tests write a manager into
 * memory and read it into another one.
 */
#include "model/pagination/headers/SVHeaderMgr.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

namespace {

using Rect = SVGenericRect<int>;

// An embedded field appears in this string as "[]", so the default header, a page number followed
// by a full stop, reads "[].".
std::string PlainText(const SVGalleyText& text) { return text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 0); }

// A stand-alone text holding the string, left-aligned over the whole width.
std::unique_ptr<SVGalleyText> MakeText(const std::string& string) {
    auto text = std::make_unique<SVGalleyText>();
    text->SetPageRect({0, 0, 612, 792});
    text->InsertText(string, SVSelectionRangeSpec(), false, false);
    return text;
}

// Sets the height to zero, so that two page areas compare equal when corner and width agree. The
// height of a laid-out text follows its content and would spoil the comparison.
Rect TopAndWidth(const Rect& rect) { return {rect.x, rect.y, rect.width, 0}; }

std::string Repeat(const std::string& word, int count) {
    std::string result;
    // A count of zero or less gives the empty string.
    for (int i = 0; i < count; ++i)
        result += word;
    return result;
}

// The print setup is a member, so it is installed after the engine fixture's base part is
// constructed and taken down before that part is destroyed.
class SVHeaderMgrTest : public GalleyEngineFixture {
protected:
    // Header and footer fill their default page area from the print setup: none here (Letter).
    PrintFactoryTestScope printSetup{nullptr};
};

TEST_F(SVHeaderMgrTest, ANewManagerHoldsTheDefaultHeaderFooterAndSettings)
{
    auto factory = std::make_unique<FakePrintFactory>();
    factory->paperRect = {0, 0, 595, 842};
    const PrintFactoryTestScope a4(std::move(factory));
    // Built after the 595 x 842 sheet is installed, since the default texts take their page area
    // from the print setup. The width of 595 expected below shows that this sheet was used and not
    // the 612 of Letter.
    const SVHeaderMgr manager;

    EXPECT_TRUE(manager.IsHeaderVisible());
    EXPECT_FALSE(manager.GetHeaderFirstPage());
    EXPECT_FALSE(manager.IsFooterVisible());
    EXPECT_TRUE(manager.GetFooterFirstPage());
    EXPECT_EQ(manager.GetStartingPage(), 0);

    struct Case {
        const SVGalleyText& text;
        std::string plain;
    };
    // The header's page number is a field of kind 2 before its text; the footer has none.
    const Case cases[] = {{manager.GetHeaderTextRef(), "[]."}, {manager.GetFooterTextRef(), " "}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlainText(c.text), c.plain);
        // The bottom of a page area that does not repeat follows the text.
        EXPECT_EQ(TopAndWidth(c.text.GetPageRect()), Rect(0, 0, 595, 0));
        const SVFontDesc font = c.text.GetFontDesc(SVRangeSpec(0, 1));
        EXPECT_EQ(font.GetName(), SVFontSpec::kScriptFontName);
        EXPECT_EQ(font.GetSize(), 12);
        EXPECT_EQ(font.GetStyle(), 0u);
        EXPECT_EQ(font.GetTextColor(), SVColor::Black());
        const SVParagraphDesc paragraph = c.text.GetParagraphDesc(SVRangeSpec(0));
        EXPECT_EQ(paragraph.GetFirstIndent(), 0);
        EXPECT_EQ(paragraph.GetLeftIndent(), 90);
        // 522 is 612 - 90. It is expected although the sheet here is 595 wide, so the default
        // indents do not follow the paper.
        EXPECT_EQ(paragraph.GetRightIndent(), 522);
        EXPECT_EQ(paragraph.GetAlignment(), SVParagraphSpec::kAlignRight);
    }
    int offset = 0;
    const SVEmbeddedRef field = manager.GetHeaderTextRef().FindEmbeddedRef(offset, kEmbeddedHeaderField);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(SVEmbeddedHeaderObject(field.GetRecord()).GetFieldType(), SVEmbeddedHeaderObject::kPageNumber);
    int footerOffset = 0;
    // The search moves the offset to the end of the text when it finds no field, and that is how
    // the next check shows that the footer has none.
    manager.GetFooterTextRef().FindEmbeddedRef(footerOffset, kEmbeddedHeaderField);
    EXPECT_EQ(footerOffset, manager.GetFooterTextRef().GetTextSize());
}

TEST_F(SVHeaderMgrTest, TheStartingPageNumbersThePages)
{
    SVHeaderMgr manager;
    EXPECT_EQ(manager.PageNumberForIndex(0), 1);
    manager.SetStartingPage(4);
    EXPECT_EQ(manager.PageNumberForIndex(0), 5);
    // The number is index + 1 + starting page: 2 + 1 + 4 = 7.
    EXPECT_EQ(manager.PageNumberForIndex(2), 7);
    EXPECT_EQ(manager.PageIndexForNumber(5), 0);
    // Negative starting pages are kept as they are: the first page becomes 0 + 1 - 3 = -2, and the
    // way back from number to index must agree.
    manager.SetStartingPage(-3);
    EXPECT_EQ(manager.PageNumberForIndex(0), -2);
    EXPECT_EQ(manager.PageIndexForNumber(-2), 0);
}

TEST_F(SVHeaderMgrTest, HeightsAreTheTextLaidOutInThePageArea)
{
    SVHeaderMgr manager;
    const Rect wide(0, 0, 612, 792);
    const Rect narrow(0, 0, 150, 792);
    // The default header is one line high and serves as the unit for the comparisons below.
    const int line = manager.GetHeaderHeight(wide);
    EXPECT_GT(line, 0);

    // 200 characters, too many for one line at width 612, and needing still more lines at width
    // 150.
    manager.SetHeaderText(*MakeText(Repeat("word ", 40)));
    const int wrappedWide = manager.GetHeaderHeight(wide);
    const int wrappedNarrow = manager.GetHeaderHeight(narrow);
    EXPECT_GT(wrappedWide, line);
    EXPECT_GT(wrappedNarrow, wrappedWide);

    manager.SetFooterText(*MakeText("one\rtwo\rthree"));
    // Each \r starts a new paragraph, so the footer has three lines. One unit per line is allowed
    // as slack, and only a lower bound is checked, because the typed text does not use the default
    // header's font.
    EXPECT_GE(manager.GetFooterHeight(wide), 3 * line - 3);
}

TEST_F(SVHeaderMgrTest, DegeneratePageAreasMeasureWithoutFailing)
{
    // A manager linked before it was ever measured primes the other one with an empty rectangle.
    for (const Rect& area : {Rect(0, 0, 0, 0), Rect(0, 0, -50, 100), Rect(0, 0, 300, -20), Rect(-400, -400, 1, 1),
                             Rect(0, 0, 1000000, 1000000)}) {
        // A new manager for each area, so that every height here is really computed and none is
        // left over from the area before.
        SVHeaderMgr manager;
        manager.SetHeaderText(*MakeText("a header that must wrap somewhere"));
        // The areas are empty, negative in width or height, off the origin and tiny, or huge. The
        // exact height is left open; it must just not be negative, and the measuring must come
        // back.
        EXPECT_GE(manager.GetHeaderHeight(area), 0) << area.width << "x" << area.height;
        EXPECT_GE(manager.GetFooterHeight(area), 0) << area.width << "x" << area.height;
        EXPECT_NE(manager.NewHeaderText(area), nullptr);
    }
}

TEST_F(SVHeaderMgrTest, TheCachedHeightHoldsForOnePageAreaAndText)
{
    // The operations of one band as functions, so that header and footer go through exactly the
    // same steps.
    struct Side {
        std::string name;
        std::function<int(SVHeaderMgr&, const Rect&)> height;
        std::function<SVGalleyText&(SVHeaderMgr&)> ref;
        std::function<void(SVHeaderMgr&, const SVGalleyText&)> set;
    };
    // The lambdas that give out a text spell out their reference return type. A deduced type would
    // not be a reference, and the edits in place below could not reach the manager's own text.
    const Side sides[] = {
        {"header", [](SVHeaderMgr& m, const Rect& r) { return m.GetHeaderHeight(r); },
         [](SVHeaderMgr& m) -> SVGalleyText& { return m.GetHeaderTextRef(); },
         [](SVHeaderMgr& m, const SVGalleyText& t) { m.SetHeaderText(t); }},
        {"footer", [](SVHeaderMgr& m, const Rect& r) { return m.GetFooterHeight(r); },
         [](SVHeaderMgr& m) -> SVGalleyText& { return m.GetFooterTextRef(); },
         [](SVHeaderMgr& m, const SVGalleyText& t) { m.SetFooterText(t); }},
    };
    const Rect area(0, 0, 612, 792);
    for (const Side& side : sides) {
        SVHeaderMgr manager;
        const int first = side.height(manager, area);
        // Changed in place, behind the manager's back: the cached height still answers.
        side.ref(manager).InsertText("\r\r\r", SVRangeSpec(0), false, false);
        // Three more paragraphs would make a computed height larger, so the same value can only
        // come from the cache.
        EXPECT_EQ(side.height(manager, area), first) << side.name;

        // Any field of the rectangle that differs computes again.
        for (const Rect& other : {Rect(1, 0, 612, 792), Rect(0, 1, 612, 792), Rect(0, 0, 611, 792),
                                  Rect(0, 0, 612, 791)}) {
            // Each rectangle differs from the first in just one field: x, y, width or height. The
            // manager is new each time, because measuring another area would disturb what the
            // cache holds for the next round.
            SVHeaderMgr fresh;
            const int before = side.height(fresh, area);
            side.ref(fresh).InsertText("\r\r\r", SVRangeSpec(0), false, false);
            EXPECT_GT(side.height(fresh, other), before) << side.name << " " << other.x << other.y << other.width;
        }

        // A replaced text computes again, even for the same rectangle.
        const int stale = side.height(manager, area);
        // The setter must drop the cached height: four lines have to come out higher than the one
        // line remembered for this same area.
        side.set(manager, *MakeText("a\rb\rc\rd"));
        EXPECT_GT(side.height(manager, area), stale) << side.name;
    }
}

TEST_F(SVHeaderMgrTest, NewTextsAreIndependentCopiesInTheGivenPageArea)
{
    SVHeaderMgr manager;
    manager.SetFooterText(*MakeText("page footer"));
    const Rect area(36, 48, 500, 700);
    const std::unique_ptr<SVGalleyText> header = manager.NewHeaderText(area);
    const std::unique_ptr<SVGalleyText> footer = manager.NewFooterText(area);
    EXPECT_EQ(PlainText(*header), "[].");
    EXPECT_EQ(PlainText(*footer), "page footer");
    // The copy takes corner and width from the area it was asked for, not from the manager's own
    // text.
    EXPECT_EQ(TopAndWidth(header->GetPageRect()), TopAndWidth(area));
    // Formatting is copied along with the characters: the right alignment is that of the default
    // header.
    EXPECT_EQ(header->GetParagraphDesc(SVRangeSpec(0)).GetAlignment(), SVParagraphSpec::kAlignRight);

    header->InsertText("changed ", SVRangeSpec(0), false, false);
    EXPECT_EQ(PlainText(manager.GetHeaderTextRef()), "[].");
    // The two texts must also be separate engine documents, not two wrappers around one, or an
    // edit through either would show in both.
    EXPECT_NE(header->GetGalleyRef(), manager.GetHeaderTextRef().GetGalleyRef());
}

TEST_F(SVHeaderMgrTest, TextCopiesShareTheOneScratchText)
{
    SVHeaderMgr manager;
    manager.SetFooterText(*MakeText("footer"));
    // A reference to the scratch text, not a text of the caller's own. It is good until the next
    // copy is asked for.
    SVGalleyText& headerCopy = manager.GetHeaderTextCopy();
    EXPECT_EQ(PlainText(headerCopy), "[].");
    headerCopy.InsertText("scratch", SVRangeSpec(0), false, false);
    EXPECT_EQ(PlainText(manager.GetHeaderTextRef()), "[].");

    SVGalleyText& footerCopy = manager.GetFooterTextCopy();
    // The second request refills the same object, so headerCopy now reads "footer" as well. Code
    // that needs both texts at once has to use NewHeaderText and NewFooterText.
    EXPECT_EQ(&footerCopy, &headerCopy);
    EXPECT_EQ(PlainText(footerCopy), "footer");
    EXPECT_NE(&footerCopy, &manager.GetFooterTextRef());
}

TEST_F(SVHeaderMgrTest, SettingsRunDownTheWholeChain)
{
    SVHeaderMgr a;
    SVHeaderMgr b;
    SVHeaderMgr c;
    b.SetLinkedManager(&c);
    // All three managers still hold the defaults here, so linking alone changes nothing that the
    // checks below could mistake for a passed-on setting.
    a.SetLinkedManager(&b);

    // Each value is the opposite of, or differs from, the default of a new manager, so a setting
    // that did not travel down to the last manager would be noticed.
    a.SetFooterVisible(true);
    a.SetHeaderVisible(false);
    a.SetHeaderFirstPage(true);
    a.SetFooterFirstPage(false);
    a.SetStartingPage(9);
    a.SetHeaderText(*MakeText("linked header"));
    a.SetFooterText(*MakeText("linked footer"));
    for (const SVHeaderMgr* m : {&a, &b, &c}) {
        EXPECT_TRUE(m->IsFooterVisible());
        EXPECT_FALSE(m->IsHeaderVisible());
        EXPECT_TRUE(m->GetHeaderFirstPage());
        EXPECT_FALSE(m->GetFooterFirstPage());
        EXPECT_EQ(m->GetStartingPage(), 9);
        EXPECT_EQ(PlainText(m->GetHeaderTextRef()), "linked header");
        EXPECT_EQ(PlainText(m->GetFooterTextRef()), "linked footer");
    }

    // A change on B reaches C but not A, which links to B and not the other way.
    b.SetStartingPage(2);
    EXPECT_EQ(c.GetStartingPage(), 2);
    EXPECT_EQ(a.GetStartingPage(), 9);
}

TEST_F(SVHeaderMgrTest, LinkingBringsTheOtherManagersLevel)
{
    SVHeaderMgr a;
    SVHeaderMgr b;
    SVHeaderMgr c;
    // Linked before A has anything to pass on, so that the later link from A to B has to reach C
    // through B.
    b.SetLinkedManager(&c);
    a.SetHeaderText(*MakeText("A header"));
    a.SetFooterText(*MakeText("A footer"));
    a.SetHeaderVisible(false);
    a.SetFooterVisible(true);
    a.SetHeaderFirstPage(true);
    a.SetFooterFirstPage(false);
    a.SetStartingPage(6);
    const Rect area(0, 0, 400, 600);
    // Measured before the link is made, so that A has a height in its cache to hand over.
    const int headerHeight = a.GetHeaderHeight(area);

    a.SetLinkedManager(&b);
    EXPECT_EQ(a.GetLinkedManager(), &b);
    for (SVHeaderMgr* m : {&b, &c}) {
        EXPECT_EQ(PlainText(m->GetHeaderTextRef()), "A header");
        EXPECT_EQ(PlainText(m->GetFooterTextRef()), "A footer");
        EXPECT_FALSE(m->IsHeaderVisible());
        EXPECT_TRUE(m->IsFooterVisible());
        EXPECT_TRUE(m->GetHeaderFirstPage());
        EXPECT_FALSE(m->GetFooterFirstPage());
        EXPECT_EQ(m->GetStartingPage(), 6);
    }
    // B's cache was primed for A's measuring rectangle.
    b.GetHeaderTextRef().InsertText("\r\r\r", SVRangeSpec(0), false, false);
    // The text of B was just made three paragraphs longer without its manager knowing. Getting A's
    // old height shows that B did not measure for itself.
    EXPECT_EQ(b.GetHeaderHeight(area), headerHeight);

    // Unlinked, changes stay on A.
    a.SetLinkedManager(nullptr);
    // B keeps the 6 it received while linked: unlinking takes nothing back, it just stops later
    // changes.
    a.SetStartingPage(1);
    EXPECT_EQ(b.GetStartingPage(), 6);
}

TEST_F(SVHeaderMgrTest, ALinkCycleRepeatsEachChangeOnce)
{
    SVHeaderMgr a;
    SVHeaderMgr b;
    a.SetLinkedManager(&b);
    // A now leads to B and B back to A, so a change passed on without a stop would run for ever.
    // The manager linked to itself is the shortest such cycle.
    b.SetLinkedManager(&a);
    SVHeaderMgr self;
    self.SetLinkedManager(&self);

    // Changes enter the cycle from both sides, as each manager has to pass its own on and end the
    // round when it comes back.
    a.SetFooterVisible(true);
    b.SetStartingPage(3);
    a.SetHeaderText(*MakeText("cycle"));
    self.SetHeaderFirstPage(true);
    for (const SVHeaderMgr* m : {&a, &b}) {
        EXPECT_TRUE(m->IsFooterVisible());
        EXPECT_EQ(m->GetStartingPage(), 3);
        EXPECT_EQ(PlainText(m->GetHeaderTextRef()), "cycle");
    }
    EXPECT_TRUE(self.GetHeaderFirstPage());

    SVMemObject bytes;
    {
        SVOStream out(bytes);
        out.WriteObject(a);
    }
    SVIStream in(bytes);
    // B is linked back to A, so reading must also end after one round. The end of the stream shows
    // that the record was consumed once.
    in.ReadObject(b);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST_F(SVHeaderMgrTest, DisplayAttributesGoToBothTexts)
{
    SVHeaderMgr manager;
    manager.SetScale(1500);
    manager.SetTextColor(SVColor::Blue());
    manager.SetBackgroundColor(SVColor::Yellow());
    // The attributes were set on the manager; reading them from both texts shows that neither band
    // was left out.
    for (const SVGalleyText* text : {&manager.GetHeaderTextRef(), &manager.GetFooterTextRef()}) {
        EXPECT_EQ(text->GetScale(), 1500);
        EXPECT_EQ(text->GetTextColor(), SVColor::Blue());
        EXPECT_EQ(text->GetBackgroundColor(), SVColor::Yellow());
    }
}

// ---- stream form ----

std::unique_ptr<SVMemObject> Written(const SVHeaderMgr& manager) {
    // Kept on the heap because the output stream refers to it: the stream is destroyed after the
    // return value has been set up, and the bytes must still exist then.
    auto bytes = std::make_unique<SVMemObject>();
    SVOStream out(*bytes);
    // Writes the bare record, to be read with Read. The link tests use WriteObject and ReadObject
    // instead, and the two pairs are not mixed.
    manager.Write(out);
    return bytes;
}

TEST_F(SVHeaderMgrTest, TheStreamFormRoundTrips)
{
    SVHeaderMgr original;
    original.SetHeaderText(*MakeText("Draft header"));
    original.SetFooterText(*MakeText("Draft footer"));
    // From here on the flags and the starting page are set away from their defaults, so a value
    // missing from the stream would show in the copy.
    original.SetHeaderVisible(false);
    original.SetFooterVisible(true);
    original.SetHeaderFirstPage(true);
    original.SetFooterFirstPage(false);
    original.SetStartingPage(-7);
    const std::unique_ptr<SVMemObject> bytes = Written(original);

    SVHeaderMgr copy;
    const Rect area(0, 0, 612, 792);
    // Fills the cache for this area before the read, so that a height surviving the read could be
    // recognised.
    const int cachedBefore = copy.GetHeaderHeight(area);
    SVIStream in(*bytes);
    copy.Read(in);
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(PlainText(copy.GetHeaderTextRef()), "Draft header");
    EXPECT_EQ(PlainText(copy.GetFooterTextRef()), "Draft footer");
    EXPECT_FALSE(copy.IsHeaderVisible());
    EXPECT_TRUE(copy.IsFooterVisible());
    EXPECT_TRUE(copy.GetHeaderFirstPage());
    EXPECT_FALSE(copy.GetFooterFirstPage());
    EXPECT_EQ(copy.GetStartingPage(), -7);
    const std::unique_ptr<SVMemObject> again = Written(copy);
    // Stops the test when the sizes differ, since the comparison below would otherwise read past
    // the end of the shorter block.
    ASSERT_EQ(again->GetSize(), bytes->GetSize());
    EXPECT_EQ(std::memcmp(again->GetData(), bytes->GetData(), std::size_t(bytes->GetSize())), 0);
    // A read header is measured afresh, not taken from the cache of the one before.
    const int oneLine = copy.GetHeaderHeight(area);
    EXPECT_NE(oneLine, cachedBefore); // 12-point script font before, the text's own font now
    original.SetHeaderText(*MakeText("three\rline\rheader"));
    const std::unique_ptr<SVMemObject> tallerBytes = Written(original);
    SVIStream taller(*tallerBytes);
    copy.Read(taller);
    // Same manager and same area, now with three lines: a second read must drop the height
    // measured after the first one.
    EXPECT_GT(copy.GetHeaderHeight(area), oneLine);
}

TEST_F(SVHeaderMgrTest, AStoredRecordReadsItsSixteenBitFlagsAndZeroBasedStartingPage)
{
    SVMemObject bytes;
    {
        SVOStream out(bytes);
        // The record by hand: header text, footer text, four 16-bit flags and a 32-bit starting
        // page. The second flag is the footer's visibility and the fourth its first-page setting.
        out.WriteObject(*MakeText("head"));
        out.WriteObject(*MakeText("foot"));
        for (short flag : {0, 1, 0, 0})
            out.WriteShort(flag);
        out.WriteInt(9);
    }
    SVHeaderMgr manager;
    SVIStream in(bytes);
    manager.Read(in);
    EXPECT_FALSE(manager.IsHeaderVisible());
    EXPECT_TRUE(manager.IsFooterVisible());
    EXPECT_FALSE(manager.GetHeaderFirstPage());
    EXPECT_FALSE(manager.GetFooterFirstPage());
    // The stored 9 is an offset, not the number of the first page: 0 + 1 + 9 = 10.
    EXPECT_EQ(manager.PageNumberForIndex(0), 10);
    EXPECT_EQ(PlainText(manager.GetFooterTextRef()), "foot");

    // Any nonzero flag is true.
    SVMemObject other;
    {
        SVOStream out(other);
        out.WriteObject(*MakeText("h"));
        out.WriteObject(*MakeText("f"));
        // -1 has every bit set, 2 has its lowest bit clear and 300 does not fit in a byte.
        // Comparing with 1, or testing the lowest bit, would get at least one of them wrong.
        for (short flag : {-1, 2, 300, 0})
            out.WriteShort(flag);
        out.WriteInt(0);
    }
    SVIStream in2(other);
    // Read into the same manager, so the second record has to replace the values of the first: the
    // header goes from hidden to visible.
    manager.Read(in2);
    EXPECT_TRUE(manager.IsHeaderVisible());
    EXPECT_TRUE(manager.IsFooterVisible());
    EXPECT_TRUE(manager.GetHeaderFirstPage());
    EXPECT_FALSE(manager.GetFooterFirstPage());
}

TEST_F(SVHeaderMgrTest, ALinkedManagerReadsTheSameRecordAndTheStreamEndsAfterItOnce)
{
    SVHeaderMgr source;
    source.SetHeaderText(*MakeText("shared"));
    source.SetFooterVisible(true);
    source.SetStartingPage(11);
    SVMemObject bytes;
    {
        SVOStream out(bytes);
        out.WriteObject(source);
        // A marker behind the record. If the linked managers each took a record from the stream,
        // this number would be swallowed or misread.
        out.WriteInt(12345);
    }

    SVHeaderMgr reader;
    SVHeaderMgr linked;
    SVHeaderMgr far;
    linked.SetLinkedManager(&far);
    // The chain runs from reader to linked to far, so the record has to travel two links.
    reader.SetLinkedManager(&linked);
    SVIStream in(bytes);
    in.ReadObject(reader);
    int after = 0;
    in.ReadInt(after);
    EXPECT_EQ(after, 12345);
    EXPECT_TRUE(in.IsAtEnd());
    for (const SVHeaderMgr* m : {&reader, &linked, &far}) {
        EXPECT_EQ(PlainText(m->GetHeaderTextRef()), "shared");
        EXPECT_TRUE(m->IsFooterVisible());
        EXPECT_EQ(m->GetStartingPage(), 11);
    }
}

TEST_F(SVHeaderMgrTest, ACutRecordIsACorruptedFileAndKeepsTheSettings)
{
    SVHeaderMgr source;
    // Differs from the default, so that a setting taken over from the damaged record could be told
    // from one the manager already had.
    source.SetHeaderVisible(false);
    const std::unique_ptr<SVMemObject> whole = Written(source);

    // The first text's length promises more than the data holds.
    SVMemObject cut;
    {
        SVOStream out(cut);
        out.WriteInt(whole->GetSize());
        out.WriteBytes(whole->GetData(), 40);
    }
    SVHeaderMgr manager;
    SVIStream in(cut);
    EXPECT_THROW(manager.Read(in), SVException);
    // The failed read must leave the manager as it was, in its flags as well as in its text.
    EXPECT_TRUE(manager.IsHeaderVisible());
    EXPECT_EQ(PlainText(manager.GetHeaderTextRef()), "[].");
}

// A page-number field whose data does not decode fails the read of its band text, instead of the
// first layout that measures the band (a text stream the fuzzer made).
TEST_F(SVHeaderMgrTest, ABandFieldThatDoesNotDecodeFailsTheRead)
{
    std::ifstream file(sv::buildtree::Path("source") + "/fuzz/corpus/page_streams/regression-band-field.bin",
                       std::ios::binary);
    // A file that cannot be opened ends the test here. With empty data the read could throw as
    // well, and the test would pass without having met the field.
    ASSERT_TRUE(file.good());
    const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    SVMemObject bytes;
    bytes.Write(data.data(), static_cast<int>(data.size()));
    // Back to the first byte, so that the input stream does not start behind the data just
    // written.
    bytes.SetPosition(0);
    // The text is given the address of this paper, so the paper has to exist before it and outlive
    // it.
    static const SVPaper paper{"", 8.5, 11.0};
    SVMultiPageText text(nullptr, 0, &paper);
    SVIStream in(bytes);
    // Set by hand before the read, so that the bytes are taken as being in the current stream
    // version.
    in.SetVersion(SVStreamObject::kCurrentStreamVersion);
    EXPECT_THROW(text.Read(in), SVException);
}

// Types the keys at the end of the text, as one undoable step when asked; answers its undo record.
memory_ref TypeAtEnd(SVGalleyText& text, const std::u16string& keys, bool undoable)
{
    // The insertion below names no position of its own but passes -1, which means the selection,
    // so the selection goes to the end first.
    text.SetSelection(SVRangeSpec(text.GetTextSize()), false);
    const memory_ref doc = text.GetGalleyRef();
    // Prepared before the insertion, because the record has to capture the state to return to. The
    // caller disposes of it; without undo the answer is null.
    const memory_ref record = undoable ? gal_prepare_undo(doc, 1, nullptr) : nullptr;
    // Goes straight to the engine, past the manager and the text class, so the manager has to
    // discover the change by itself.
    gal_insert(doc, keys.data(), static_cast<int64_t>(keys.size()), -1, gal_insert_key, 0, 0);
    return record;
}

TEST_F(SVHeaderMgrTest, DrawingCopiesAreKeptInAScopeUntilTheirTextChanges)
{
    SVHeaderMgr manager;
    manager.SetHeaderText(*MakeText("Draft"));
    manager.SetFooterText(*MakeText("Footer"));
    const Rect area(0, 0, 468, 72);
    // Outside a scope every drawing gets a copy of its own.
    EXPECT_NE(manager.DrawingCopy(true, area), manager.DrawingCopy(true, area));

    // Declared outside the scope, so that one copy is still held when the scope has ended.
    std::shared_ptr<SVGalleyText> header;
    {
        const SVBandCopyScope job(manager);
        header = manager.DrawingCopy(true, area);
        const std::shared_ptr<SVGalleyText> footer = manager.DrawingCopy(false, area);
        EXPECT_EQ(PlainText(*header), "Draft");
        EXPECT_EQ(PlainText(*footer), "Footer");
        EXPECT_EQ(TopAndWidth(header->GetPageRect()), TopAndWidth(area));
        EXPECT_EQ(manager.DrawingCopy(true, area), header);
        EXPECT_EQ(manager.DrawingCopy(false, area), footer);
        {
            const SVBandCopyScope nested(manager);
            // While a scope is open, asking again gives the same object. A nested scope shares the
            // copies of the outer one, and its end must not drop them.
            EXPECT_EQ(manager.DrawingCopy(true, area), header);
        }
        EXPECT_EQ(manager.DrawingCopy(true, area), header) << "the outer scope still lives";
        // Text unchanged, width 540 instead of 468: the kept copy is laid out for another width
        // and cannot serve.
        const std::shared_ptr<SVGalleyText> wider = manager.DrawingCopy(true, Rect(0, 0, 540, 72));
        EXPECT_NE(wider, header);
        EXPECT_EQ(TopAndWidth(wider->GetPageRect()), Rect(0, 0, 540, 0));
        // Fetched again for the first area. Whether that is the earlier object or a new one is
        // left open, and this is the copy checked after the scope has ended.
        header = manager.DrawingCopy(true, area);

        // Every change of the text gives a new copy: an edit in place, its undo, and another
        // edit, which brings the change count back to what the first edit made it.
        SVGalleyText& source = manager.GetHeaderTextRef();
        const memory_ref doc = source.GetGalleyRef();
        const memory_ref undo = TypeAtEnd(source, u"X", true);
        ASSERT_NE(undo, nullptr);
        const int64_t afterX = gal_get_change_count(doc);
        const std::shared_ptr<SVGalleyText> x = manager.DrawingCopy(true, area);
        EXPECT_EQ(PlainText(*x), "DraftX");
        EXPECT_EQ(gal_undo(doc, undo, 0, 0), nullptr);
        // Undoing does not dispose of the record, so that is done here, after its one use.
        gal_dispose_undo(undo);
        EXPECT_EQ(PlainText(*manager.DrawingCopy(true, area)), "Draft");
        TypeAtEnd(source, u"Y", false);
        // The premise of the next check: the count is the same for "DraftX" and "DraftY". A copy
        // remembered under the count alone would bring back "DraftX" here.
        ASSERT_EQ(gal_get_change_count(doc), afterX);
        EXPECT_EQ(PlainText(*manager.DrawingCopy(true, area)), "DraftY");
        // A text replaced (read from the stream form of the new one).
        manager.SetHeaderText(*MakeText("Second draft"));
        EXPECT_EQ(PlainText(*manager.DrawingCopy(true, area)), "Second draft");
        EXPECT_EQ(manager.DrawingCopy(false, area), footer) << "the footer did not change";
    }
    // The kept copies went with the scope; one handed out lives on with its holder.
    EXPECT_EQ(PlainText(*header), "Draft");
    const SVBandCopyScope next(manager);
    // The old copy is still held by header, so its address cannot have been used again, and a
    // different pointer really means a different text.
    EXPECT_NE(manager.DrawingCopy(true, area), header);
}

} // namespace

// A field is measured as its placeholder text: a header of 24 "Page #" fields is as high as the
// same labels typed, which wrap to several lines.
TEST_F(SVHeaderMgrTest, FieldsMeasureAsTheirPlaceholderText)
{
    // Narrow on purpose: 24 labels of seven characters each, space included, make 168 characters
    // and must wrap.
    const Rect area(0, 0, 300, 792);
    SVHeaderMgr typed;
    typed.SetHeaderText(*MakeText(Repeat("Page # ", 24)));
    const int typedHeight = typed.GetHeaderHeight(area);

    auto fields = MakeText("");
    for (int i = 0; i < 24; ++i) {
        const SVEmbeddedHeaderObject field(SVEmbeddedHeaderObject::GetFieldLabel(SVEmbeddedHeaderObject::kPageNumber),
                                           SVEmbeddedHeaderObject::kPageNumber);
        fields->InsertEmbeddedRef(field, SVPositionSpec(fields->GetTextSize()), false);
        // The space after each field matches the one in the typed string, so both texts offer the
        // same places to break a line.
        fields->InsertText(" ", SVRangeSpec(fields->GetTextSize(), fields->GetTextSize()), false, false);
    }
    SVHeaderMgr manager;
    manager.SetHeaderText(*fields);
    const int oneLine = SVHeaderMgr().GetHeaderHeight(area);
    // Makes sure that the typed text takes at least three lines, with one unit of slack per line.
    // If everything fitted on one line, the equal heights below would say little about wrapping.
    EXPECT_GE(typedHeight, 3 * oneLine - 3);
    EXPECT_EQ(manager.GetHeaderHeight(area), typedHeight);
    // The manager's own text keeps its fields.
    int offset = 0;
    EXPECT_EQ(manager.GetHeaderTextRef().FindEmbeddedRef(offset, kEmbeddedHeaderField).GetKind(), kEmbeddedHeaderField);
}

// After a read the fields of header and footer, the linked manager's too, are live field objects
// written back into their records.
TEST_F(SVHeaderMgrTest, RefreshingTheFieldRecordsWritesEachFieldBack)
{
    SVHeaderMgr manager;
    SVHeaderMgr linked;
    // The fields are put in through the text references, which pass nothing on, so each of the
    // four texts gets a record of its own in the loop below.
    manager.SetLinkedManager(&linked);
    for (SVHeaderMgr* m : {&manager, &linked}) {
        for (SVGalleyText* text : {&m->GetHeaderTextRef(), &m->GetFooterTextRef()}) {
            const SVEmbeddedHeaderObject field("Date", SVEmbeddedHeaderObject::kDate);
            const memory_ref record = text->InsertEmbeddedRef(field, SVPositionSpec(0), false);
            ASSERT_NE(record, nullptr);
            // A record of an older stream version, as a read may bring it.
            gal_locked<gal_embed_rec>(record)->record_version = 12;
        }
    }
    // Called on the first manager alone; the linked one has to be reached through the link.
    manager.RefreshFieldRecords();
    for (SVHeaderMgr* m : {&manager, &linked}) {
        for (SVGalleyText* text : {&m->GetHeaderTextRef(), &m->GetFooterTextRef()}) {
            // Looked up again and not kept from above, as writing a field back may give it another
            // record.
            const memory_ref record = text->GetEmbedRecordAt(0);
            ASSERT_NE(record, nullptr);
            // The version must have risen to the current one while the field's content stayed: the
            // label still reads "Date".
            EXPECT_EQ(gal_locked<gal_embed_rec>(record)->record_version, SVEmbeddedRef::kRecordVersion);
            EXPECT_EQ(SVEmbeddedHeaderObject(record).GetLabel(), "Date");
        }
    }
}

// A manager whose default texts wait for their first use is, after any first use, the manager
// that filled them at once: the same heights, texts, fonts, paragraphs, page areas and display
// attributes, with the display attributes given before the texts were filled too.
TEST_F(SVHeaderMgrTest, DefaultsFilledOnDemandAreTheDefaultsFilledAtOnce)
{
    const Rect area(0, 0, 612, 792);
    struct Use {
        const char* name;
        std::function<void(SVHeaderMgr&)> first;
    };
    // Each entry is one way of touching a manager for the first time. The first does nothing, so
    // there the comparisons below are themselves the first use.
    const Use uses[] = {
        {"stream form", [](SVHeaderMgr&) {}},
        {"header height", [&](SVHeaderMgr& m) { m.GetHeaderHeight(area); }},
        {"footer height", [&](SVHeaderMgr& m) { m.GetFooterHeight(area); }},
        {"new header text", [&](SVHeaderMgr& m) { EXPECT_EQ(PlainText(*m.NewHeaderText(area)), "[]."); }},
        {"footer copy", [](SVHeaderMgr& m) { EXPECT_EQ(PlainText(m.GetFooterTextCopy()), " "); }},
        {"drawing copy", [&](SVHeaderMgr& m) { EXPECT_EQ(PlainText(*m.DrawingCopy(true, area)), "[]."); }},
        {"default header again", [](SVHeaderMgr& m) { m.SetDefaultHeader(); }},
        {"edited footer", [](SVHeaderMgr& m) { m.SetFooterText(*MakeText("Draft footer")); }},
        {"text in place", [](SVHeaderMgr& m) { m.GetHeaderTextRef().InsertText("x", SVRangeSpec(0), false, false); }},
        {"field records", [](SVHeaderMgr& m) { m.RefreshFieldRecords(); }},
        {"read", [](SVHeaderMgr& m) {
             SVHeaderMgr source;
             source.SetHeaderText(*MakeText("Read header"));
             const std::unique_ptr<SVMemObject> bytes = Written(source);
             SVIStream in(*bytes);
             m.Read(in);
         }},
        {"linked", [](SVHeaderMgr& m) {
             SVHeaderMgr other;
             m.SetLinkedManager(&other);
             // Unlinked before the other manager goes out of scope, as the link is a plain pointer
             // and would be left pointing at a destroyed object.
             m.SetLinkedManager(nullptr);
         }},
    };
    for (const bool attributesFirst : {false, true}) {
        for (const Use& use : uses) {
            SCOPED_TRACE(std::string(use.name) + (attributesFirst ? ", display attributes first" : ""));
            SVHeaderMgr atOnce;
            // New managers for every use, with and without attributes: a default text is filled
            // once, so a second use on the same manager would no longer be its first.
            SVHeaderMgr onDemand(SVHeaderMgr::Defaults::kOnDemand);
            for (SVHeaderMgr* manager : {&atOnce, &onDemand}) {
                if (attributesFirst) {
                    manager->SetScale(1500);
                    manager->SetTextColor(SVColor::Blue());
                    manager->SetBackgroundColor(SVColor::Yellow());
                    // The text colour is set twice before the texts need to exist. When they are
                    // filled later, the last value has to win: red, not blue.
                    manager->SetTextColor(SVColor::Red());
                }
                use.first(*manager);
            }
            // (The stream forms differ in length even between two managers filled at once: the
            // engine numbers each text's records.)
            EXPECT_EQ(PlainText(*onDemand.NewHeaderText(area)), PlainText(*atOnce.NewHeaderText(area)));
            EXPECT_EQ(onDemand.GetHeaderHeight(area), atOnce.GetHeaderHeight(area));
            EXPECT_EQ(onDemand.GetFooterHeight(area), atOnce.GetFooterHeight(area));
            for (const bool header : {true, false}) {
                const SVGalleyText& expectedText = header ? atOnce.GetHeaderTextRef() : atOnce.GetFooterTextRef();
                const SVGalleyText& actualText = header ? onDemand.GetHeaderTextRef() : onDemand.GetFooterTextRef();
                EXPECT_EQ(PlainText(actualText), PlainText(expectedText));
                // The whole rectangle this time, height included: both managers had the same
                // calls, so the bottoms that follow the text must agree too.
                EXPECT_EQ(actualText.GetPageRect(), expectedText.GetPageRect());
                EXPECT_EQ(actualText.GetTextHeight(), expectedText.GetTextHeight());
                const SVFontDesc actualFont = actualText.GetFontDesc(SVRangeSpec(0, actualText.GetTextSize()));
                const SVFontDesc expectedFont = expectedText.GetFontDesc(SVRangeSpec(0, expectedText.GetTextSize()));
                EXPECT_EQ(actualFont.GetName(), expectedFont.GetName());
                EXPECT_EQ(actualFont.GetSize(), expectedFont.GetSize());
                const SVParagraphDesc actualParagraph = actualText.GetParagraphDesc(SVRangeSpec(0, 0));
                const SVParagraphDesc expectedParagraph = expectedText.GetParagraphDesc(SVRangeSpec(0, 0));
                EXPECT_EQ(actualParagraph.GetAlignment(), expectedParagraph.GetAlignment());
                EXPECT_EQ(actualParagraph.GetLeftIndent(), expectedParagraph.GetLeftIndent());
                EXPECT_EQ(actualParagraph.GetRightIndent(), expectedParagraph.GetRightIndent());
                EXPECT_EQ(actualText.GetScale(), expectedText.GetScale());
                EXPECT_EQ(actualText.GetTextColor(), expectedText.GetTextColor());
                EXPECT_EQ(actualText.GetBackgroundColor(), expectedText.GetBackgroundColor());
            }
        }
    }
}
