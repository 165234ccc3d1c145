/*
 * Builds a whole older-format script file in memory and reads such bytes back. MakeFixture makes a
 * script from FixtureRows, embeds two notes, packs the keys from textual specs and joins text and
 * keys with LegacyFile. The order matters: positions stored in the keys are worked out only after
 * the notes are in, because each note takes up places in the text. ReadLegacy turns the bytes into
 * a document, and DumpScript flattens a script's text into one string that can be compared.
 */
#include "model/legacy/LegacyFixture.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/LegacyTestPacker.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace legacytest {

namespace {

// A text of one paragraph in the script font, as the older program wrote its texts.
void SetScriptText(SVGalleyText& text, const std::string& content)
{
    // The text is set first because the font's range is measured from its new size.
    text.SetText(content, SVRangeSpec(0), false, false);
    SVFontDesc courier;
    courier.SetName(SVFontSpec::kScriptFontName);
    courier.SetSize(12);
    text.SetFontDesc(courier, SVRangeSpec(0, text.GetTextSize()), false);
}

// A piece of a spec object without outer braces or a trailing comma; callers add the comma before
// their next field.
std::string Font() { return "\"font\":{" + HexField("fontName", "Courier Scrivora") + ",\"size\":12}"; }

// The legacy name of a built-in element.
std::string LegacyName(const std::string& name)
{
    // The reverse of the name conversion done on reading, so a fixture that is read back exercises
    // both older names.
    if (name == "Scene Heading")
        return "Slug line";
    if (name == "Parenthetical")
        return "Paren";
    return name;
}

// The index of the element another paginates as (0, "none", for itself or one not in the list).
int PaginateIndex(const SVElementList& elements, const SVElement& element)
{
    // A missing target and a negative index both come out as 0, so the spec never carries a
    // negative number.
    const SVElement* target = elements.FindElement(element.GetPaginateAs());
    const int index = target ? elements.IndexOf(*target) : 0;
    return index < 0 ? 0 : index;
}

std::string ElementsKey(const SVElementList& elements)
{
    std::vector<std::string> entries;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement& element = *elements.GetElement(i);
        const SVParagraphSpec& paragraph = *element.GetParagraphSpec();
        // A return key that names no element in the list is written as an empty string.
        const SVElement* next = elements.FindElement(element.GetReturnKey());
        // The shortcut is written as a character code in decimal: the first element gets '1' as
        // 49, the ninth '9' as 57 and the tenth 'A' as 65. The paginateAs index counts in this
        // same list order, so the entries must not be reordered.
        entries.push_back(Element(
            "S4Element",
            Font() + "," + HexField("name", LegacyName(element.GetName())) + "," +
                HexField("next", next ? LegacyName(next->GetName()) : std::string()) +
                ",\"styleID\":" + std::to_string(paragraph.GetStyleSheetID().GetStyleID()) +
                ",\"paragraphStyleID\":" + std::to_string(paragraph.GetStyleSheetID().GetParagraphStyleID()) +
                ",\"leftIndent\":" + std::to_string(paragraph.GetLeftIndent()) +
                ",\"rightIndent\":" + std::to_string(paragraph.GetRightIndent()) +
                ",\"spaceBefore\":" + std::to_string(paragraph.GetSpaceBefore()) +
                ",\"shortcutKey\":" + std::to_string(i < 9 ? '1' + i : 'A' + i - 9) +
                ",\"paginateAs\":" + std::to_string(PaginateIndex(elements, element))));
    }
    return ArrayEntry("k1798", entries);
}

} // namespace

// Other code here refers to these rows by index: the notes go into rows 1 and 20, the dual
// dialogues start at 8 and 21, and the second locked page starts at row 13, the second heading.
// Adding or removing a row means adjusting those numbers.
const std::vector<ScriptRow>& FixtureRows()
{
    static const std::vector<ScriptRow> rows{
        {"SH", "INT. LIGHTHOUSE - NIGHT"},
        {"A", "Rain hammers the glass. A lamp turns."},
        {"C", "MARA"},
        {"P", "(shouting)"},
        {"D", "Is anybody up there?"},
        {"C", "JOSE"},
        {"D", "Only the birds."},
        {"A", "She climbs the stairs, counting them under her breath."},
        {"C", "MARA"},
        {"D", "Two hundred and twelve."},
        {"C", "JOSE"},
        {"D", "Two hundred and eleven."},
        {"T", "CUT TO:"},
        {"SH", "EXT. HARBOUR - DAWN"},
        {"A", "Boats knock together. Gulls argue over a net."},
        {"C", "PILOT"},
        {"D", "The light went out at four."},
        {"C", "MARA"},
        {"P", "(quietly)"},
        {"D", "It did not go out. Somebody put it out."},
        {"A", "The pilot looks at the tower for a long moment."},
        {"C", "PILOT"},
        {"D", "Then who keeps it now?"},
        {"C", "JOSE"},
        {"D", "Nobody. That is the trouble."},
        {"A", "The sun comes up behind the tower."},
        {"T", "FADE OUT."},
    };
    return rows;
}

const std::vector<int>& FixtureDualDialogueRows()
{
    // Each index must begin four rows in the order character, dialogue, character, dialogue, and
    // the indexes must ascend, because MakeFixture adds up the shortening from one to the next.
    static const std::vector<int> rows{8, 21};
    return rows;
}

Fixture MakeFixture()
{
    ScriptBuilder script(FixtureRows());
    SVSPText& text = script.Text();
    Fixture fixture;

    // A note's text is stored as an engine file of its own, so each body is first made as a
    // separate text and then written with EngineFile.
    SVGalleyText outerBody;
    SetScriptText(outerBody, "Check the stairs count.");
    SVGalleyText lateBody;
    SetScriptText(lateBody, "Who is the pilot?");
    const std::map<std::string, std::string> notes =
        Pack(Spec({Entry("early", "S4ScriptNoteEmbeddedRef",
                         HexField("text", EngineFile(outerBody)) + ",\"flag\":1,\"definitionID\":1,\"rect\":[0,0,11,13]"),
                   Entry("late", "S4ScriptNoteEmbeddedRef",
                         HexField("text", EngineFile(lateBody)) + ",\"definitionID\":7")}));
    // The later note first, so that the earlier one's offset holds.
    InsertLegacyObject(text, script.ParagraphStart(20) + 4, notes.at("late"));
    // Five characters into the row puts the note between "Rain " and "hammers"; the later one
    // stands before "pilot" in row 20.
    InsertLegacyObject(text, script.ParagraphStart(1) + 5, notes.at("early"));
    // Each dual dialogue's place in the text as it stands once those before it are made again:
    // the four paragraphs of one become a paragraph of its object alone.
    int collapsed = 0;
    // A remade dual dialogue is 3 characters long: two for its object and one for the return. Rows
    // 8 to 11 take 5 + 24 + 5 + 24 = 58 with their returns, so the first one shortens the text by
    // 55 and the second position is the start of row 21 less 55.
    for (const int row : FixtureDualDialogueRows()) {
        fixture.dualPositions.push_back(script.ParagraphStart(row) - collapsed);
        collapsed += script.ParagraphStart(row + 4) - script.ParagraphStart(row) - 3;
    }

    // A header text with a page-number field and a field of another kind.
    SVGalleyText header;
    SetScriptText(header, "Draft - ");
    const std::map<std::string, std::string> fields = Pack(
        Spec({Entry("page", "S4HeaderEmbeddedRef", "\"kind\":1," + HexField("text", "Page #"))}));
    // "Draft - " is 8 characters, so this field goes at the end, and before the one at 0, which
    // would shift it. Both use the same bytes and differ only in the kind, 1 and 6.
    InsertLegacyObject(header, 8, fields.at("page"), 1);
    InsertLegacyObject(header, 0, fields.at("page"), 6);

    // The heading has 23 characters, so row 1 starts at 24 and the scene's last position is 23,
    // the heading's return. The notes do not move it, as both come later.
    const int sceneEnd = script.ParagraphStart(1) - 1;
    // Several entries exercise a rule of the conversion: the 0x83 in a character name is E acute
    // in Mac OS Roman and not valid UTF-8 there, the macro uses the older element names, and the
    // title page has a fourth entry in front of the three that count. The locked page takes the
    // start of row 13 as it stands, while the dual dialogue positions carry the correction made
    // above.
    const std::vector<std::string> spec{
        ArrayEntry("k1797", {Element("S4ParDataObject", "\"first\":0,\"last\":" + std::to_string(sceneEnd) + "," +
                                                            HexField("number", "12A") + "," + HexField("label", "") +
                                                            ",\"value\":0")}),
        ElementsKey(script.Script().GetElementList()),
        ArrayEntry("k1799", {Element("S4NameObject", HexField("name", "MARA")),
                             Element("S4NameObject", HexField("name", "JOS\x83")),
                             Element("S4NameObject", HexField("name", "PILOT"))}),
        ArrayEntry("k1800", {Element("S4MacroName", HexField("name", "Lamp") + ",\"strings\":[\"" + Hex("THE LAMP") +
                                                        "\",\"" + Hex("Paren") + "\",\"" + Hex("Slug line") +
                                                        "\",\"\",\"" + Hex("0011") + "\",\"\",\"\"],\"value\":2")}),
        ArrayEntry("k1801", {Element("S4NoteMarker", HexField("name", "Idea") + ",\"marker\":73,\"id\":1"),
                             Element("S4NoteMarker", HexField("name", "Query") + ",\"marker\":81,\"id\":2")}),
        ArrayEntry("k1802", {Element("S4RevisionObject", HexField("name", "Blue") + ",\"color\":[0,0,65535],\"id\":1"),
                             Element("S4RevisionObject", HexField("name", "Pink") + ",\"color\":[65535,0,65535],\"id\":2")}),
        ArrayEntry("k1803", {Element("S4TitlePageObject", Font() + "," + HexField("text", "unused")),
                             Element("S4TitlePageObject", Font() + "," + HexField("text", "Harbour Lane 4")),
                             Element("S4TitlePageObject", Font() + "," + HexField("text", "by\rAda Quill")),
                             Element("S4TitlePageObject", Font() + "," + HexField("text", "THE KEEPER"))}),
        Entry("k1804", "S4PageLayout", Font() + ",\"values\":[0,1,3,1,1,36,540,60,54,5,0,1,0,0]"),
        Entry("k1805", "S4MoreContinued", Font() + ",\"flags\":[1,1,0,1],\"texts\":[\"" + Hex("(MORE)") + "\",\"" +
                                              Hex("(CONT)") + "\",\"" + Hex("(ON)") + "\",\"" + Hex("ON:") +
                                              "\"],\"continuedNumber\":1"),
        Entry("k1806", "S4DocumentPref", "\"values\":[0,0,1,0,0,0,0,0,1,0,1]"),
        ArrayEntry("k1807", {Element("S4LockedDataObject", "\"position\":0"),
                             Element("S4LockedDataObject", "\"position\":" + std::to_string(script.ParagraphStart(13)))}),
        Entry("k1808", "S4HeaderText", HexField("text", EngineFile(header))),
        Entry("k1809", "S4ScrivoraData", "\"textColor\":[0,0,0],\"backgroundColor\":[65535,65535,60000]"),
        ArrayEntry("k1811", {Element("S4NameObject", HexField("name", "UNUSED"))}),
        ArrayEntry("k1812", {Element("S4NameObject", HexField("name", "CUT TO:")),
                             Element("S4NameObject", HexField("name", "FADE OUT."))}),
        ArrayEntry("k1813", {Element("S4DeletionDataObject", "\"position\":30,\"revisionID\":1")}),
        ArrayEntry("k10000", {Element("S4DualDialogObject", "\"position\":" + std::to_string(fixture.dualPositions[0])),
                              Element("S4DualDialogObject", "\"position\":" + std::to_string(fixture.dualPositions[1]))}),
    };
    // Entry names must be one letter and then the key number, so k10000 is stored under 10000.
    for (const auto& [name, data] : Pack(Spec(spec)))
        fixture.keys[std::stoi(name.substr(1))] = data;
    // These three bytes bypass the packer. The literal is split because "\x011" would be read as
    // one hex escape that swallows the digit 1.
    fixture.keys[1810] = std::string("\x01" "1\x03", 3);
    // Comes last, once the text holds its notes and the map all its keys. The dual dialogues are
    // still four plain paragraphs each in this text; only key 10000 marks them.
    fixture.bytes = LegacyFile(text, fixture.keys);
    return fixture;
}

std::string DumpScript(const SVSPText& text)
{
    std::string out;
    int start = 0;
    const int size = text.GetTextSize();
    while (true) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(start));
        if (start > 0)
            out += " / ";
        out += ScriptBuilder::Abbreviation(element ? element->GetName() : std::string()) + "|";
        out += text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        int offset = paragraph.start;
        while (offset < paragraph.end) {
            // The search moves offset to the object it finds, which may lie in a later paragraph;
            // the test below leaves that one for its own paragraph's turn.
            const SVEmbeddedRef object = text.FindEmbeddedRef(offset, kEmbeddedDualDialogue);
            if (!object.IsValid() || offset >= paragraph.end)
                break;
            out += "{";
            // A bar follows every column, so two columns come out as {left|right|}. The cast is
            // there because the visit needs a text that is not const; the callback only reads.
            const_cast<SVSPText&>(text).VisitEmbeddedColumns(object.GetRecord(), offset, [&](SVGalleyText& column) {
                out += column.GetText(SVRangeSpec(0, column.GetTextSize()), 0, 0, 0, 0) + "|";
                return kVisitorContinue;
            });
            out += "}";
            // Steps over the object's two positions; otherwise the same object would be found
            // again without end.
            offset += 2;
        }
        const SVGenericRange<int> whole = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        // The first test stops a paragraph that makes no progress, as in an empty text, which
        // gives a single entry. The second stops at the end of the text.
        if (whole.end <= start || whole.end >= size)
            break;
        start = whole.end;
    }
    return out;
}

std::unique_ptr<SVSPDocument> ReadLegacy(const std::string& bytes)
{
    // As the program opens such a file: the text objects' program data read as the older
    // program wrote it.
    const SVGalleyUtils::ReadModeScope olderData(true);
    auto document = std::make_unique<SVSPDocument>();
    SVMemObject block;
    {
        // The inner block ends the output stream before the input stream opens the same memory.
        SVOStream out(block);
        out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    SVIStream in(block);
    // Has to be set before the read, which works from this stream. The read mode chosen at the top
    // also stays in force until the function returns.
    in.SetVersion(9);
    document->Read(in);
    return document;
}

} // namespace legacytest
