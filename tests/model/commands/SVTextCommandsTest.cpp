/*
 * Checks copy, cut and paste of script text on a fake clipboard, and the rules for which image
 * files and image records are taken in. Copy fills board 0 with several types, paste picks among
 * them by preference, and cut deletes only after the copy has reached the board. The script dump
 * and the raw board contents are the evidence, so a failed or refused step must leave both as the
 * test expects. The image tests use real files in a temporary directory and records written to
 * memory blocks.
 */
#include "model/commands/SVPasteCommand.h"
#include "model/commands/SVTextCommand.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakeClipboard.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The fake boards are keyed by string, so the type codes have to be turned into text before a
// lookup.
std::string Key(const SVFourCharCode& type)
{
    return type.ToString();
}

// Turns down every token request, which stops the deletion half of a cut while the copy half can
// still run.
class RefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher*) override { return false; }
};

// The length is given because the head holds zero bytes: without it the string would end at the
// first of them, after 8 bytes instead of 16.
const std::string kPngHead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

} // namespace

TEST(SVCopyCommandTest, CopyClearsTheBoardThenPutsTheScrapItsImagesAndThePlainText)
{
    SVScopedFakeClipboard clipboard;
    // A type that copy does not write itself, so its absence afterwards can only come from the
    // clearing.
    clipboard->boards[0]["stale.type"] = "old";
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "He |waves|."}});
    SVCopyCommand copy(&built.Text());
    ASSERT_TRUE(copy.Execute());

    const auto& board = clipboard->boards[0];
    EXPECT_FALSE(board.contains("stale.type"));
    EXPECT_TRUE(board.contains(Key(sv::pasteboard::kScrap)));
    // The images type is there also when the copy holds none; tags only when it has some.
    EXPECT_TRUE(board.contains(Key(sv::pasteboard::kScrapEmbedded)));
    EXPECT_FALSE(board.contains(Key(sv::pasteboard::kScrapTags)));
    ASSERT_TRUE(board.contains(Key(sv::pasteboard::kPlainText)));
    EXPECT_EQ(board.at(Key(sv::pasteboard::kPlainText)), "waves");

    // An empty selection copies nothing and leaves the board alone.
    clipboard->boards[0]["stale.type"] = "old";
    // A caret without a range, so the same command now has nothing to copy; the old entry must
    // survive because the board may be cleared only when there is something to put on it.
    built.Text().SetSelection(SVRangeSpec(2), false);
    ASSERT_TRUE(copy.Execute());
    EXPECT_TRUE(clipboard->boards[0].contains("stale.type"));
}

TEST(SVPasteCommandTest, TheScrapIsPreferredToThePlainTextAndKeepsTheElements)
{
    SVScopedFakeClipboard clipboard;
    ScriptBuilder source({{"A", "|Walks in."}, {"C", "MARY"}, {"D", "Hello.|"}});
    ASSERT_TRUE(SVCopyCommand(&source.Text()).Execute());
    // The plain text that the copy wrote is replaced by different words, so the result tells which
    // of the two types the paste used.
    clipboard->boards[0][Key(sv::pasteboard::kPlainText)] = "not this";

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Door.|"}});
    SVScriptPasteCommand paste(&target.Text());
    ASSERT_TRUE(paste.Execute());
    const std::string after = target.Dump();
    EXPECT_NE(after.find("Walks in."), std::string::npos) << after;
    EXPECT_NE(after.find("C|MARY / D|Hello."), std::string::npos) << after;
    EXPECT_EQ(after.find("not this"), std::string::npos) << after;
}

TEST(SVPasteCommandTest, OneLineOfPlainTextIsInsertedAsTyped)
{
    SVScopedFakeClipboard clipboard;
    clipboard->boards[0][Key(sv::pasteboard::kPlainText)] = "big ";
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "The |dog."}});
    ASSERT_TRUE(SVScriptPasteCommand(&target.Text()).Execute());
    // The trailing space of "big " is kept and the paragraph stays one action, with no break added
    // around the insertion.
    EXPECT_EQ(target.Dump(), "A|The big dog.");
}

TEST(SVPasteCommandTest, ADamagedScrapChangesNothingEvenWithPlainTextBesideIt)
{
    SVScopedFakeClipboard clipboard;
    ScriptBuilder source(std::vector<ScriptRow>{{"A", "|Walks in.|"}});
    ASSERT_TRUE(SVCopyCommand(&source.Text()).Execute());
    std::string& scrap = clipboard->boards[0][Key(sv::pasteboard::kScrap)];
    // Half of the scrap is enough for the paste to recognise the type but not to read it to the
    // end.
    scrap.resize(scrap.size() / 2);

    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Door.|"}});
    const std::string before = target.Dump(true);
    try {
        SVScriptPasteCommand(&target.Text()).Execute();
        // Reached only if the paste returns normally, so falling back to the plain text counts as
        // a failure here.
        ADD_FAILURE() << "pasted";
    } catch (const SVException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    // The scrap has to be read before the target is touched; an error halfway through an insertion
    // would show up in this comparison.
    EXPECT_EQ(target.Dump(true), before);
}

TEST(SVPasteCommandTest, ScriptAndRichTextsDeclineRichTextOthersTakeIt)
{
    ScriptBuilder built(std::vector<ScriptRow>{{"A", "x"}});
    SVGalleyText plain;
    // Refusing rich text is a matter of the target and not of the clipboard: the same type is
    // accepted by the plain galley text on the next line.
    EXPECT_FALSE(SVPasteCommand::Accepts(built.Text(), sv::pasteboard::kRichText));
    EXPECT_TRUE(SVPasteCommand::Accepts(plain, sv::pasteboard::kRichText));
    for (const SVFourCharCode* type : {&sv::pasteboard::kScrap, &sv::pasteboard::kPlainText, &sv::pasteboard::kFileNames}) {
        EXPECT_TRUE(SVPasteCommand::Accepts(built.Text(), *type)) << type->GetText();
        EXPECT_TRUE(SVPasteCommand::Accepts(plain, *type)) << type->GetText();
    }
    // A type that is not in the known set is refused even by the text that takes all the others.
    EXPECT_FALSE(SVPasteCommand::Accepts(plain, SVFourCharCode("example.unknown")));
}

TEST(SVCutCommandTest, ARefusedDeletionKeepsTheTextAndTheRunsOfTheParagraphs)
{
    SVScopedFakeClipboard clipboard;
    ScriptBuilder built({{"C", "JOHN"}, {"D", "|Hello."}, {"A", "Walks.|"}});
    SVSPText& text = built.Text();
    // SetRunData returns a reference to the stored run, so the two IDs are added to the
    // paragraph's own data. With "JOHN" and its break before it, the paragraph starts at offset 5.
    SVSPParagraphRun& run = text.GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), built.ParagraphStart(1));
    run.AddAltId(7);
    run.AddAltId(8);

    RefusingDelegate refusing(text);
    text.SetCommandDelegate(&refusing);
    // The cut reports true although the deletion is refused, so the return value does not tell
    // whether text was removed.
    ASSERT_TRUE(SVCutCommand(&text).Execute());
    // This lets the next cut through, and it also frees the text from a local object that is
    // destroyed before it.
    text.SetCommandDelegate(nullptr);
    EXPECT_EQ(built.Dump(), "C|JOHN / D|Hello. / A|Walks.");
    // The paragraph data must be removed only once the deletion is allowed; dropping it earlier
    // would lose the IDs 7 and 8 while the text stays.
    SVSPParagraphRun* kept = text.GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(built.ParagraphStart(1)));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetAltIds(), (std::vector<std::int32_t>{7, 8}));

    ASSERT_TRUE(SVCutCommand(&text).Execute());
    // The selection takes the whole "Hello." paragraph and the words of the last one, so one empty
    // action paragraph remains and the run that belonged to the dialogue is gone.
    EXPECT_EQ(built.Dump(), "C|JOHN / A|");
    EXPECT_TRUE(clipboard->boards[0].contains(Key(sv::pasteboard::kScrap)));
    EXPECT_EQ(text.GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(built.ParagraphStart(1))), nullptr);
}

// A text that makes no clipboard scrap.
class ScraplessText : public SVGalleyText {
public:
    std::unique_ptr<SVGalleyScrapText> CreateScrap(const SVGalleyScrapText* = nullptr) const override { return nullptr; }
};

TEST(SVCutCommandTest, WhatDidNotReachTheClipboardIsNotDeleted)
{
    // This test has no engine fixture, so the engine is started by hand before a text is made.
    GalleyEngineTestStartUp::Ensure();
    SVScopedFakeClipboard clipboard;
    ScraplessText text;
    text.InsertString("Rain falls.", SVRangeSpec(0, 0));
    text.SetSelection(SVRangeSpec(0, 4), false);
    // With no scrap the copy puts nothing on the board, and cut must then keep "Rain", since
    // deleting it would leave no copy anywhere.
    ASSERT_TRUE(SVCutCommand(&text).Execute());
    EXPECT_EQ(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "Rain falls.");
    EXPECT_FALSE(clipboard->boards[0].contains(Key(sv::pasteboard::kPlainText)));
}

TEST(SVImageFileCheckTest, OnlyRegularImageFilesUnderTheCapAreRead)
{
    // The UUID in the name keeps runs that share the temporary directory apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("svimagecheck-" + SVUUID::Generate().ToString());
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    const std::string png = write("a.png", kPngHead + "rest");
    const std::string text = write("notes.png", "just some words");
    const std::string empty = write("empty.png", "");
    const std::string huge = write("huge.png", kPngHead);
    // The file starts with a proper PNG head and is one byte over the cap, so its size is the only
    // reason to refuse it.
    std::filesystem::resize_file(huge, static_cast<std::uintmax_t>(sv::images::kMostImageFileBytes) + 1);
    const std::string fifo = (dir / "pipe.png").string();
    // Opening a pipe for reading normally blocks until a writer appears, so the check has to look
    // at the kind of file before reading from it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir / "link.png").string();
    std::filesystem::create_symlink(png, link);

    struct Case {
        std::string path;
        bool accepted;
    };
    // A link counts as what it points to, so the one to a.png passes. The name alone does not
    // help: notes.png holds words and is refused.
    const Case cases[] = {{png, true},    {link, true},  {text, false},        {empty, false},
                          {huge, false},  {fifo, false}, {dir.string(), false}, {(dir / "gone.png").string(), false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(sv::images::IsAcceptableImageFile(c.path), c.accepted) << c.path;

    SVMemObject names;
    {
        // The stream lives in its own scope so that it is finished with the block before the paths
        // are read from it.
        SVOStream out(names);
        for (const std::string& path : {fifo, png, text, link})
            out.WriteString(path);
    }
    // Refused paths are dropped without an error and the others keep their order: of pipe, image,
    // words and link, the second and fourth remain.
    EXPECT_EQ(sv::images::AcceptableImagePaths(names), (std::vector<std::string>{png, link}));
    std::filesystem::remove_all(dir);
}

TEST(SVEmbeddedImageToTextTest, AnImageWhoseUUIDHoldsOtherBytesHereArrivesUnderANewOne)
{
    const std::vector<std::uint8_t> mine(kPngHead.begin(), kPngHead.end());
    std::vector<std::uint8_t> theirs = mine;
    // One extra byte makes the two images differ, which is all the clash needs.
    theirs.push_back(42);
    const SVEmbeddedImage held(mine, "mine.png");
    const SVUUID taken = held.GetDataId();

    // Another image's record with the UUID string swapped for the taken one.
    const SVEmbeddedImage other(theirs, "theirs.png");
    // Writes the image's record and replaces its UUID text in place. Both UUID texts have the same
    // length, so whatever follows keeps its offset, and the position is set back to 0 because
    // writing leaves it at the end.
    auto recordWithId = [&](const SVEmbeddedImage& image, const SVUUID& id) {
        SVMemObject block;
        {
            SVOStream out(block);
            SVEmbeddedImageToText(image).Write(out);
        }
        std::string bytes(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
        const std::string from = image.GetDataId().ToString();
        const auto at = bytes.find(from);
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), id.ToString());
        SVMemObject forged;
        forged.Write(bytes.data(), static_cast<int>(bytes.size()));
        forged.SetPosition(0);
        return forged;
    };

    SVMemObject clash = recordWithId(other, taken);
    SVIStream clashIn(clash);
    SVEmbeddedImageToText clashing;
    clashing.Read(clashIn);
    ASSERT_NE(clashing.GetImage(), nullptr);
    // The UUID from the record is still reported, so references that use it can be matched to the
    // image, which now has another one.
    EXPECT_EQ(clashing.GetReadID(), taken);
    EXPECT_NE(clashing.GetImage()->GetDataId(), taken);
    EXPECT_EQ(clashing.GetImage()->GetImageData(), theirs);
    // The image already held must keep its own bytes; taking over the UUID would have changed what
    // it shows.
    EXPECT_EQ(held.GetImageData(), mine);

    // The same bytes under the same UUID are the same image.
    SVMemObject same = recordWithId(held, taken);
    SVIStream sameIn(same);
    SVEmbeddedImageToText again;
    again.Read(sameIn);
    ASSERT_NE(again.GetImage(), nullptr);
    EXPECT_EQ(again.GetImage()->GetDataId(), taken);

    // A byte count past the record's end.
    std::string cut(reinterpret_cast<const char*>(same.GetData()), static_cast<std::size_t>(same.GetSize()));
    cut.resize(cut.size() - 12);
    SVMemObject shortBlock;
    shortBlock.Write(cut.data(), static_cast<int>(cut.size()));
    shortBlock.SetPosition(0);
    SVIStream shortIn(shortBlock);
    SVEmbeddedImageToText damaged;
    // A record that ends too early has to raise an exception instead of yielding a shortened
    // image.
    EXPECT_THROW(damaged.Read(shortIn), SVException);
}
