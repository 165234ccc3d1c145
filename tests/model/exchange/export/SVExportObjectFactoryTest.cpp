/*
 * Checks which export is made for a type identifier, which formats a document offers, and that
 * exports to a file and to memory agree and leave the document as it was. The fixture installs the
 * exports before a test and replaces the shared makers and factory afterwards, since tests change
 * both. StoppingFactory puts in an export that stops partway, to show what happens to the file
 * already at the target path.
 */
#include "model/exchange/export/SVExportObjectFactory.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVSaveAsFormatMakers.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVCoreExportObject.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportFormat.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/exchange/export/SVHTMLTextExportObject.h"
#include "model/exchange/export/SVLayoutTextExportObject.h"
#include "model/exchange/export/SVRTFExportObject.h"
#include "model/exchange/export/SVSchedExportObject.h"
#include "model/exchange/export/SVTabDelimitedExportObject.h"
#include "model/exchange/export/SVTextExportObject.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace exporttest;

// The makers and the export factory are shared by the whole process, so whatever a test clears,
// replaces or resets is undone in the destructor and does not reach the next test.
class SVExportObjectFactoryTest : public ::testing::Test {
protected:
    SVExportObjectFactoryTest() { sv::exchange::InstallExports(); }
    ~SVExportObjectFactoryTest() override {
        SVSaveAsFormatMakers::Reset();
        // Puts fresh makers in place after the reset, so the slots set by a test are gone. The
        // next fixture's constructor installs the exports again.
        SVSaveAsFormatMakers::GetInstance(std::make_unique<SVSaveAsFormatMakers>());
        SVCoreExportObjectFactory::GetInstance(SVCoreExportObjectFactory::CreateInstance());
    }

    // "extension description" of each format.
    static std::vector<std::string> Describe(const SVSaveAsFormatList& formats) {
        std::vector<std::string> described;
        for (const SVSaveAsFormat& format : formats)
            described.push_back(format.GetExtension() + " " + format.GetDescription());
        return described;
    }

    Environment environment;
};

// The factory compares the identifier exactly, row by row, and an unknown one gets plain text;
// the layout rows differ in their mode.
TEST_F(SVExportObjectFactoryTest, EachTypeIdentifierMakesTheExportOfItsRow) {
    const auto platform = MakeDocument({{"A", "Text."}});
    struct Row {
        std::string type;
        // A reference can be kept here because type_info objects last as long as the program.
        const std::type_info& made;
        bool pageHeaders;
    };
    // "PUBLIC.HTML" differs from a known type only in case and the last row is empty; both get the
    // plain text export like the two plain text types.
    const std::vector<Row> rows = {
        {"example.scrivora.layout.text", typeid(SVLayoutTextExportObject), false},
        {"example.scrivora.asbe.txt", typeid(SVLayoutTextExportObject), true},
        {"public.html", typeid(SVHTMLTextExportObject), false},
        {"public.rtf", typeid(SVRTFExportObject), false},
        {"example.scrivora.tabdelimited.txt", typeid(SVTabDelimitedExportObject), false},
        {"example.scrivora.scheduling.sex", typeid(SVSchedExportObject), false},
        {"public.plain-text", typeid(SVTextExportObject), false},
        {"public.utf8-plain-text", typeid(SVTextExportObject), false},
        {"PUBLIC.HTML", typeid(SVTextExportObject), false},
        {"", typeid(SVTextExportObject), false},
    };
    SVCoreExportObjectFactory& factory = *SVCoreExportObjectFactory::GetInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Declared before the export that writes to it, so it is destroyed after it. A new block
        // for each row keeps their output apart.
        SVMemObject block;
        const std::unique_ptr<SVCoreExportObject> made = factory.CreateExportObject(row.type, Document(*platform), "n", block);
        ASSERT_NE(made, nullptr);
        // Compares the exact dynamic type, so an export of a derived class would not pass for its
        // base.
        EXPECT_EQ(typeid(*made), row.made);
        // Only the two layout rows get in here. The plain layout has neither page headers nor
        // scene numbers, the other has both.
        if (const auto* layout = dynamic_cast<const SVLayoutTextExportObjectBase*>(made.get())) {
            EXPECT_EQ(layout->HasPageHeaders(), row.pageHeaders);
            EXPECT_EQ(layout->HasSceneNumbers(), row.type != "example.scrivora.layout.text");
        }
    }
}

// The script document offers its formats in the fixed order and, restricted, the PDF alone; the
// text document its shorter list.
TEST_F(SVExportObjectFactoryTest, TheDocumentsOfferTheirFormatsInOrder) {
    const auto platform = MakeDocument({{"A", "Text."}});
    SVSPDocument& script = Document(*platform);
    EXPECT_EQ(Describe(script.GetExportFormats()),
              (std::vector<std::string>{"svxt Scrivora Template", "rtf Rich Text Format (RTF)", "txt Text Only", "txt Text Only with Layout",
                                        "html HTML Document", "sex Scheduling Breakdown", "fcf File Converter Format",
                                        "txt Script-Based Editing Text", "pdf PDF Document", "txt Tab-Delimited Dialogue List"}));
    script.SetPDFOnlyExport(true);
    EXPECT_EQ(Describe(script.GetExportFormats()), (std::vector<std::string>{"pdf PDF Document"}));

    // Compared with the script's ten, this list lacks the scheduling, file converter, script-based
    // editing and tab-delimited formats.
    SVRTDocument text;
    EXPECT_EQ(Describe(text.GetExportFormats()),
              (std::vector<std::string>{"svxt Scrivora Template", "rtf Rich Text Format (RTF)", "txt Text Only", "txt Text Only with Layout",
                                        "html HTML Document", "pdf PDF Document"}));

    // A slot nobody fills is left out; a filled later slot takes its place by position.
    SVSaveAsFormatMakers::GetInstance()->Clear(SVSaveAsFormatMakers::Slot::kHTML);
    // Filling the slot last does not put its format last; the list goes by slot. The fixture's
    // destructor removes this maker again.
    SVSaveAsFormatMakers::GetInstance()->Set(SVSaveAsFormatMakers::Slot::kFileConverter, [](const SVDocument&) {
        return std::make_shared<SVExportFormat>("example.scrivora.fcf", "fcf", 231);
    });
    script.SetPDFOnlyExport(false);
    const std::vector<std::string> described = Describe(script.GetExportFormats());
    // Ten formats without HTML leave nine. HTML was at 4, so scheduling moves from 5 to 4 and the
    // file converter format from 6 to 5.
    ASSERT_EQ(described.size(), 9u);
    EXPECT_EQ(described[4], "sex Scheduling Breakdown");
    EXPECT_EQ(described[5], "fcf File Converter Format");
}

// Every format's file holds the bytes the memory road gives for its type, and every export
// leaves the dual dialogue embedded and the modified state as it was.
TEST_F(SVExportObjectFactoryTest, EveryFormatWritesWhatTheMemoryRoadGivesAndLeavesTheDocumentAsItWas) {
    const auto platform = MakeSample();
    SVSPDocument& document = Document(*platform);
    SVSPText& text = Text(*platform);
    // Taken once before the loop, so damage done by an early export would still show in the later
    // rounds.
    const std::string before = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    int index = 0;
    for (const SVSaveAsFormat& format : document.GetExportFormats()) {
        // Formats with another kind of implementation have no type to pass to the memory road and
        // are passed over.
        const auto* exported = dynamic_cast<const SVExportFormat*>(format.GetImp().get());
        if (!exported)
            continue;
        // Runs with both states, because an export that always cleared or always set the modified
        // flag would pass with one of them.
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(exported->GetType() + (modified ? " modified" : " saved"));
            document.SetModified(modified);
            // Several formats share the extension txt, so the running number gives each export a
            // file of its own. It also counts the exports for the check at the end.
            const std::string path = environment.folder.File("export" + std::to_string(index++) + "." + exported->GetExtension());
            format.Save(document, SVFileSpec(path), false);
            const std::optional<std::string> memory = sv::exchange::ExportToMemory(exported->GetType(), document, "x");
            ASSERT_TRUE(memory);
            EXPECT_FALSE(memory->empty());
            EXPECT_EQ(FileBytes(path), *memory);
            EXPECT_EQ(document.IsModified(), modified);
            EXPECT_EQ(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), before);
            // The text read back must match and no dual dialogue may be left expanded, so an
            // export that expands one has to fold it again before it returns.
            EXPECT_EQ(text.GetExpandedDualDialogues().size(), 0u);
            EXPECT_FALSE(text.IsDualDialogueExpansionOutstanding());
        }
    }
    // Eight formats in two states make 16. Without this check the test would also pass if the cast
    // had skipped all formats.
    EXPECT_EQ(index, 16);
}

// An export that fails halfway, and one the writer cancels, leave the old file byte for byte and
// no other file; an export over the document's own file is refused before anything is written.
class StoppingFactory : public SVExportObjectFactory {
public:
    enum class Stop { kThrow, kCancel };
    explicit StoppingFactory(Stop stop) : mStop(stop) {}

    // Ignores the type and stops any export to a file. Overriding one overload hides the others of
    // that name, so the using declaration brings them back.
    std::unique_ptr<SVCoreExportObject> CreateExportObject(const std::string&, SVDocument& document,
                                                           const std::string& name, SVFileStream& destination) override {
        return std::make_unique<Stopping>(document, name, destination, mStop);
    }
    using SVExportObjectFactory::CreateExportObject;

private:
    class Stopping : public SVTextExportObject {
    public:
        // The text stream belongs to the export, while the file stream is only borrowed and must
        // outlive it.
        Stopping(SVDocument& document, const std::string& name, SVFileStream& destination, Stop stop)
            : SVTextExportObject(&document, document.GetTextInterface(), std::make_unique<SVOTextStream>(destination), name),
              mStop(stop) {}
        // Steps up to position 20480 run as usual. The test's text has 40000 characters, so the
        // stop comes about halfway, with part of the output already written.
        bool DoStep(int& position) override {
            // The file stream's window of 10240 bytes has gone to the file before the stop.
            if (position > 2 * SVFileStream::kBufferSize) {
                if (mStop == Stop::kThrow)
                    throw SVFileException("The disk went away.");
                // Cancelling only sets the flag, and this step is still carried out below; the
                // throw above leaves at once.
                SetCancelled(true);
            }
            return SVTextExportObject::DoStep(position);
        }

    private:
        Stop mStop;
    };
    Stop mStop;
};

TEST_F(SVExportObjectFactoryTest, AFailedOrCancelledExportKeepsTheOldFile) {
    std::vector<ScriptRow> rows;
    std::string words;
    // 8000 words of four letters and a space make 40000 characters, well past the position at
    // which Stopping acts.
    for (int w = 0; w < 8000; ++w)
        words += std::string(4, static_cast<char>('a' + w % 26)) + ' ';
    rows.push_back({"A", words});
    const auto platform = MakeDocument(rows);
    SVSPDocument& document = Document(*platform);
    const std::string path = environment.folder.File("old.txt");
    const std::string old = "yesterday's export\r\n";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before an export starts.
    std::ofstream(path, std::ios::binary) << old;
    SVTextOnlyFormat format;
    for (const auto stop : {StoppingFactory::Stop::kThrow, StoppingFactory::Stop::kCancel}) {
        SVCoreExportObjectFactory::GetInstance(std::make_unique<StoppingFactory>(stop));
        // The cancelled export has to throw as well, so a caller cannot mistake it for a finished
        // one.
        EXPECT_THROW(format.Write(document, SVFileSpec(path), false), SVException);
        EXPECT_EQ(FileBytes(path), old);
        // Exactly one entry means that only old.txt is there and that no partly written file
        // stayed behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(environment.folder.GetPath()), {}), 1);
    }
    SVCoreExportObjectFactory::GetInstance(SVCoreExportObjectFactory::CreateInstance());
    // With the usual factory the same call succeeds and replaces the old file, so the failures
    // above came from the stops.
    format.Write(document, SVFileSpec(path), false);
    // One byte for each ASCII character; the single paragraph gets no line end.
    EXPECT_EQ(FileBytes(path).size(), 40000u);

    // From here on the export's target is the document's own file, which the same format could
    // write a moment ago.
    platform->fileSpec = SVFileSpec(path);
    const std::string written = FileBytes(path);
    EXPECT_THROW(format.Write(document, SVFileSpec(path), false), SVFileException);
    // The same file spelled with "/./" must be refused too, so comparing the two paths as plain
    // text would not be enough.
    EXPECT_THROW(format.Write(document, SVFileSpec(environment.folder.GetPath() + "/./old.txt"), false), SVFileException);
    EXPECT_EQ(FileBytes(path), written);
}

// Without a progress dialog the steps post no progress.
TEST_F(SVExportObjectFactoryTest, WithoutADialogTheStepsPostNoProgress) {
    class Counting : public SVObserver {
    public:
        void Notify(const SVNotification&) override { ++posts; }
        int posts = 0;
    } counting;
    // The observer lives on the stack, so it must be removed before the test returns. The loop
    // uses EXPECT, which does not leave the function on a failure.
    SVNotificationCenter::GetInstance().AddObserver(&counting, SVProgressMessages::kIncrementProgress);
    const auto platform = MakeSample();
    for (const std::string_view type : sv::exporttypes::kMadeTypes)
        EXPECT_TRUE(sv::exchange::ExportToMemory(std::string(type), Document(*platform), "n")) << type;
    SVNotificationCenter::GetInstance().RemoveObserver(&counting, std::string());
    EXPECT_EQ(counting.posts, 0);
}

// ExportToBuffer of an export without a memory block answers no bytes; the memory road answers
// an empty document's empty text, and nothing without a factory.
TEST_F(SVExportObjectFactoryTest, TheMemoryRoadAnswersTheBlocksBytesOnly) {
    const auto platform = MakeDocument({{"A", "Text."}});
    SVMemObject block;
    // Writes into the block through its text stream but is not given the block itself, so it has
    // no bytes to hand out.
    SVTextExportObject unblocked(&Document(*platform), Document(*platform).GetTextInterface(),
                                 std::make_unique<SVOTextStream>(block), "n");
    // Starts as a non-null pointer, so the check below shows that ExportToBuffer sets it to null
    // and does not just leave it alone.
    const unsigned char* data = reinterpret_cast<const unsigned char*>("x");
    EXPECT_EQ(unblocked.ExportToBuffer(data), 0u);
    EXPECT_EQ(data, nullptr);
    // The text was exported all the same and stands in the block. The string is built with the
    // block's size, so no terminating zero is needed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())), "Text.");

    SVRTDocument empty;
    // An empty text and no value are different answers: the first is an export that wrote nothing,
    // the second, below, means that no export was made.
    EXPECT_EQ(sv::exchange::ExportToMemory("public.plain-text", empty, "n"), std::string());
    // Leaves the process without a factory until the fixture's destructor sets a new one.
    SVCoreExportObjectFactory::Reset();
    EXPECT_EQ(sv::exchange::ExportToMemory("public.plain-text", empty, "n"), std::nullopt);
}

} // namespace
