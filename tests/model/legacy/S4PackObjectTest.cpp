/*
 * Checks the packed S4 objects against bytes from the tests' own packer, then against short and
 * damaged input. A spec goes through legacytest::Pack while the same values are set on the
 * program's objects, whose PackToBytes must give equal bytes. Unpacked reads bytes into a new
 * object, and PackedBy writes single values through an S4PackState where a test needs to choose
 * the raw form itself. In the comparison test the spec and the assignments are two copies of the
 * same values and must change together.
 */
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/legacy/LegacyTestPacker.h"
#include "model/legacy/S4PackObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using legacytest::Element;
using legacytest::Entry;
using legacytest::FromHex;
using legacytest::HexField;

namespace {

class S4PackObjectTest : public GalleyEngineFixture {};

// Starts from a default object, so a field missing from the bytes shows what the class gives it.
// Exceptions from UnpackFromBytes pass through, which the EXPECT_THROW checks rely on.
template <class T>
T Unpacked(const std::string& bytes)
{
    T object;
    object.UnpackFromBytes(bytes);
    return object;
}

// The callback decides what is written. Finish comes after the last write because it yields the
// record that S4RecordBytes reads, and what leaves the function is a std::string, so no caller
// holds on to the record.
std::string PackedBy(const std::function<void(S4PackState&)>& write)
{
    S4PackState state;
    write(state);
    const gal_owned_ref packed(state.Finish());
    return S4RecordBytes(packed.get());
}

} // namespace

// Four items worked out by hand from the packed form; the program's packer and the tests' own
// both give exactly these bytes.
TEST_F(S4PackObjectTest, BothPackersGiveTheHandCheckedBytes)
{
    // Numbers are stored as hexadecimal characters: 0x1A is 31 41, and -4660, which is -0x1234, is
    // 2D 31 32 33 34. A block states its length the same way, followed by a comma: 35 2C announces
    // five bytes, the count byte 04 and the four of "INT.".
    const std::map<std::string, std::string> expected{
        {"repeat", FromHex("01378103")},              // 7, then 7 again as a same byte
        {"count", FromHex("023141C20403")},           // 0x1A, then four repeats in one count byte
        {"negative", FromHex("022D3132333403")},      // -4660
        {"pascal", FromHex("00352C04494E542E03")},    // "INT." with its count byte
    };
    // The tests' packer is checked first and the program's after it, item by item, so a change in
    // one of them fails on its own line.
    EXPECT_EQ(legacytest::Golden(), expected);
    EXPECT_EQ(PackedBy([](S4PackState& s) { s.WriteN16(7); s.WriteN16(7); }), expected.at("repeat"));
    EXPECT_EQ(PackedBy([](S4PackState& s) { for (int i = 0; i < 5; ++i) s.WriteN32(0x1A); }), expected.at("count"));
    EXPECT_EQ(PackedBy([](S4PackState& s) { s.WriteN32(-4660); }), expected.at("negative"));
    EXPECT_EQ(PackedBy([](S4PackState& s) { s.WritePascal("INT."); }), expected.at("pascal"));
}

// Every class packed by both packers from the same values gives the same bytes, and the program
// reads back what was packed.
TEST_F(S4PackObjectTest, EveryClassPacksAsTheTestsPackerDoesAndReadsBack)
{
    // The same values as courier below; the entries that have a font share this fragment, and so
    // do their objects.
    const std::string font = "\"font\":{" + HexField("fontName", "Courier") +
                             ",\"size\":12,\"style\":5,\"color\":[65535,0,4660],\"alignment\":1}";
    // Rectangles in the spec run top, left, bottom, right, while the SVGenericRect values below
    // run left, top, width, height. The title's [10,20,30,60] is therefore (20, 10, 40, 20): 60 -
    // 20 = 40 wide and 30 - 10 = 20 high.
    const std::string spec = legacytest::Spec({
        Entry("name", "S4NameObject", HexField("name", "JOHN")),
        Entry("element", "S4Element", font + "," + HexField("name", "Slug line") + "," + HexField("next", "Action") +
                                          ",\"styleID\":3,\"paragraphStyleID\":4,\"leftIndent\":108,\"rightIndent\":-"
                                          "72,\"spaceBefore\":12,\"shortcutKey\":17922,\"newPage\":1,\"spacing\":2,"
                                          "\"paginateAs\":2"),
        Entry("pardata", "S4ParDataObject", "\"first\":10,\"last\":20," + HexField("number", "12A") + "," +
                                                HexField("label", "L") + "," + HexField("bookmark", "B") +
                                                ",\"value\":-3"),
        Entry("macro", "S4MacroName", HexField("name", "M") + ",\"strings\":[\"41\",\"\",\"\",\"44\",\"\",\"46\",\"\"],"
                                                              "\"value\":7"),
        Entry("marker", "S4NoteMarker", HexField("name", "Idea") + ",\"marker\":321,\"id\":70000,\"extra\":2"),
        Entry("revision", "S4RevisionObject",
              HexField("name", "Blue") + ",\"color\":[0,0,65535],\"unused\":9,\"id\":3,\"style\":4"),
        Entry("title", "S4TitlePageObject", font + "," + HexField("text", "BIG FISH") + ",\"rect\":[10,20,30,60]"),
        Entry("layout", "S4PageLayout", font + ",\"values\":[1,1,2,1,0,40,500,72,60,3,0,1,30,24]"),
        Entry("more", "S4MoreContinued", font + ",\"flags\":[1,0,1,0],\"texts\":[\"" + legacytest::Hex("(MORE)") +
                                             "\",\"" + legacytest::Hex("(CONT'D)") + "\",\"\",\"\"],"
                                             "\"continuedNumber\":1"),
        Entry("locked", "S4LockedDataObject", "\"position\":400,\"levelIndex\":2,\"lockLevel\":1"),
        Entry("deletion", "S4DeletionDataObject", "\"position\":99,\"revisionID\":4"),
        Entry("dual", "S4DualDialogObject", "\"position\":77"),
        Entry("header", "S4HeaderText", HexField("text", "engine bytes")),
        Entry("data", "S4ScrivoraData", "\"textColor\":[1,2,3],\"backgroundColor\":[65535,65535,65534],"
                                        "\"rect\":[0,0,792,612],\"value16\":5,\"value32\":6"),
        Entry("note", "S4ScriptNoteEmbeddedRef", HexField("text", "note doc") +
                                                     ",\"flag\":513,\"definitionID\":258,\"rect\":[1,2,12,15]"),
        Entry("field", "S4HeaderEmbeddedRef", "\"kind\":1," + HexField("text", "Page #")),
    });
    // One run of the packer serves all the entries. They are looked up with at(), which throws for
    // a missing name, so a misspelt one fails instead of being compared with an empty string.
    const std::map<std::string, std::string> packed = legacytest::Pack(spec);

    S4FontPackObject courier;
    courier.fontName = "Courier";
    courier.size = 12;
    courier.style = 5;
    courier.color = SVColor(65535, 0, 4660);
    courier.alignment = 1;

    S4NameObject name;
    name.SetName("JOHN");
    EXPECT_EQ(name.PackToBytes(), packed.at("name"));
    // Reads the bytes of the tests' packer, not the program's own, so a mistake made alike in
    // packing and unpacking cannot cancel itself out.
    EXPECT_EQ(Unpacked<S4NameObject>(packed.at("name")).GetName(), "JOHN");

    S4Element element;
    element.font = courier;
    element.SetName("Slug line");
    element.nextElement = "Action";
    element.styleID = 3;
    element.paragraphStyleID = 4;
    element.leftIndent = 108;
    element.rightIndent = -72;
    element.spaceBefore = 12;
    // 0x4602 is 17922, the decimal number in the spec, as JSON has no hexadecimal numbers.
    element.shortcutKey = 0x4602;
    element.newPage = 1;
    element.spacing = 2;
    element.paginateAs = 2;
    EXPECT_EQ(element.PackToBytes(), packed.at("element"));
    const auto readElement = Unpacked<S4Element>(packed.at("element"));
    EXPECT_EQ(readElement.font.fontName, "Courier");
    EXPECT_EQ(readElement.font.color, SVColor(65535, 0, 4660));
    EXPECT_EQ(readElement.GetName(), "Slug line");
    EXPECT_EQ(readElement.rightIndent, -72);
    EXPECT_EQ(readElement.shortcutKey, 0x4602);
    EXPECT_EQ(readElement.paginateAs, 2);

    S4ParDataObject data;
    data.first = 10;
    data.last = 20;
    data.number = "12A";
    data.label = "L";
    data.bookmark = "B";
    data.value = -3;
    EXPECT_EQ(data.PackToBytes(), packed.at("pardata"));
    // The value comes after three strings of different lengths, so it reads back as -3 only if
    // each of them was consumed exactly.
    EXPECT_EQ(Unpacked<S4ParDataObject>(packed.at("pardata")).value, -3);

    S4MacroName macro;
    macro.SetName("M");
    // Empty strings keep their places among the seven: the spec's 41, 44 and 46 are A, D and F at
    // indexes 0, 3 and 5.
    macro.strings = {"A", "", "", "D", "", "F", ""};
    macro.value = 7;
    EXPECT_EQ(macro.PackToBytes(), packed.at("macro"));

    S4NoteMarker marker;
    marker.SetName("Idea");
    marker.marker = 321;
    marker.id = 70000;
    marker.extra = 2;
    EXPECT_EQ(marker.PackToBytes(), packed.at("marker"));
    // 70000 does not fit in 16 bits; an id cut to them would read back as 4464.
    EXPECT_EQ(Unpacked<S4NoteMarker>(packed.at("marker")).id, 70000);

    S4RevisionObject revision;
    revision.SetName("Blue");
    revision.color = SVColor(0, 0, 65535);
    revision.unused = 9;
    revision.id = 3;
    revision.style = 4;
    EXPECT_EQ(revision.PackToBytes(), packed.at("revision"));

    S4TitlePageObject title;
    title.font = courier;
    title.text = "BIG FISH";
    title.rect = SVGenericRect<int>(20, 10, 40, 20);
    EXPECT_EQ(title.PackToBytes(), packed.at("title"));
    EXPECT_EQ(Unpacked<S4TitlePageObject>(packed.at("title")).rect, SVGenericRect<int>(20, 10, 40, 20));

    S4PageLayout layout;
    layout.font = courier;
    layout.values = {1, 1, 2, 1, 0, 40, 500, 72, 60, 3, 0, 1, 30, 24};
    EXPECT_EQ(layout.PackToBytes(), packed.at("layout"));

    S4MoreContinued more;
    more.font = courier;
    more.flags = {1, 0, 1, 0};
    more.texts = {"(MORE)", "(CONT'D)", "", ""};
    more.continuedNumber = 1;
    EXPECT_EQ(more.PackToBytes(), packed.at("more"));

    S4LockedDataObject locked;
    locked.position = 400;
    locked.levelIndex = 2;
    locked.lockLevel = 1;
    EXPECT_EQ(locked.PackToBytes(), packed.at("locked"));

    S4DeletionDataObject deletion;
    deletion.position = 99;
    deletion.revisionID = 4;
    EXPECT_EQ(deletion.PackToBytes(), packed.at("deletion"));

    S4DualDialogObject dual;
    dual.position = 77;
    EXPECT_EQ(dual.PackToBytes(), packed.at("dual"));

    S4HeaderText header;
    header.text = "engine bytes";
    EXPECT_EQ(header.PackToBytes(), packed.at("header"));

    S4ScrivoraData colours;
    colours.textColor = SVColor(1, 2, 3);
    colours.backgroundColor = SVColor(65535, 65535, 65534);
    colours.rect = SVGenericRect<int>(0, 0, 612, 792);
    colours.value16 = 5;
    colours.value32 = 6;
    EXPECT_EQ(colours.PackToBytes(), packed.at("data"));

    S4ScriptNoteEmbeddedRef note;
    note.text = "note doc";
    note.flag = 513;
    note.definitionID = 258;
    // From [1,2,12,15]: left 2, top 1, width 15 - 2 = 13, height 12 - 1 = 11.
    note.rect = SVGenericRect<int>(2, 1, 13, 11);
    EXPECT_EQ(note.PackToBytes(), packed.at("note"));
    const auto readNote = Unpacked<S4ScriptNoteEmbeddedRef>(packed.at("note"));
    EXPECT_EQ(readNote.text, "note doc");
    EXPECT_EQ(readNote.definitionID, 258);

    S4HeaderEmbeddedRef field;
    field.kind = 1;
    field.text = "Page #";
    EXPECT_EQ(field.PackToBytes(), packed.at("field"));
    EXPECT_EQ(Unpacked<S4HeaderEmbeddedRef>(packed.at("field")).text, "Page #");
}

// The format's own edge cases, read from the tests' packer.
TEST_F(S4PackObjectTest, ShortAndOddObjectsReadAsTheFormatSays)
{
    // The entries leave fields out, overfill one or state a count that does not match their
    // elements. Only reading is tested here, so there is no matching set of objects to keep in
    // step.
    const std::string spec = legacytest::Spec({
        Entry("twoStrings", "S4ParDataObject",
              "\"first\":1,\"last\":2," + HexField("number", std::string(40, '7')) + "," + HexField("label", "x") +
                  ",\"value\":9"),
        Entry("margins00", "S4PageLayout", "\"values\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0]"),
        Entry("margins018", "S4PageLayout", "\"values\":[0,0,0,0,0,0,0,0,0,0,0,0,0,18]"),
        Entry("prefsShort", "S4DocumentPref", "\"values\":[1,2,3,4,5,6,7,8,9,10,11]"),
        Entry("prefsLong", "S4DocumentPref",
              "\"values\":[1,2,3,4,5,6,7,8,9,10,11],\"navigator\":{\"values\":[1,2,3,4]},\"last\":12"),
        Entry("emptyNote", "S4ScriptNoteEmbeddedRef", "\"flag\":1,\"definitionID\":2"),
        Entry("macroShort", "S4MacroName", HexField("name", "M") + ",\"strings\":[\"41\",\"42\"]"),
        legacytest::ArrayEntry("zero", {Element("S4NameObject", HexField("name", "A"))}, 0),
        legacytest::ArrayEntry("negative", {Element("S4NameObject", HexField("name", "A"))}, -2),
        legacytest::ArrayEntry("tooMany", {Element("S4NameObject", HexField("name", "A"))}, 32000),
    });
    const std::map<std::string, std::string> packed = legacytest::Pack(spec);

    const auto pardata = Unpacked<S4ParDataObject>(packed.at("twoStrings"));
    // Forty characters are cut to 32, and the cut must not shift what follows: label and value
    // still read as given. The bookmark, absent from the entry, reads as empty.
    EXPECT_EQ(pardata.number, std::string(32, '7'));
    EXPECT_EQ(pardata.label, "x");
    EXPECT_EQ(pardata.bookmark, "");
    EXPECT_EQ(pardata.value, 9);

    const auto zeros = Unpacked<S4PageLayout>(packed.at("margins00"));
    // Two zero margins read as 36 each. In the next entry the header margin is also 0, but beside
    // a footer margin of 18 it is kept, so the replacement depends on both values and not on each
    // alone.
    EXPECT_EQ(zeros.values[S4PageLayout::kHeaderMargin], 36);
    EXPECT_EQ(zeros.values[S4PageLayout::kFooterMargin], 36);
    const auto kept = Unpacked<S4PageLayout>(packed.at("margins018"));
    EXPECT_EQ(kept.values[S4PageLayout::kHeaderMargin], 0);
    EXPECT_EQ(kept.values[S4PageLayout::kFooterMargin], 18);

    // A record that stops after its eleven values is valid: last reads as 0 and the values are
    // intact, index 10 being the eleventh. The long form adds the navigator before last, and both
    // must be found.
    EXPECT_EQ(Unpacked<S4DocumentPref>(packed.at("prefsShort")).last, 0);
    EXPECT_EQ(Unpacked<S4DocumentPref>(packed.at("prefsShort")).values[10], 11);
    EXPECT_EQ(Unpacked<S4DocumentPref>(packed.at("prefsLong")).last, 12);
    EXPECT_EQ(Unpacked<S4DocumentPref>(packed.at("prefsLong")).navigator.values[3], 4);

    const auto note = Unpacked<S4ScriptNoteEmbeddedRef>(packed.at("emptyNote"));
    EXPECT_EQ(note.text, "");
    EXPECT_EQ(note.definitionID, 2);

    const auto macro = Unpacked<S4MacroName>(packed.at("macroShort"));
    EXPECT_EQ(macro.strings[0], "A");
    EXPECT_EQ(macro.strings[1], "B");
    // Two strings were given, so the remaining places read as empty and the missing value as 0.
    EXPECT_EQ(macro.strings[6], "");
    EXPECT_EQ(macro.value, 0);

    for (const char* name : {"zero", "negative"}) {
        // A new array for each pass, so the second cannot inherit a result from the first. One
        // element does follow the count in both records, yet 0 and -2 must yield no objects.
        S4PackObjectArray array;
        array.UnpackArrayFromBytes(packed.at(name), S4NameObject());
        EXPECT_TRUE(array.IsEmpty()) << name;
    }
    // A count above the blocks that follow makes only the elements there are.
    S4PackObjectArray array;
    array.UnpackArrayFromBytes(packed.at("tooMany"), S4NameObject());
    EXPECT_EQ(array.GetCount(), 1);
}

// Data no file of the format holds is refused or held to its buffer, never read beyond.
TEST_F(S4PackObjectTest, HostileFieldsAreRefusedOrClamped)
{
    // A number of nine digits ends the object.
    EXPECT_THROW(Unpacked<S4DualDialogObject>(FromHex("02") + "123456789" + FromHex("03")), S4FormatError);
    // Eight digits, one fewer than the number refused above, are still read. FFFFFFFF taken as 32
    // bits is -1, and the minus sign in front turns it into 1.
    EXPECT_EQ(Unpacked<S4DualDialogObject>(FromHex("02") + "-FFFFFFFF" + FromHex("03")).position, 1);
    // A count byte above its block gives what the block holds.
    EXPECT_EQ(Unpacked<S4NameObject>(FromHex("00342C") + std::string("\xFF" "ABC", 4) + FromHex("03")).GetName(),
              "ABC");
    // A string longer than its buffer is cut to it.
    S4HeaderEmbeddedRef field;
    // Of the 200 characters 37 must come back, whole and in order, after packing and reading.
    field.kind = 1;
    field.text = std::string(200, 'x');
    EXPECT_EQ(Unpacked<S4HeaderEmbeddedRef>(field.PackToBytes()).text, std::string(37, 'x'));
    // A note text whose stated length is not its block's.
    const std::string lying = PackedBy([](S4PackState& s) {
        // The length is stated as 0x7FFFFFFF while the block after it holds four bytes. The
        // mismatch has to end in S4FormatError, not in a text of either length.
        s.WriteN16(1);
        s.WriteN32(0x7FFFFFFF);
        s.WriteBlock("tiny");
    });
    EXPECT_THROW(Unpacked<S4ScriptNoteEmbeddedRef>(lying), S4FormatError);
    // Objects nested past the limit.
    std::string nested = S4FontPackObject().PackToBytes();
    // Each pass wraps the bytes so far in one more block. Twelve passes and the final PackedBy
    // below make thirteen levels around the font object. Capturing nested by reference works
    // because PackedBy has returned its result before the assignment replaces the string.
    for (int i = 0; i < 12; ++i)
        nested = PackedBy([&](S4PackState& s) { s.WriteBlock(nested); });
    S4Element deep;
    EXPECT_THROW(deep.UnpackFromBytes(PackedBy([&](S4PackState& s) { s.WriteBlock(nested); }), 8), S4FormatError);
}
