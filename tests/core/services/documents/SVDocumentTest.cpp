/*
 * Exercises a document through a fake platform document that owns it, from names, references and
 * dirty marking to undo, saving, moving, reverting and the save panels. Most tests reach the
 * document through OpenDocument and read the effects from the fake's public fields, such as its
 * calls list, its name and its modified flag. Tests that write files take their paths from a
 * temporary home. The observer, the current writer source, the string table and the two installed
 * factories are shared by the whole process, so the tests that set them take them away again at
 * the end.
 */
#include "core/services/documents/SVDocument.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringTableMgr.h"
#include "core/services/app/SVPrintOptionsInstaller.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/documents/SVDocumentDelegate.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVTempHome.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A platform document owning a test document, as the platform makes them.
struct OpenDocument {
    // The document's constructor takes the raw platform pointer, so the platform document has to
    // exist first; SetDocument then takes ownership of the new document.
    explicit OpenDocument(std::string content = "FADE IN:") {
        platform = std::make_unique<SVFakePlatformDocument>();
        platform->SetDocument(std::make_unique<SVTestDocument>(platform.get(), std::move(content)));
    }
    // The cast is unchecked. It holds because the constructor puts an SVTestDocument there, and it
    // would break if a test set another kind of document.
    SVTestDocument& Document() const { return static_cast<SVTestDocument&>(*platform->GetDocument()); }

    std::unique_ptr<SVFakePlatformDocument> platform;
};

// Fixture for tests that write files. GoogleTest builds a new fixture for each test, so each one
// gets a home of its own.
class SVDocumentFiles : public testing::Test {
protected:
    // A document saved at the path.
    void SaveAt(OpenDocument& open, const std::string& path) {
        // A failed ASSERT returns from this helper only: the test is marked as failed, but its
        // body goes on after the call.
        ASSERT_TRUE(open.platform->SaveTo(SVFileSpec(path)));
        // Forgets what the save recorded, so that a test can compare the list with just the calls
        // it causes itself.
        open.platform->calls.clear();
    }

    SVTempHome home;
};

// Answers no to each question it is asked. DocumentRenamed returns nothing, so a rename can be
// recorded here but not refused.
class RefusingDelegate : public SVDocumentDelegate {
public:
    void DocumentRenamed(SVDocument&, const std::string& name) override { renamed.push_back(name); }
    bool CanClose(SVDocument&) override { return false; }
    bool MayApplyWindowState(SVDocument&, const SVWindowState&) override { return false; }
    bool MayReportModified(const SVDocument&) override { return false; }
    std::vector<std::string> renamed;
};

} // namespace

TEST(SVDocument, NameWithoutExtension) {
    // Only the last dot counts: "Pilot.v2.svx" loses ".svx" and keeps "Pilot.v2". A name that is
    // all extension gives an empty title, and a trailing dot is dropped although nothing follows
    // it.
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Pilot.v2.svx", "Pilot.v2"}, {"Pilot", "Pilot"}, {".svx", ""}, {"Draft.", "Draft"}, {"", ""},
    };
    OpenDocument open;
    for (const auto& c : cases) {
        open.platform->name = c.name;
        EXPECT_EQ(open.Document().GetTitle(), c.title) << c.name;
        EXPECT_EQ(open.Document().GetName(0), c.name);
    }
}

TEST(SVDocument, OneReferenceUntilWrittenThenOneMorePerWrite) {
    OpenDocument open;
    SVTestDocument& document = open.Document();
    ASSERT_EQ(document.GetReferences().size(), 1u);
    const SVUUID first = document.GetCurrentReference().uuid;
    EXPECT_NE(first, SVUUID::Nil());

    // Attaching again to the same platform document is not a write, so the count has to stay at
    // one.
    document.Attach(open.platform.get());
    EXPECT_EQ(document.GetReferences().size(), 1u);

    SVTempHome home;
    open.platform->SaveTo(SVFileSpec(home.Path("one.svx")));
    open.platform->Save();
    // One reference from the start, one from SaveTo and one from Save make three. The original
    // stays in front, while the current one is a newer one.
    ASSERT_EQ(document.GetReferences().size(), 3u);
    EXPECT_EQ(document.GetReferences().front().uuid, first);
    EXPECT_NE(document.GetCurrentReference().uuid, first);
    // Less or equal rather than less, because two writes can fall within the same tick of the
    // clock.
    EXPECT_LE(document.GetReferences()[0].time, document.GetReferences()[2].time);

    // A swap works both ways: the local vector comes back with the document's three references,
    // and the single one passed in, with time 42, becomes the current one.
    std::vector<SVDocumentReference> read{SVDocumentReference(SVUUID::Repeated('9'), 42)};
    document.SwapReferences(read);
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(document.GetCurrentReference().time, 42);
}

TEST(SVDocument, MarkingPostsForBothValuesOnlyWhenAttached) {
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("doc", &log);
    // Registered with a null sender before the document exists, so the observer is not tied to one
    // document.
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Active Document Was Marked Dirty", nullptr);

    OpenDocument open;
    open.Document().SetModified(true);
    open.Document().SetModified(false);
    // One post for true and one for false. The same number is expected again further down, where
    // it proves that the unattached document posted nothing.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(open.platform->calls, (std::vector<std::string>{"SetModified 1", "SetModified 0"}));
    EXPECT_FALSE(open.Document().IsModified());

    // With no platform document there is nothing to hold the modified flag: setting it has no
    // effect, and the window, the file spec and Save answer with null, empty and false.
    SVTestDocument alone;
    alone.SetModified(true);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(alone.IsModified());
    EXPECT_EQ(alone.GetWindow(), nullptr);
    EXPECT_TRUE(alone.GetFileSpec().IsEmpty());
    EXPECT_FALSE(alone.Save());
    // The notification center is a singleton while the observer and its log are locals, so the
    // registration has to go before they are destroyed.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
}

TEST(SVDocument, DelegateVetoes) {
    OpenDocument open;
    RefusingDelegate delegate;
    SVTestDocument& document = open.Document();
    open.platform->modified = true;
    document.SetDelegate(&delegate);

    // The platform's flag is true here, so this false can only come from the delegate's
    // MayReportModified. Once the delegate is removed the same flag reads as true.
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.CanClose());
    document.ApplyWindowState(SVWindowState({1, 2, 3, 4}, SVWindowState::kNormal, true));
    EXPECT_TRUE(open.platform->window.calls.empty());
    // The refusing delegate does not hold up a rename: the platform document gets the new name,
    // and the delegate is told of it once.
    document.SetName("Renamed.svx");
    EXPECT_EQ(open.platform->name, "Renamed.svx");
    EXPECT_EQ(delegate.renamed, std::vector<std::string>{"Renamed.svx"});

    // Taking the delegate away and repeating the calls shows that the refusals came from it and
    // were not remembered by the document.
    document.SetDelegate(nullptr);
    EXPECT_TRUE(document.IsModified());
    document.ApplyWindowState(SVWindowState({1, 2, 3, 4}, SVWindowState::kNormal, true));
    EXPECT_EQ(open.platform->window.frame, SVGenericRect<int>(1, 2, 3, 4));
}

TEST(SVDocument, ClosePreventersNest) {
    OpenDocument open;
    auto first = std::make_unique<SVDocClosePreventer>(open.Document());
    auto second = std::make_unique<SVDocClosePreventer>(open.Document());
    EXPECT_FALSE(open.platform->CanClose());
    // Releasing one of two preventers must not open the way. A plain flag would be cleared here by
    // the first release, while second is still at work.
    first.reset();
    EXPECT_TRUE(SVDocument::IsClosePrevented(&open.Document()));
    EXPECT_FALSE(open.platform->CanClose());
    second.reset();
    EXPECT_TRUE(open.platform->CanClose());
}

TEST(SVDocument, BaseCommandIsAnEmptyHolder) {
    struct Item : SVCommandUIObjectImp {
        void SetTitle(const std::string&) override {}
        std::string GetTitle() const override { return {}; }
        void SetEnabled(bool) override {}
        void SetState(int value) override { state = value; }
        int GetCommandID() const override { return SVDocument::kSaveCommand; }
        // Starts at 1 so that the 0 expected after Update can only have been written by Update.
        int state = 1;
    };
    OpenDocument open;
    const SVCommand command = open.Document().CreateCommand(SVDocument::kSaveCommand);
    EXPECT_TRUE(command.IsEmpty());
    EXPECT_FALSE(command.IsAvailable());
    EXPECT_FALSE(command.Execute());
    auto item = std::make_shared<Item>();
    SVCommandUIObject ui(item);
    // Update returns false for an empty command, yet it still sets the state of the item to 0.
    EXPECT_FALSE(command.Update(ui));
    EXPECT_EQ(item->state, 0);
    EXPECT_TRUE(open.Document().FindSaveAsFormat("svx").IsNull());
    EXPECT_FALSE(open.Document().HasExportFormats());
}

TEST(SVDocument, LiveDocumentsInAttachOrder) {
    // Counts the entries instead of searching for one, so that both a missing document (0) and one
    // listed twice (2) make the test fail.
    auto count = [](const SVDocument* d) {
        const auto& all = SVDocument::GetDocuments();
        return std::count(all.begin(), all.end(), d);
    };
    auto first = std::make_unique<OpenDocument>();
    auto second = std::make_unique<OpenDocument>();
    SVDocument* a = &first->Document();
    SVDocument* b = &second->Document();
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(SVDocument::GetDocuments().back(), b);
    // Attaching again moves the document to the end and adds no second entry: the order goes from
    // a, b to b, a.
    a->Attach(first->platform.get());
    EXPECT_EQ(SVDocument::GetDocuments().back(), a);
    EXPECT_EQ(count(a), 1);
    // Destroys the platform document and its document, after which a dangles. It is still used
    // below, but only as an address to compare and never dereferenced.
    first.reset();
    EXPECT_EQ(count(a), 0);
    EXPECT_EQ(count(b), 1);
}

TEST(SVDocument, BinarySizeAndLoadState) {
    OpenDocument open("12345");
    SVTestDocument& document = open.Document();
    // The 5 is the length of the content "12345".
    EXPECT_EQ(document.GetBinarySize(), 4 + 5);
    // Values other than zero go in first; without them the zeros expected after the reset would
    // prove nothing.
    document.SetHeaderBytes({7, 8});
    document.SetSavedSize(99);
    document.ResetLoadState();
    EXPECT_EQ(document.GetHeaderBytes()[0], 0);
    EXPECT_EQ(document.GetSavedSize(), 0);
    // The user data must still be there after the reset, only without content, so a null pointer
    // would be wrong here.
    ASSERT_TRUE(document.GetUserData());
    EXPECT_TRUE(document.GetUserData()->IsEmpty());
}

TEST(SVDocument, TrackingOnListsTheCurrentWriterOnce) {
    const SVWriter me("Ann", SVWriter::DefaultColor(), "writer-ann");
    // The lambda holds its own copy of the writer, so the source does not depend on the local
    // variable. It stays installed until it is set to null at the end.
    SVWriter::SetCurrentWriterSource([me] { return me; });
    OpenDocument open;
    SVTestDocument& document = open.Document();
    document.SetState(SVChangeTracker::kTrackingOn);
    // Turning tracking on when it is already on must not add the writer a second time, so the
    // count below is 1 and not 2.
    document.SetState(SVChangeTracker::kTrackingOn);
    ASSERT_EQ(document.GetWriterManager().GetWriterCount(), 1u);
    EXPECT_EQ(document.GetWriterManager().GetCurrentWriterNumber(), 1);
    // The writer manager asks the document's own tracking state.
    document.SetSuspended(true);
    // Writer numbers start at 1 here, so 0 is free to mean that there is no current writer, as
    // while tracking is suspended.
    EXPECT_EQ(document.GetWriterManager().GetCurrentWriterNumber(), 0);
    document.SetSuspended(false);
    // Later tests in the same process would otherwise still get "Ann" as the current writer.
    SVWriter::SetCurrentWriterSource(nullptr);
}

namespace {

// A model of a document: its edits record into the document's history.
class DocumentText : public SVUndoable {
public:
    explicit DocumentText(SVDocument& document) : mDocument(document) {}
    // The document is itself the undo manager, so the steps recorded here are the ones its DoUndo
    // runs.
    SVUndoMgr* GetUndoMgr() const override { return &mDocument; }

    // Appends the text as one undoable step; undoing it throws when failUndo is set.
    void Append(const std::string& more) {
        // Opened before the text changes and closed when the method returns, so the change and its
        // undo action belong to the same step.
        SVUndoRecordingScope scope(this, "Typing");
        text += more;
        // The text is captured by value because the action runs long after Append has returned.
        // This object is captured by pointer and has to exist whenever the step is undone.
        SetUndoAction([this, more](SVUndoObject&, SVUndoObject&) {
            // Read when the undo runs and not when it is recorded, so a test can make a step fail
            // after the step has been recorded.
            if (failUndo)
                throw std::runtime_error("the text moved away");
            // Cuts by length from the end: "INT. HOUSE" has 10 characters, less 5 for "HOUSE"
            // leaves "INT. ". This is right only while steps are undone newest first, when the
            // added text is still the tail.
            text.erase(text.size() - more.size());
        });
    }

    std::string text;
    bool failUndo = false;

private:
    SVDocument& mDocument;
};

} // namespace

TEST(SVDocument, UndoCommandsRunOnTheDocument) {
    OpenDocument open;
    SVTestDocument& document = open.Document();
    EXPECT_EQ(document.GetUndoMgr(), &document);
    DocumentText text(document);
    text.Append("INT. ");
    text.Append("HOUSE");
    document.DoUndo();
    EXPECT_EQ(text.text, "INT. ");

    // A step that fails half way leaves the document modified and its history gone.
    text.failUndo = true;
    // Drops what the edits and the first undo recorded, so that the list below shows the failing
    // undo alone.
    open.platform->calls.clear();
    // The exception from the action must not leave DoUndo. "HOUSE" was undone before this, so a
    // redo would still be on offer if the history were not emptied in both directions.
    document.DoUndo();
    EXPECT_EQ(open.platform->calls, std::vector<std::string>{"SetModified 1"});
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
}

TEST(SVDocumentSecurity, StoredAsOneBoolean) {
    SVMemObject block;
    {
        // The inner scope ends the output stream before the block is measured and read back.
        SVOStream out(block);
        SVDocumentSecurity(true).Write(out);
    }
    EXPECT_EQ(block.GetSize(), 2);
    SVIStream in(block);
    // The expectations below ask for true, so the value has to come from the stream and not from
    // this default object unless its default were true as well.
    SVDocumentSecurity read;
    read.Read(in);
    EXPECT_TRUE(read.IsReadOnly());
    EXPECT_EQ(read, SVDocumentSecurity(true));

    OpenDocument open;
    open.Document().SetSecurityFrom(read);
    EXPECT_TRUE(open.Document().IsReadOnly());
    open.Document().SetSecurity(false);
    EXPECT_FALSE(open.Document().GetSecurity().IsReadOnly());
}

TEST_F(SVDocumentFiles, SaveAnswersWhetherTheFileWasWritten) {
    OpenDocument open("INT. HOUSE");
    EXPECT_FALSE(open.Document().Save()); // untitled: nothing to write to
    SaveAt(open, home.Path("draft.svx"));
    // Changes the content so that there is something new to write to the file the document already
    // has.
    open.Document().content = "EXT. GARDEN";
    EXPECT_TRUE(open.Document().Save());

    // The folder vanished: the failure reaches the caller.
    home.MakeFolder(home.Path("gone"));
    // Gives the document a file spec inside the folder, which the next two steps then take away.
    SaveAt(open, home.Path("gone/draft.svx"));
    // The file goes first because rmdir removes only an empty folder.
    ASSERT_EQ(::unlink(home.Path("gone/draft.svx").c_str()), 0);
    ASSERT_EQ(::rmdir(home.Path("gone").c_str()), 0);
    EXPECT_FALSE(open.Document().Save());
}

TEST_F(SVDocumentFiles, MoveRemovesTheOldFileOnlyAfterASuccessfulSave) {
    OpenDocument open("INT. HOUSE");
    const std::string oldPath = home.Path("old.svx");
    SaveAt(open, oldPath);

    // A destination that cannot be written: the only copy stays.
    EXPECT_FALSE(open.Document().MoveTo(SVFileSpec(home.Path("missing/new.svx"))));
    EXPECT_TRUE(SVTempHome::Exists(oldPath));
    // The failed move must also leave the file spec as it was, or the next save would aim at a
    // place that cannot be written.
    EXPECT_EQ(open.Document().GetFileSpec().GetPath(), oldPath);

    const std::string newPath = home.Path("new.svx");
    EXPECT_TRUE(open.Document().MoveTo(SVFileSpec(newPath)));
    EXPECT_FALSE(SVTempHome::Exists(oldPath));
    EXPECT_FALSE(SVTempHome::ReadFile(newPath).empty());
    EXPECT_EQ(open.Document().GetFileSpec().GetPath(), newPath);
}

TEST_F(SVDocumentFiles, MoveOntoItselfKeepsTheFile) {
    OpenDocument open("INT. HOUSE");
    const std::string path = home.Path("same.svx");
    SaveAt(open, path);
    // Old and new are the same file here. Removing the old one after the save would delete what
    // was just written.
    EXPECT_TRUE(open.Document().MoveTo(SVFileSpec(path)));
    EXPECT_TRUE(SVTempHome::Exists(path));

    // The same file under another name.
    ASSERT_EQ(::symlink(path.c_str(), home.Path("alias.svx").c_str()), 0);
    // The two paths differ as text but lead to one file, so comparing the strings is not enough:
    // deleting the old path would remove the data and leave alias.svx pointing to nothing.
    EXPECT_TRUE(open.Document().MoveTo(SVFileSpec(home.Path("alias.svx"))));
    EXPECT_FALSE(SVTempHome::ReadFile(path).empty());
}

TEST_F(SVDocumentFiles, CopyLeavesTheDocumentsOwnFile) {
    OpenDocument open("INT. HOUSE");
    const std::string path = home.Path("mine.svx");
    SaveAt(open, path);
    // Set by hand so that the check below can show that writing a copy, unlike a save, does not
    // mark the document as saved.
    open.platform->modified = true;
    EXPECT_TRUE(open.Document().SaveCopyTo(SVFileSpec(home.Path("copy.svx"))));
    // The content has not changed since SaveAt, so the copy and the document's own file have to
    // match byte for byte.
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("copy.svx")), SVTempHome::ReadFile(path));
    EXPECT_EQ(open.Document().GetFileSpec().GetPath(), path);
    EXPECT_TRUE(open.Document().IsModified());
    EXPECT_FALSE(open.Document().SaveCopyTo(SVFileSpec(home.Path("missing/copy.svx"))));
}

TEST_F(SVDocumentFiles, PathIsTheFileWhileItExistsElseTheName) {
    OpenDocument open;
    open.platform->name = "Untitled 3";
    EXPECT_EQ(open.Document().GetPath(), "Untitled 3");
    SaveAt(open, home.Path("named.svx"));
    EXPECT_EQ(open.Document().GetPath(), home.Path("named.svx"));
}

namespace {

// What a save panel was asked to show, and the conditions under which it ran.
struct SavePanelCall {
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    std::string proposedName;
    std::string label;
    // Stays at -1 until Run stores its argument, which keeps a panel that was not run apart from
    // the expected 0 and 1.
    int flag = -1;
    bool printSettingsInstalled = false;
};

// Records what is installed in the application's print options, and when it is restored.
class FakePrintOptions : public SVPrintOptionsInstaller {
public:
    explicit FakePrintOptions(std::vector<std::string>& log) : mLog(log) {}
    Restore Install(const std::shared_ptr<SVPrintSpecImp>& printSpec) override {
        // A null print spec still counts as an install and still needs its restore, so it is
        // logged under a text of its own.
        mLog.push_back(printSpec ? "install" : "install none");
        installed = true;
        // The caller has to run this closure to undo the install. It uses this object, which
        // therefore has to exist until then.
        return [this] {
            mLog.push_back("restore");
            installed = false;
        };
    }
    // Static so that a panel, which has no pointer to the installer, can read it while it runs.
    static inline bool installed = false;

private:
    std::vector<std::string>& mLog;
};

// Stands in for the real dialogs: it hands out panels that record their request and then return a
// preset answer or throw.
class FakeSavePanels : public SVCommonDialogFactory {
public:
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVSaveAsDialogImp> NewSaveAsDialog(SVDocument&, const std::vector<std::string>& descriptions,
                                                       const std::vector<std::string>& extensions,
                                                       const std::string& proposedName,
                                                       const std::string& label) override {
        // Keeps the request from its creation but adds it to the factory's calls only in Run, so
        // calls lists the panels that were run and not those merely made.
        struct Panel : SVSaveAsDialogImp {
            Panel(FakeSavePanels& owner, SavePanelCall call) : mOwner(owner), mCall(std::move(call)) {}
            int Run(int flag) override {
                mCall.flag = flag;
                mCall.printSettingsInstalled = FakePrintOptions::installed;
                // Recorded before the possible throw, so that a test can also inspect a panel that
                // failed.
                mOwner.calls.push_back(mCall);
                if (mOwner.fail)
                    throw std::runtime_error("panel failed");
                return mOwner.answer;
            }
            FakeSavePanels& mOwner;
            SavePanelCall mCall;
        };
        return std::make_unique<Panel>(*this, SavePanelCall{descriptions, extensions, proposedName, label});
    }
    std::vector<SavePanelCall> calls;
    int answer = 1;
    bool fail = false;
};

class Format : public SVSaveAsFormatImp {
public:
    Format(std::string extension, std::string description)
        : mExtension(std::move(extension)), mDescription(std::move(description)) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    // Writes no file. It notes the copy flag, and the length of the list tells how often it was
    // called.
    void Write(SVDocument&, const SVFileSpec&, bool writeCopy) override { writes.push_back(writeCopy); }
    std::vector<bool> writes;

private:
    std::string mExtension;
    std::string mDescription;
};

// Offers two formats for export and a different one for saving, so a test can tell from the panel
// which of the two lists was used.
class ExportingDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    SVSaveAsFormatList GetExportFormats() const override {
        return {SVSaveAsFormat(std::make_shared<Format>("txt", "Text")),
                SVSaveAsFormat(std::make_shared<Format>("pdf", "PDF"))};
    }
    SVSaveAsFormatList GetSaveAsFormats() const override {
        return {SVSaveAsFormat(std::make_shared<Format>("svx", "Scrivora Document"))};
    }
};

class SVDocumentSavePanels : public testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<FakeSavePanels>();
        // Taken before the ownership moves to the factory singleton. The pointer is good until
        // that singleton is reset.
        panels = factory.get();
        SVCommonDialogFactory::GetInstance(std::move(factory));
        // The installer writes to printLog by reference. TearDown resets it before the fixture's
        // members are destroyed, so it does not outlive the log.
        SVPrintOptionsInstaller::GetInstance(std::make_unique<FakePrintOptions>(printLog));
        platform.SetDocument(std::make_unique<ExportingDocument>(&platform));
        platform.name = "Pilot.svx";
    }
    void TearDown() override {
        SVCommonDialogFactory::Reset();
        SVPrintOptionsInstaller::Reset();
    }

    FakeSavePanels* panels = nullptr;
    std::vector<std::string> printLog;
    SVFakePlatformDocument platform;
};

} // namespace

TEST_F(SVDocumentSavePanels, ExportOffersTheExportFormatsWithThePrintSettingsInstalled) {
    // Any settings object will do: the options installer only passes it on.
    const auto settings = std::make_shared<int>(1);
    // The aliasing constructor shares ownership of the int and exposes its address as a print
    // spec. FakePrintOptions only looks at whether it is null, and so logs "install" and not
    // "install none".
    platform.printSpec = std::shared_ptr<SVPrintSpecImp>(settings, reinterpret_cast<SVPrintSpecImp*>(settings.get()));
    // Differs from the default answer of 1, so getting 7 back shows that Export returns what the
    // panel answered.
    panels->answer = 7;
    EXPECT_EQ(platform.GetDocument()->Export(), 7);
    ASSERT_EQ(panels->calls.size(), 1u);
    const SavePanelCall& call = panels->calls[0];
    EXPECT_EQ(call.descriptions, (std::vector<std::string>{"Text", "PDF"}));
    EXPECT_EQ(call.extensions, (std::vector<std::string>{"txt", "pdf"}));
    // The proposed name is the title: "Pilot.svx" without its extension.
    EXPECT_EQ(call.proposedName, "Pilot");
    EXPECT_EQ(call.label, "Export");
    EXPECT_EQ(call.flag, 1);
    // Noted while the panel ran. Together with the log it shows that the settings were in place
    // during the run and were put back after it.
    EXPECT_TRUE(call.printSettingsInstalled);
    EXPECT_EQ(printLog, (std::vector<std::string>{"install", "restore"}));
}

TEST_F(SVDocumentSavePanels, PrintOptionsComeBackWhenThePanelFails) {
    panels->fail = true;
    // The exception has to reach the caller, and the restore has to run on its way out.
    EXPECT_THROW(platform.GetDocument()->SaveAsNative(), std::runtime_error);
    ASSERT_EQ(panels->calls.size(), 1u);
    EXPECT_EQ(panels->calls[0].extensions, std::vector<std::string>{"svx"});
    EXPECT_EQ(panels->calls[0].proposedName, "");
    EXPECT_EQ(panels->calls[0].label, "");
    EXPECT_EQ(panels->calls[0].flag, 0);
    // The fixture sets no print spec, hence "install none"; the restore is due all the same.
    EXPECT_EQ(printLog, (std::vector<std::string>{"install none", "restore"}));
    EXPECT_FALSE(FakePrintOptions::installed);
}

TEST_F(SVDocumentSavePanels, WithoutAPanelNothingIsChosen) {
    // Destroys the fake factory, so panels dangles from here on. TearDown will call Reset a second
    // time.
    SVCommonDialogFactory::Reset();
    EXPECT_EQ(platform.GetDocument()->Export(), 0);
}

TEST(SVSaveAsFormat, WritesOnlyWithAnExtensionAndADescription) {
    OpenDocument open;
    // The path need not exist, because Format::Write does not touch the disk.
    const SVFileSpec destination("/nowhere/x");
    auto complete = std::make_shared<Format>("svx", "Scrivora");
    auto noExtension = std::make_shared<Format>("", "Scrivora");
    auto noDescription = std::make_shared<Format>("svx", "");
    // The answer says whether anything was written, so that no caller reports a file it never wrote.
    EXPECT_TRUE(SVSaveAsFormat(complete).Save(open.Document(), destination, true));
    EXPECT_FALSE(SVSaveAsFormat(noExtension).Save(open.Document(), destination, false));
    EXPECT_FALSE(SVSaveAsFormat(noDescription).Save(open.Document(), destination, false));
    EXPECT_FALSE(SVSaveAsFormat().Save(open.Document(), destination, false));
    // One write, with the true that was passed to Save handed on as the copy flag.
    EXPECT_EQ(complete->writes, std::vector<bool>{true});
    EXPECT_TRUE(noExtension->writes.empty());
    EXPECT_TRUE(noDescription->writes.empty());
    EXPECT_TRUE(SVSaveAsFormat(nullptr).IsNull());
}

namespace {

// The alerts shown, one line each: message|informative|button set.
struct FormattedAlerts {
    // Joins the parts of an alert into one string, so that a single comparison covers all three.
    explicit FormattedAlerts(const std::vector<SVRecordedAlert>& recorded) {
        for (const SVRecordedAlert& alert : recorded)
            alerts.push_back(alert.message + "|" + alert.informative + "|" + std::to_string(alert.buttonSet));
    }
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(SVDocumentFiles, DiskFullTellsTheWriterThenThrows) {
    // Loads the strings from the source tree, because the test compares the full wording of the
    // message.
    SVXMLStringMgr::GetInstance(SVStringTableMgr::FromFile(sv::buildtree::SourceResources() +
                                                           "/Strings/Scrivora.strings"));
    SVScopedDialogFactory<> dialogs;

    OpenDocument open;
    open.platform->name = "Untitled";
    // A try block instead of EXPECT_THROW, so that the code carried by the exception can be
    // checked too.
    try {
        open.Document().ReportDiskFull();
        ADD_FAILURE() << "no exception";
    } catch (const SVDiskFullException& e) {
        EXPECT_EQ(e.GetCode(), 0);
    }
    const FormattedAlerts formatted(dialogs->alerts);
    const FormattedAlerts* alerts = &formatted;
    ASSERT_EQ(alerts->alerts.size(), 1u);
    // The ending "||0" stands for an empty informative text and button set 0.
    EXPECT_EQ(alerts->alerts[0], "The document \u201cUntitled\u201d could not be saved because the disk is full.||0");
    SVXMLStringMgr::Reset();
}

TEST_F(SVDocumentFiles, RevertReopensTheFileAfterClosing) {
    SVFakeApp app;
    OpenDocument open("INT. HOUSE");
    const std::string path = home.Path("revert.svx");
    SaveAt(open, path);

    EXPECT_TRUE(open.Document().Revert());
    // SaveAt emptied the list, so a lone "Close" also shows that Revert did not save the edits
    // first.
    EXPECT_EQ(open.platform->calls, std::vector<std::string>{"Close"});
    EXPECT_TRUE(open.Document().IsClosing());
    ASSERT_EQ(app.openedPaths.size(), 1u);
    EXPECT_EQ(app.openedPaths[0], path);
}

TEST_F(SVDocumentFiles, RevertKeepsTheDocumentWhenTheFileCannotBeOpened) {
    SVFakeApp app;
    OpenDocument open("INT. HOUSE");
    const std::string path = home.Path("revert.svx");
    SaveAt(open, path);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_FALSE(open.Document().Revert());

    // Present but unreadable.
    SaveAt(open, path);
    // Root can read a file whatever its mode, so this check would fail for that user and is
    // skipped.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        EXPECT_FALSE(open.Document().Revert());
    }
    // The calls list reaches back only to the second SaveAt, which emptied it; the closing flag
    // and the opened paths cover the first refusal as well.
    EXPECT_TRUE(open.platform->calls.empty());
    EXPECT_FALSE(open.Document().IsClosing());
    EXPECT_TRUE(app.openedPaths.empty());

    OpenDocument untitled;
    EXPECT_FALSE(untitled.Document().Revert());
}

TEST_F(SVDocumentFiles, RevertSurvivesThePlatformDocumentGoingAwayOnClose) {
    SVFakeApp app;
    auto open = std::make_unique<OpenDocument>("INT. HOUSE");
    SaveAt(*open, home.Path("gone.svx"));
    // Kept as a raw pointer to make the call, since the owning pointer is reset while Revert is
    // still running.
    SVFakePlatformDocument* platform = open->platform.get();
    // Closing destroys the platform document, and with it the owner of the document, in the middle
    // of Revert. Revert therefore has to keep the document alive itself and cannot ask the
    // platform document for the path afterwards.
    platform->onClose = [&open] { open->platform.reset(); };
    EXPECT_TRUE(platform->GetDocument()->Revert());
    EXPECT_EQ(app.openedPaths.size(), 1u);
}
