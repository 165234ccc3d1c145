/*
 * Saves rich-text documents to files and strings and checks what is left afterwards: the bytes on
 * disk, the modified mark, and the platform document's name and file. The fixture lays out a
 * folder with an old document, a plain file and a subfolder, and marks the document modified, so
 * that a test can tell a completed save from a refused one. A successful save to the document's
 * own file clears the mark, while failures, copies and saves to a string leave it set.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLFormat.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLPageColors.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A rich-text XML document whose node writing can be made to fail.
class FailingTextXMLDocument : public SVTextXMLDocument {
public:
    using SVTextXMLDocument::SVTextXMLDocument;
    // Throws before the base class writes any node, which stands for a failure while the content
    // is being produced and not while it is being stored.
    void SaveAll() override {
        if (fail)
            throw std::runtime_error("a node writer failed");
        SVTextXMLDocument::SaveAll();
    }
    bool fail = false;
};

class SVXMLDocumentSaveTest : public GalleyEngineFixture {
protected:
    // The folder and the document are members, so both exist before this body runs. The plain file
    // and the subfolder serve as destinations that cannot be written.
    SVXMLDocumentSaveTest() {
        WriteDocumentBytes(folder.File("doc.svx"), kOldBytes);
        WriteDocumentBytes(folder.File("plain-file"), "not a folder");
        ::mkdir(folder.File("a-folder.svx").c_str(), 0755);
        rich.Document().SetModified(true);
    }

    // A bare root without content, so the bytes of a real save differ from it and a comparison
    // shows whether the file was replaced.
    static constexpr char kOldBytes[] = "<?xml version=\"1.0\"?>\n<Scrivora Version=\"6\" DocumentType=\"Text\"/>\n";
    SVTempFolder folder;
    PlatformRTDocument rich;
};

TEST_F(SVXMLDocumentSaveTest, ASavedFileHoldsTheCurrentRootAndTheDocumentIsNoLongerModified) {
    // Deliberately not black, so that finding black after the save shows that the save itself
    // reset the shared colours.
    SVXMLPageColors::Set(SVColor(1, 2, 3), SVColor(4, 5, 6));
    FailingTextXMLDocument xml(rich.Document());
    xml.SaveToFile(folder.File("doc.svx"));
    // Every save starts from black page colours.
    EXPECT_EQ(SVXMLPageColors::GetForeground(), SVColor(0, 0, 0));
    EXPECT_FALSE(rich.Document().IsModified());

    const auto read = SVXMLDocumentFactory::GetInstance()->CreateFromFile(folder.File("doc.svx"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetVersion(), 6);
    EXPECT_EQ(read->GetDocumentType(), "Text");
    EXPECT_FALSE(read->IsTemplate());
    // Only the complete file is left in the folder: no temporary beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.GetPath())) {
        (void)entry;
        ++entries;
    }
    // These are the constructor's doc.svx, plain-file and a-folder.svx. The save replaces doc.svx
    // in place, so a leftover temporary would make it 4.
    EXPECT_EQ(entries, 3);
    // Serialising the same object again gives exactly the bytes on disk, so nothing was added,
    // lost or converted on the way to the file.
    EXPECT_EQ(ReadDocumentBytes(folder.File("doc.svx")), xml.ToString());
}

TEST_F(SVXMLDocumentSaveTest, SaveToStringLeavesTheModifiedMarkAndWritesTheSaveAsTemplateFlag) {
    rich.Document().SetSavingAsTemplate(true);
    SVTextXMLDocument xml(rich.Document());
    const std::string text = xml.SaveToString();
    // Text handed to the caller has not reached the document's file, so its changes still count as
    // unsaved.
    EXPECT_TRUE(rich.Document().IsModified());
    const auto read = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsTemplate());
    // Searching backwards from position 0 can match only at the very start, so this reads as
    // "begins with the XML declaration".
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
}

// One way for a save to fail. The destination is a function because the temporary folder's path is
// known only once the test runs.
struct SaveFailureRow {
    const char* name;
    std::function<std::string(const SVTempFolder&)> destination;
    bool producerThrows;
};

TEST_F(SVXMLDocumentSaveTest, AFailedSaveLeavesTheOldFileAndTheModifiedMarkAndReachesTheCaller) {
    const std::vector<SaveFailureRow> rows = {
        {"parent is a file", [](const SVTempFolder& f) { return f.File("plain-file") + "/doc.svx"; }, false},
        {"destination is a folder", [](const SVTempFolder& f) { return f.File("a-folder.svx"); }, false},
        {"missing folder", [](const SVTempFolder& f) { return f.File("nowhere") + "/doc.svx"; }, false},
        {"producer throws", [](const SVTempFolder& f) { return f.File("doc.svx"); }, true},
    };
    // The rows share one folder and one document, so each failure must leave both as they were or
    // the following rows start from a wrong state.
    for (const SaveFailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string destination = row.destination(folder);
        // For the missing folder and the path below a plain file there is nothing at the
        // destination, and equal states afterwards mean that nothing was created there. In the
        // last row this is doc.svx itself.
        const DocumentFileState before = DocumentFileState::Of(destination);
        const DocumentFileState oldDocument = DocumentFileState::Of(folder.File("doc.svx"));
        const DocumentFileState plain = DocumentFileState::Of(folder.File("plain-file"));
        FailingTextXMLDocument xml(rich.Document());
        xml.fail = row.producerThrows;
        // The type of the exception is left open, because the first three rows fail at the
        // destination and the last one with the writer's own runtime_error.
        EXPECT_ANY_THROW(xml.SaveToFile(destination));
        EXPECT_TRUE(rich.Document().IsModified());
        EXPECT_EQ(DocumentFileState::Of(destination), before);
        EXPECT_EQ(DocumentFileState::Of(folder.File("doc.svx")), oldDocument);
        EXPECT_EQ(DocumentFileState::Of(folder.File("plain-file")), plain);
        EXPECT_EQ(ReadDocumentBytes(folder.File("doc.svx")), kOldBytes);
    }
}

TEST_F(SVXMLDocumentSaveTest, AnEmptySerialisationIsNeverWritten) {
    // ToString answers "" when the writer throws; a document whose tree writes nothing must not
    // reach the file. An SVXMLDocument whose ToString is empty stands in for both.
    class EmptyTextXMLDocument : public SVTextXMLDocument {
    public:
        using SVTextXMLDocument::SVTextXMLDocument;
        std::string ToString() override { return {}; }
    };
    EmptyTextXMLDocument xml(rich.Document());
    EXPECT_ANY_THROW(xml.SaveToFile(folder.File("doc.svx")));
    // The string path has to refuse as well, so that a caller never receives "" as if it were a
    // document.
    EXPECT_ANY_THROW(xml.SaveToString());
    EXPECT_EQ(ReadDocumentBytes(folder.File("doc.svx")), kOldBytes);
    EXPECT_TRUE(rich.Document().IsModified());
}

TEST_F(SVXMLDocumentSaveTest, TheFormatRenamesTheDocumentOnlyAfterAWriteThatIsNotACopy) {
    SVXMLFormat format;
    EXPECT_EQ(format.GetExtension(), "svx");
    // Known starting values for the three writes below: a copy, a failed write and a real one.
    // Nothing is written to before.svx; it serves as a path to compare with.
    rich.platform.name = "Before";
    rich.platform.fileSpec = SVFileSpec(folder.File("before.svx"));

    // A copy: the document keeps its name, its file and its modified mark.
    format.Write(rich.Document(), SVFileSpec(folder.File("copy.svx")), true);
    EXPECT_EQ(rich.platform.name, "Before");
    EXPECT_EQ(rich.platform.fileSpec.GetPath(), folder.File("before.svx"));
    EXPECT_TRUE(rich.Document().IsModified());
    EXPECT_NE(SVXMLDocumentFactory::GetInstance()->CreateFromFile(folder.File("copy.svx")), nullptr);

    // The copy flag is false here, so a successful write would have renamed the document. Because
    // the write throws, the name, file and modified mark must stay, which requires the renaming to
    // come after the write.
    EXPECT_ANY_THROW(format.Write(rich.Document(), SVFileSpec(folder.File("a-folder.svx")), false));
    EXPECT_EQ(rich.platform.name, "Before");
    EXPECT_EQ(rich.platform.fileSpec.GetPath(), folder.File("before.svx"));
    EXPECT_TRUE(rich.Document().IsModified());

    format.Write(rich.Document(), SVFileSpec(folder.File("doc.svx")), false);
    // The new name is the last part of the path with its extension, not the full path.
    EXPECT_EQ(rich.platform.name, "doc.svx");
    EXPECT_EQ(rich.platform.fileSpec.GetPath(), folder.File("doc.svx"));
    EXPECT_FALSE(rich.Document().IsModified());
    EXPECT_NE(ReadDocumentBytes(folder.File("doc.svx")), kOldBytes);

    const SVSaveAsFormatList formats = rich.Document().GetSaveAsFormats();
    // Stops the test on an empty list, since calling back() on one is undefined. The XML format is
    // expected as the last entry.
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.back().GetExtension(), "svx");
}

TEST_F(SVXMLDocumentSaveTest, ReplacingKeepsTheModeAndWritesThroughASymbolicLink) {
    ::chmod(folder.File("doc.svx").c_str(), 0640);
    // The save below is given the link's path, while the old document with its 0640 mode sits
    // behind it.
    ASSERT_EQ(::symlink(folder.File("doc.svx").c_str(), folder.File("link.svx").c_str()), 0);
    rich.Document().SaveXMLDocument(SVFile(SVFileSpec(folder.File("link.svx"))));
    struct stat link {};
    // lstat describes the link itself, where stat would follow it. Had the save renamed its new
    // file over the link, this would find a regular file.
    ASSERT_EQ(::lstat(folder.File("link.svx").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    struct stat target {};
    ASSERT_EQ(::stat(folder.File("doc.svx").c_str(), &target), 0);
    // The mask drops the file type bits. A newly created file would commonly get 0644, so 0640
    // shows that the old mode was carried over to the replacement.
    EXPECT_EQ(target.st_mode & 0777, 0640u);
    EXPECT_NE(SVXMLDocumentFactory::GetInstance()->CreateFromFile(folder.File("doc.svx")), nullptr);
    EXPECT_FALSE(rich.Document().IsModified());
}

} // namespace
