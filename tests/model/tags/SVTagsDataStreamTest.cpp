/*
 * Checks the tag data that travels with copied text, both as bytes and as what a paste makes of
 * it. Helpers build the records by hand, so the expected layout does not come from the writer
 * under test. Copying gathers categories and pairs of number and definition in a stream and writes
 * them. Pasting calls Read, which brings the categories and definitions into the receiving
 * manager, and then PostRead, which replaces the foreign numbers on the pasted range with
 * instances of that manager. Malformed data has to leave the manager unchanged even when a valid
 * section comes first.
 */
#include "model/tags/SVTagsDataStream.h"

#include "TagTestSupport.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tagtest;

namespace {

const SVUUID kPropsCategory("05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"); // the built-in Props
// GUN has two identifiers so that two documents can each hold a definition with this text and
// still differ in the record.
const SVUUID kGunA = SVUUID::Repeated('1');
const SVUUID kGunB = SVUUID::Repeated('2');
const SVUUID kRope = SVUUID::Repeated('3');

// Bytes of the tag records, written by hand: big-endian 32-bit numbers, strings behind their
// byte count, sections behind their tag and byte count.
namespace bytes {

std::string Int(std::int32_t value)
{
    // The value is made unsigned before the shifts, so negative numbers give their two's
    // complement bytes: -8 becomes FF FF FF F8.
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
// The count covers the characters alone: "GUN" gives 00 00 00 03 and three letters, seven bytes in
// all, with no terminator.
std::string Str(const std::string& text) { return Int(static_cast<std::int32_t>(text.size())) + text; }
std::string Section(std::int32_t tag, const std::string& body)
{
    // The length leaves out the eight bytes of tag and length in front of the body.
    return Int(tag) + Int(static_cast<std::int32_t>(body.size())) + body;
}
std::string Record(std::int32_t version, const std::string& sections)
{
    // The length covers the sections that follow and not the version or itself, so a record
    // without sections is eight bytes long.
    return Int(version) + Int(static_cast<std::int32_t>(sections.size())) + sections;
}
// A record nested in a section has its whole size in front, version and length included. The
// reader thus meets two lengths for it, which a malformed stream can make disagree.
std::string Object(const std::string& record) { return Int(static_cast<std::int32_t>(record.size())) + record; }
const std::int32_t kStream = SVFourCharCode("pTaD").GetCode();

std::string Category(const std::string& id, const std::string& name)
{
    // Returns the nested record alone, and the caller puts it into its section 0. Pair and
    // Definition below return complete sections.
    return Object(Record(-1, Section(0, Str(id)) + Section(1, Str(name))));
}
std::string Pair(std::uint16_t number, const std::string& id)
{
    // The number takes two bytes, high byte first, without a length of its own. Number 7 with a
    // 36-character identifier gives a body of 2 + 4 + 36 = 42 bytes.
    return Section(1, std::string{static_cast<char>(number >> 8), static_cast<char>(number & 0xFF)} + Str(id));
}
std::string Definition(const std::string& id, const std::string& text, const std::string& category)
{
    return Section(2, Object(Record(-1, Section(0, Str(id)) + Section(1, Str(text)) + Section(2, Str(category)))));
}

} // namespace bytes

SVMemObject Block(const std::string& data)
{
    SVMemObject block;
    block.Write(data.data(), static_cast<int>(data.size()));
    // Writing leaves the position behind the data, so it goes back to the start for the reader.
    block.SetPosition(0);
    return block;
}

std::string BytesOf(const SVStreamObject& object)
{
    SVMemObject block;
    {
        // The inner scope ends the output stream before the block is read, so nothing that it
        // might still hold is missed.
        SVOStream out(block);
        object.Write(out);
    }
    // The size is passed along because the data contains zero bytes, at which a plain C string
    // would end.
    return {reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())};
}

// A document with the built-in categories, its text "the gun and the rope" and its manager.
struct Document {
    // In the text "gun" is [4, 7), "and" [8, 11), the second "the" [12, 15) and "rope" [16, 20);
    // the tests tag and paste over these words.
    Document() : manager(&text, &undoable), script(manager, text)
    {
        wrappertest::Insert(text, u"the gun and the rope");
        manager.SetScript(&script);
        manager.InitDefaultCategories();
    }
    // The manager and the script refer to the members above them, so this order has to stay.
    SVGalleyText text;
    RecordingUndoable undoable;
    SVTagManager manager;
    FakeTagScript script;
};

// Adds nothing to the engine start-up of its base, since the tests build their own documents and
// some need two.
class SVTagsDataStreamTest : public GalleyEngineFixture {};

TEST_F(SVTagsDataStreamTest, WriteReadWriteGivesTheSameBytesAndTheSameRecords)
{
    // Links and categories are added out of order on purpose, so that the sorted output cannot
    // come from the order of the calls. No definition exists for the links' targets; they are kept
    // all the same.
    Document a;
    ASSERT_TRUE(a.manager.AddTagCategory("Weapons", SVUUID::Repeated('c'), SVFontDesc::StylesOn(2), 0));
    ASSERT_TRUE(a.manager.AddTagDefinition("GUN", kGunA, kPropsCategory, 0));
    ASSERT_TRUE(a.manager.AddTagDefinition("ROPE", kRope, SVUUID::Repeated('c'), 0));
    for (const char digit : {'7', '5', '6'})
        a.manager.AddDefinitionLink(kGunA, SVUUID::Repeated(digit));
    SVTagsDataStream written(&a.manager);
    written.AddCategory(SVUUID::Repeated('c'));
    written.AddCategory(kPropsCategory);
    written.AddTagInstance(7, kGunA);
    // The two bytes of 0x1234 differ, so swapped bytes would show when the pairs are compared.
    written.AddTagInstance(0x1234, kRope);
    const std::string first = BytesOf(written);
    // GUN's record as written by hand: identifier, text, one links record per link in identifier
    // order, then the category; it follows its pair, after both categories.
    const std::int32_t links = SVFourCharCode("pDLi").GetCode();
    std::string gunLinks;
    for (const char digit : {'5', '6', '7'})
        gunLinks += bytes::Section(
            3, bytes::Object(bytes::Record(links, bytes::Section(0, bytes::Str(SVUUID::Repeated(digit).ToString())))));
    const std::string gun = bytes::Object(bytes::Record(
        -1, bytes::Section(0, bytes::Str(kGunA.ToString())) + bytes::Section(1, bytes::Str("GUN")) + gunLinks +
                bytes::Section(2, bytes::Str(kPropsCategory.ToString()))));
    const std::size_t pair = first.find(bytes::Pair(7, kGunA.ToString()));
    ASSERT_NE(pair, std::string::npos);
    // The definition must start right where its pair ends, so the offset is the pair's position
    // plus its length.
    EXPECT_EQ(first.find(bytes::Section(2, gun)), pair + bytes::Pair(7, kGunA.ToString()).size());
    EXPECT_LT(first.find("Weapons"), pair);
    EXPECT_LT(first.find(kPropsCategory.ToString()), first.find("Weapons")) << "categories in identifier order";

    // This manager starts without categories, so whatever it holds after Read came from the
    // stream.
    SVGalleyText other;
    SVTagManager b(&other, nullptr);
    SVTagsDataStream read(&b);
    SVMemObject block = Block(first);
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(read.GetTagPairs(), written.GetTagPairs());
    // Read alone brings the definition in; PostRead is not needed for it.
    EXPECT_EQ(b.FindTagDefinition(kGunA)->GetLinks().size(), 3U);

    SVTagsDataStream again(&b);
    again.AddCategory(SVUUID::Repeated('c'));
    again.AddCategory(kPropsCategory);
    for (const auto& [number, id] : read.GetTagPairs())
        again.AddTagInstance(number, id);
    // Comparing bytes also covers what the reader might drop without a word: anything lost on the
    // way in would be absent from the second writing.
    EXPECT_EQ(BytesOf(again), first);

    // Equal records: the categories and definitions of the stream, sort numbers aside.
    SVGalleyText third;
    SVTagManager onlyStreamed(&third, nullptr);
    onlyStreamed.AddTagCategory("Props", kPropsCategory, *a.manager.FindTagCategory(kPropsCategory)->GetDisplayStyle(), 0);
    onlyStreamed.AddTagCategory("Weapons", SVUUID::Repeated('c'), SVFontDesc::StylesOn(2), 0);
    onlyStreamed.AddTagDefinition("GUN", kGunA, kPropsCategory, 0);
    onlyStreamed.AddTagDefinition("ROPE", kRope, SVUUID::Repeated('c'), 0);
    for (const char digit : {'5', '6', '7'})
        onlyStreamed.AddDefinitionLink(kGunA, SVUUID::Repeated(digit));
    EXPECT_EQ(Snapshot(b, nullptr, false), Snapshot(onlyStreamed, nullptr, false));

    // An empty stream is its version and length alone, and reads back empty.
    SVTagsDataStream empty(&a.manager);
    EXPECT_EQ(BytesOf(empty), bytes::Record(bytes::kStream, ""));
}

TEST_F(SVTagsDataStreamTest, MalformedStreamsLeaveTheManagerAsItWas)
{
    using namespace bytes;
    const std::string props = "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa";
    // A valid category stands at the front of the broken streams. If Read added records while
    // still parsing, "Weapons" would be left in the manager after the exception.
    const std::string good = Section(0, Category("cccccccc-cccc-cccc-cccc-cccccccccccc", "Weapons"));
    struct Case {
        const char* what;
        std::string data;
        // True when the lengths contradict the bytes and Read must throw. False when the structure
        // holds but nothing in it can be used, which is passed over quietly.
        bool corrupt;
    };
    // Each corrupt case breaks one length. Where Record builds the outer frame its total is right,
    // so the error has to be found further in: Int(1) + Int(50) announces 50 bytes while the
    // identifier string has 4 + 36 = 40. The pair that is cut short gives its string an explicit
    // size because it begins with a zero byte, and then promises 36 characters where 4 follow.
    const Case cases[] = {
        {"negative total length", Int(kStream) + Int(-8) + good, true},
        {"total length past the bytes", Int(kStream) + Int(400) + good, true},
        {"negative section length", Record(kStream, good + Int(1) + Int(-3)), true},
        {"section count past the bytes", Record(kStream, good + Int(0) + Int(12)), true},
        {"section length past the record", Record(kStream, good + Int(1) + Int(50) + Str(props)), true},
        {"short pair section", Record(kStream, good + Section(1, std::string(1, '\x07'))), true},
        {"pair cut inside its identifier", Record(kStream, good + Section(1, std::string("\x00\x07", 2) + Int(36) + "05c5")), true},
        {"nested record longer than its section",
         Record(kStream, good + Section(2, Int(500) + Record(-1, Section(1, Str("GUN"))))), true},
        {"unparsable identifiers", Record(kStream, Section(0, Category("not-an-identifier", "Junk")) +
                                                       Pair(7, "zzzz") + Definition("zzzz", "GUN", props) +
                                                       Definition("11111111-1111-1111-1111-111111111111", "ROPE", "nope")),
         false},
        {"other structure version", Record(SVFourCharCode("pTaE").GetCode(), good), false},
    };
    for (const Case& c : cases) {
        // Each case gets a new document, so records left behind by one cannot hide in the next
        // snapshot.
        Document doc;
        const std::string before = Snapshot(doc.manager, &doc.text);
        SVTagsDataStream stream(&doc.manager);
        SVMemObject block = Block(c.data);
        SVIStream in(block);
        if (c.corrupt) {
            EXPECT_THROW(stream.Read(in), SVException) << c.what;
        } else {
            EXPECT_NO_THROW(stream.Read(in)) << c.what;
        }
        EXPECT_EQ(Snapshot(doc.manager, &doc.text), before) << c.what;
        EXPECT_TRUE(stream.GetTagPairs().empty() || std::string(c.what) == "unparsable identifiers") << c.what;
        // Whatever was read tags nothing: the pasted run loses its foreign number.
        styleslots::SetSlot(doc.text, 4, 7, styleslots::kTag, 7);
        // PostRead is called even after Read has thrown, so a half-read stream must still be fit
        // for it. Number 7 has no usable definition, so the run goes back to 0 and no instance is
        // made.
        stream.PostRead({4, 7}, &doc.text);
        EXPECT_EQ(DescribeRuns(doc.text), "[0,20)=0 ") << c.what;
        EXPECT_EQ(doc.manager.GetTagInstanceCount(), 0) << c.what;
    }
}

TEST_F(SVTagsDataStreamTest, PastingIntoAnotherDocumentMapsOntoItsOwnDefinitions)
{
    // Document A tags "gun" with its GUN in Props and has renamed Props; document B has a GUN in
    // Props under another identifier and instance 1 of its own.
    Document a;
    ASSERT_TRUE(a.manager.AddTagDefinition("GUN", kGunA, kPropsCategory, 0));
    ASSERT_TRUE(a.manager.UpdateTagCategory(kPropsCategory, "Requisites", SVFontDesc::StylesOn(4), -1));
    ASSERT_EQ(a.manager.AddTag(kGunA, {4, 7}, false), 1);
    ASSERT_TRUE(a.manager.AddTagCategory("Weapons", SVUUID::Repeated('c'), SVFontDesc(), 0));
    ASSERT_TRUE(a.manager.AddTagDefinition("ROPE", kRope, SVUUID::Repeated('c'), 0));
    ASSERT_EQ(a.manager.AddTag(kRope, {16, 20}, false), 2);
    // The stream takes identifiers and numbers only; names, styles and links are looked up in the
    // manager it was given.
    SVTagsDataStream copied(&a.manager);
    copied.AddCategory(kPropsCategory);
    copied.AddCategory(SVUUID::Repeated('c'));
    copied.AddTagInstance(1, kGunA);
    copied.AddTagInstance(2, kRope);
    const std::string clip = BytesOf(copied);

    Document b;
    ASSERT_TRUE(b.manager.AddTagDefinition("gun", kGunB, kPropsCategory, 0));
    // The same name as A's category under another identifier, which makes the incoming one a
    // newcomer with a name clash.
    ASSERT_TRUE(b.manager.AddTagCategory("Weapons", SVUUID::Repeated('d'), SVFontDesc(), 0));
    ASSERT_EQ(b.manager.AddTag(kGunB, {0, 3}, false), 1);
    // The pasted text, as the paste leaves it: "gun" and "rope" carry A's numbers 1 and 2.
    styleslots::SetSlot(b.text, 4, 7, styleslots::kTag, 1);
    styleslots::SetSlot(b.text, 16, 20, styleslots::kTag, 2);
    const std::string propsBefore = DescribeStyle(b.manager.FindTagCategory(kPropsCategory)->GetDisplayStyle());

    SVTagsDataStream pasted(&b.manager);
    SVMemObject block = Block(clip);
    SVIStream in(block);
    pasted.Read(in);
    // A's number 1 must not be read as B's number 1, which names another instance. Each pasted run
    // gets a fresh number instead: 1 becomes 2 and 2 becomes 3. B's own 1 on [0, 3) lies outside
    // the pasted range and stays.
    pasted.PostRead({4, 20}, &b.text);

    EXPECT_EQ(DescribeRuns(b.text), "[0,3)=1 [3,4)=0 [4,7)=2 [7,16)=0 [16,20)=3 ");
    EXPECT_EQ(b.manager.GetTagInstanceDefinitions(1), (std::vector<SVUUID>{kGunB})) << "B's own instance";
    EXPECT_EQ(b.manager.GetTagInstanceDefinitions(2), (std::vector<SVUUID>{kGunB})) << "A's GUN is B's gun";
    EXPECT_EQ(b.manager.FindTagDefinition(kGunA), nullptr);
    EXPECT_EQ(b.manager.GetTagInstanceDefinitions(3), (std::vector<SVUUID>{kRope}));
    EXPECT_EQ(b.manager.FindTagCategory(kPropsCategory)->GetName(), "Props") << "a known category keeps its name";
    EXPECT_EQ(DescribeStyle(b.manager.FindTagCategory(kPropsCategory)->GetDisplayStyle()), propsBefore);
    EXPECT_EQ(b.manager.FindTagCategory(SVUUID::Repeated('c'))->GetName(), "Weapons_1");
    // ROPE is unknown to B and keeps its identifier and its category, although that category is
    // now called "Weapons_1".
    EXPECT_EQ(b.manager.FindTagDefinition(kRope)->GetCategory(), SVUUID::Repeated('c'));

    // The other way round: A receives B's "gun" and maps it onto its own GUN.
    SVTagsDataStream back(&b.manager);
    back.AddCategory(kPropsCategory);
    back.AddTagInstance(1, kGunB);
    SVTagsDataStream intoA(&a.manager);
    SVMemObject backBlock = Block(BytesOf(back));
    SVIStream backIn(backBlock);
    intoA.Read(backIn);
    styleslots::SetSlot(a.text, 8, 11, styleslots::kTag, 1);
    // A already has instances 1 and 2, so the pasted run gets 3. Definitions are matched by
    // category and text ignoring case, so "gun" finds GUN.
    intoA.PostRead({8, 11}, &a.text);
    EXPECT_EQ(a.manager.GetTagInstanceDefinitions(3), (std::vector<SVUUID>{kGunA}));
    EXPECT_EQ(a.manager.FindTagCategory(kPropsCategory)->GetName(), "Requisites");
}

TEST_F(SVTagsDataStreamTest, PastingWithinOneDocumentGivesEachRunAnInstanceOfItsOwn)
{
    Document doc;
    ASSERT_TRUE(doc.manager.AddTagDefinition("GUN", kGunA, kPropsCategory, 0));
    ASSERT_TRUE(doc.manager.AddTagDefinition("ROPE", kRope, kPropsCategory, 0));
    ASSERT_EQ(doc.manager.AddTag(kGunA, {4, 7}, false), 1);
    // Number 1 already has an instance, so ROPE joins GUN there and no new number is used.
    doc.manager.AddTag(1, kRope, false);
    SVTagsDataStream copied(&doc.manager);
    copied.AddCategory(kPropsCategory);
    copied.AddTagInstance(1, kGunA);
    copied.AddTagInstance(1, kRope);
    // Repeats the first pair, which must not make a pasted instance list GUN twice.
    copied.AddTagInstance(1, kGunA);
    const std::string clip = BytesOf(copied);

    // Two pasted runs that carried the same number, and a foreign number no pair names.
    styleslots::SetSlot(doc.text, 8, 11, styleslots::kTag, 1);
    styleslots::SetSlot(doc.text, 12, 15, styleslots::kTag, 1);
    styleslots::SetSlot(doc.text, 16, 20, styleslots::kTag, 9);
    SVTagsDataStream pasted(&doc.manager);
    SVMemObject block = Block(clip);
    SVIStream in(block);
    pasted.Read(in);
    EXPECT_EQ(pasted.GetTagPairs().size(), 2U) << "no pair twice";
    // Only PostRead is recorded; the slots above were set directly on the text as a paste would
    // leave them.
    const std::vector<int> codes = doc.undoable.Record([&] { pasted.PostRead({8, 20}, &doc.text); });
    EXPECT_EQ(DescribeRuns(doc.text), "[0,4)=0 [4,7)=1 [7,8)=0 [8,11)=2 [11,12)=0 [12,15)=3 [15,20)=0 ");
    EXPECT_EQ(doc.manager.GetTagInstanceDefinitions(2), (std::vector<SVUUID>{kGunA, kRope}));
    EXPECT_EQ(doc.manager.GetTagInstanceDefinitions(3), (std::vector<SVUUID>{kGunA, kRope}));
    EXPECT_EQ(doc.manager.GetTagDefinitionCount(), 2);
    // One write for each foreign run: [8, 11) gets 2, [12, 15) gets 3, and [16, 20) is cleared
    // because no pair names 9.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1099), 3);

    // A text that is not the manager's script text is left alone.
    SVGalleyText other;
    wrappertest::Insert(other, u"xyz");
    styleslots::SetSlot(other, 0, 3, styleslots::kTag, 1);
    // The pairs do know number 1, so the run stays as it is because of the text it stands in and
    // not for want of a match.
    pasted.PostRead({0, 3}, &other);
    EXPECT_EQ(DescribeRuns(other), "[0,3)=1 ");
}

} // namespace
