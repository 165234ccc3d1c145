#include "model/exchange/import/SVFileConverterImportObject.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace exporttest;

// Imports the bytes into the script; answers whether the import read them all.
bool ImportInto(ScriptBuilder& script, const std::string& data) {
    SVByteViewStreamIMP bytes(data.data(), static_cast<int>(data.size()));
    SVIStream input(&bytes);
    SVFileConverterImportObject import(&script.Text(), &input, "Pilot");
    EXPECT_EQ(SVImportObject::Run(import, false), 0);
    return import.ConsumedAll();
}

std::string Exported(const std::vector<ScriptRow>& rows) {
    const auto platform = MakeDocument(rows);
    const std::optional<std::string> bytes =
        sv::exchange::ExportToMemory(sv::exporttypes::kFileConverter, Document(*platform), "Pilot");
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Header() { return "fcf " + BigEndian(1) + BigEndian(0) + BigEndian(0) + BigEndian(0); }

std::string Record(std::uint32_t code, const std::string& text) {
    return "FTXT" + BigEndian(static_cast<std::uint32_t>(text.size()) + 4) + BigEndian(code) + text;
}

class SVFileConverterImportObjectTest : public ::testing::Test {
protected:
    SVFileConverterImportObjectTest() { sv::exchange::InstallExports(); }

    Environment environment;
};

// A script exported to the format and imported again keeps its paragraphs and the elements the
// format has codes for; a New Act, a Shot and a General paragraph come back as General. Quotes are
// straightened on the way.
TEST_F(SVFileConverterImportObjectTest, AnExportedScriptComesBackWithItsElements) {
    const std::vector<ScriptRow> rows = {{"SH", "INT. HOUSE - DAY"}, {"A", "Anna\u2019s caf\u00e9 \U0001F600."},
                                         {"C", "ANNA"},              {"P", "(softly)"},
                                         {"D", "Hello."},            {"T", "CUT TO:"},
                                         {"CL", "ANNA, BOB"},        {"NA", "ACT ONE"},
                                         {"S", "CLOSE ON ANNA"},     {"G", "Notes."}};
    const std::string bytes = Exported(rows);
    ASSERT_EQ(bytes.substr(0, 20), Header());
    EXPECT_EQ(bytes.substr(20, 12 + 17), Record(1, "INT. HOUSE - DAY\r"));
    ScriptBuilder script;
    ASSERT_TRUE(ImportInto(script, bytes));
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / A|Anna's caf\u00e9 \U0001F600. / C|ANNA / P|(softly) / D|Hello. / "
                             "T|CUT TO: / CL|ANNA, BOB / G|ACT ONE / G|CLOSE ON ANNA / G|Notes.");
}

// An empty script is the header and one record for its empty paragraph; an empty file gives an
// empty script.
TEST_F(SVFileConverterImportObjectTest, EmptyScriptsAndEmptyFiles) {
    EXPECT_EQ(Exported({{"A", ""}}), Header() + Record(2, ""));
    ScriptBuilder script;
    ASSERT_TRUE(ImportInto(script, ""));
    EXPECT_EQ(script.Text().GetTextSize(), 0);
}

// Without the header the file is text: the element of each line comes from its indent, lines end
// at CR, LF or CR LF, blank lines are left out, the last line needs no line end, and bytes that
// are not UTF-8 are code page 1252.
TEST_F(SVFileConverterImportObjectTest, TextWithoutTheHeaderTakesElementsFromItsIndents) {
    ScriptBuilder script;
    ASSERT_TRUE(ImportInto(script, "INT. HOUSE - DAY\n"
                                   "He walks in.\r\n"
                                   "\t\t\tANNA\r"
                                   "\t\t(softly)\n"
                                   "   \t \n"
                                   "\tHello, caf\xe9.\n"
                                   "          CUT TO:\r\n"
                                   "\t\t\t\tBOB\n"
                                   "last line"));
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / A|He walks in. / C|ANNA / P|(softly) / D|Hello, caf\u00e9. / "
                             "T|CUT TO: / C|\tBOB / A|last line");
}

// Records cut short raise "Corrupted file" and add nothing: a header cut short, a record
// header cut short, a payload below four bytes, a payload past the end. Unknown records are
// skipped by their length.
TEST_F(SVFileConverterImportObjectTest, RecordsCutShortAreCorrupted) {
    const std::vector<std::string> corrupted = {
        Header().substr(0, 10),
        Header() + Record(1, "INT. X\r") + "FTXT" + BigEndian(8),
        Header() + "FTXT" + BigEndian(2) + "ab",
        Header() + "FTXT" + BigEndian(0xFFFFFFF0u) + BigEndian(1) + "INT. X",
        Header() + Record(2, "Action\r") + Record(2, "cut").substr(0, 14),
    };
    for (const std::string& data : corrupted) {
        SCOPED_TRACE(data.size());
        ScriptBuilder script;
        EXPECT_THROW(ImportInto(script, data), SVException);
        EXPECT_EQ(script.Text().GetTextSize(), 0);
    }
    ScriptBuilder script;
    ASSERT_TRUE(ImportInto(script, Header() + "PICT" + BigEndian(3) + "xyz" + Record(2, "Kept.")));
    EXPECT_EQ(script.Dump(), "A|Kept.");
}

// Every prefix of an exported file and a thousand random mutations of it either import or raise
// "Corrupted file"; none crashes or hangs.
TEST_F(SVFileConverterImportObjectTest, DamagedFilesImportOrAreCorrupted) {
    const std::string bytes = Exported({{"SH", "INT. HOUSE"}, {"A", "caf\u00e9 \U0001F600"}, {"C", "ANNA"}, {"D", "Hi."}});
    // Into a script now and then, else read without a text to fill.
    int attempts = 0;
    const auto attempt = [&attempts](const std::string& data) {
        std::unique_ptr<ScriptBuilder> script = attempts++ % 25 == 0 ? std::make_unique<ScriptBuilder>() : nullptr;
        SVByteViewStreamIMP bytes(data.data(), static_cast<int>(data.size()));
        SVIStream input(&bytes);
        SVFileConverterImportObject import(script ? &script->Text() : nullptr, &input, "Pilot");
        try {
            SVImportObject::Run(import, false);
        } catch (const SVException&) {
        }
    };
    for (std::size_t length = 0; length <= bytes.size(); ++length)
        attempt(bytes.substr(0, length));
    std::mt19937 random(114);
    for (int i = 0; i < 1000; ++i) {
        std::string mutated = bytes;
        for (int e = 0, edits = 1 + static_cast<int>(random() % 6); e < edits; ++e) {
            const std::size_t at = random() % mutated.size();
            if (random() % 2 == 0)
                mutated[at] = static_cast<char>(random() % 256);
            else
                mutated.erase(at, 1 + random() % 8);
            if (mutated.empty())
                mutated = "f";
        }
        SCOPED_TRACE(i);
        attempt(mutated);
    }
}

} // namespace
