/*
 * Checks the platform clipboard through the program's SVClipboard calls and through Qt's own
 * clipboard, so that both what other programs would see and what they put there are covered. The
 * fixture installs an SCClipboard as the shared instance that the static calls reach. Data goes in
 * under a program type, is stored under the MIME name for that type and comes back as a memory
 * block set to its start. The drag board is a separate store reached by the board argument.
 */
#include "platform/display/SCClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/StreamBytes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const SVFourCharCode kScrapType("example.scrivora.scrap.galley");

std::string Bytes(const std::unique_ptr<SVMemObject>& block) {
    if (!block)
        return "<none>";
    return std::string(reinterpret_cast<const char*>(block->GetData()), static_cast<std::size_t>(block->GetSize()));
}

class SCClipboardTest : public testing::Test {
protected:
    // The system clipboard outlives a test, so it is emptied here as well as in TearDown;
    // otherwise text left by something else could answer HasData.
    void SetUp() override {
        SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        SVClipboardImp::Reset();
    }
    SCClipboard& Platform() { return static_cast<SCClipboard&>(*SVClipboardImp::GetInstance()); }
};

} // namespace

TEST(SCClipboardTypes, ProgramTypesBecomeMimeTypes) {
    EXPECT_EQ(SCClipboard::ToMimeType(sv::pasteboard::kPlainText), "text/plain;charset=utf-8");
    EXPECT_EQ(SCClipboard::ToMimeType(sv::pasteboard::kRichText), "text/rtf");
    // Dots become hyphens after the application/x- prefix. A name that already has a slash is kept
    // whole, and a numeric code is spelt out in decimal, 42 giving code-42.
    EXPECT_EQ(SCClipboard::ToMimeType(kScrapType), "application/x-example-scrivora-scrap-galley");
    EXPECT_EQ(SCClipboard::ToMimeType(SVFourCharCode("bCPY")), "application/x-bCPY");
    EXPECT_EQ(SCClipboard::ToMimeType(SVFourCharCode("image/png")), "image/png");
    EXPECT_EQ(SCClipboard::ToMimeType(SVFourCharCode(std::int32_t{42})), "application/x-scrivora-code-42");
}

TEST_F(SCClipboardTest, StreamObjectRoundTripsThroughTheSystemClipboard) {
    SVClipboard::Clear();
    SVClipboard::PutStreamObject(kScrapType, SVNameObject("EXT. PIER - DAWN"));
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-example-scrivora-scrap-galley"));

    const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(kScrapType);
    ASSERT_TRUE(data);
    // The stream reads from the block's position, so the block must not be left at its end.
    EXPECT_EQ(data->GetPosition(), 0);
    SVIStream in(*data);
    SVNameObject read("");
    in.ReadObject(read);
    EXPECT_EQ(read.GetName(), "EXT. PIER - DAWN");
}

TEST_F(SCClipboardTest, TypesAddUpUntilCleared) {
    SVClipboard::PutText("plain words");
    // Qt replaces the whole clipboard content at each setMimeData, so adding a type means carrying
    // the earlier ones over.
    SVClipboard::PutData(kScrapType, streamtest::BlockOfText("scrap bytes"));
    // Other programs see the text, and the earlier type is still there.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "plain words");
    EXPECT_EQ(Bytes(SVClipboard::GetData(sv::pasteboard::kPlainText)), "plain words");
    EXPECT_EQ(Bytes(SVClipboard::GetData(kScrapType)), "scrap bytes");

    // Replacing one type leaves the others.
    SVClipboard::PutData(kScrapType, streamtest::BlockOfText("newer"));
    EXPECT_EQ(Bytes(SVClipboard::GetData(kScrapType)), "newer");
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kPlainText));

    SVClipboard::Clear();
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText));
    EXPECT_EQ(SVClipboard::GetData(kScrapType), nullptr);
}

TEST_F(SCClipboardTest, ReadsTextAndRichTextPutByOtherPrograms) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(Bytes(SVClipboard::GetData(sv::pasteboard::kPlainText)), "Caf\xc3\xa9");

    auto rtf = std::make_unique<QMimeData>();
    // This program writes rich text as text/rtf, but must also read it under this other name.
    rtf->setData("application/rtf", "{\\rtf1 hi}");
    // The clipboard takes ownership of the mime data, and the text set before goes with the old
    // content.
    QGuiApplication::clipboard()->setMimeData(rtf.release());
    EXPECT_EQ(Bytes(SVClipboard::GetData(sv::pasteboard::kRichText)), "{\\rtf1 hi}");
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText));
}

TEST_F(SCClipboardTest, EmptyDataIsPresentButCountsAsNone) {
    SVClipboard::PutText("");
    const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kPlainText);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSize(), 0);
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText));
}

TEST_F(SCClipboardTest, DragBoardIsSeparateAndOtherBoardsHoldNothing) {
    SVClipboard::PutText("on the clipboard");
    SVClipboard::PutData(kScrapType, streamtest::BlockOfText("dragged"), SVClipboardImp::kDragBoard);
    EXPECT_TRUE(Platform().GetDragData().hasFormat("application/x-example-scrivora-scrap-galley"));
    EXPECT_FALSE(SVClipboard::HasData(kScrapType, SVClipboardImp::kGeneralBoard));
    EXPECT_EQ(Bytes(SVClipboard::GetData(kScrapType, SVClipboardImp::kDragBoard)), "dragged");

    // Board 5 is neither of the two: putting, asking and clearing there must leave the clipboard's
    // text as it was.
    SVClipboard::PutText("ignored", 5);
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kPlainText, 5));
    SVClipboard::Clear(5);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "on the clipboard");

    SVClipboard::Clear(SVClipboardImp::kDragBoard);
    EXPECT_FALSE(SVClipboard::HasData(kScrapType, SVClipboardImp::kDragBoard));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "on the clipboard");
}

TEST_F(SCClipboardTest, FileNamesGiveTheDroppedImagePathsAtMostFortyNine) {
    QList<QUrl> urls;
    for (int i = 0; i < 60; ++i)
        urls.push_back(QUrl::fromLocalFile(QStringLiteral("/drop/card %1.%2").arg(i).arg(i == 0 ? "PNG" : "jpg")));
    // Both are placed among the first entries, so that they would show up early if let through.
    // The list then has 62 addresses, 60 of them usable.
    urls.insert(1, QUrl::fromLocalFile(QStringLiteral("/drop/scan.tiff")));
    urls.insert(2, QUrl(QStringLiteral("https://example.com/remote.png")));
    Platform().GetDragData().setUrls(urls);

    const std::unique_ptr<SVMemObject> block =
        SVClipboard::GetData(sv::pasteboard::kFileNames, SVClipboardImp::kDragBoard);
    ASSERT_TRUE(block);
    SVIStream in(*block);
    std::vector<std::string> paths;
    while (in.CanRead()) {
        std::string path;
        in.ReadString(path);
        paths.push_back(path);
    }
    // Files that are left out do not count towards the limit: cards 0 to 48 make 49, and cards 49
    // to 59 are dropped.
    ASSERT_EQ(paths.size(), 49u);
    EXPECT_EQ(paths[0], "/drop/card 0.PNG") << "upper-case extensions count";
    EXPECT_EQ(paths[1], "/drop/card 1.jpg") << "the TIFF file and the remote address are left out";
    EXPECT_EQ(paths[48], "/drop/card 48.jpg");
}

TEST_F(SCClipboardTest, FileNamesWithoutImagesAreEmptyAndNoFilesAreNone) {
    EXPECT_EQ(SVClipboard::GetData(sv::pasteboard::kFileNames, SVClipboardImp::kDragBoard), nullptr);
    Platform().GetDragData().setUrls({QUrl::fromLocalFile(QStringLiteral("/drop/notes.txt"))});
    const std::unique_ptr<SVMemObject> block =
        SVClipboard::GetData(sv::pasteboard::kFileNames, SVClipboardImp::kDragBoard);
    ASSERT_TRUE(block);
    // Files without an image among them give a block of size 0, where no files at all gave null;
    // HasData counts the empty block as nothing.
    EXPECT_EQ(block->GetSize(), 0);
    EXPECT_FALSE(SVClipboard::HasData(sv::pasteboard::kFileNames, SVClipboardImp::kDragBoard));

    // The system clipboard's copied files are read the same way.
    auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/photos/set.gif"))});
    QGuiApplication::clipboard()->setMimeData(files.release());
    EXPECT_TRUE(SVClipboard::HasData(sv::pasteboard::kFileNames));
}

TEST(SCClipboardTypes, BlocksAndByteArraysConvertBothWays) {
    // The length is given because the text holds a zero byte: 5 + 1 + 5 = 11. Without it the array
    // would stop after "scrap".
    const QByteArray bytes("scrap\0bytes", 11);
    const std::unique_ptr<SVMemObject> block = SCClipboard::ToMemObject(bytes);
    EXPECT_EQ(block->GetPosition(), 0);
    EXPECT_EQ(block->GetSize(), 11);
    EXPECT_EQ(SCClipboard::ToByteArray(*block), bytes);
    EXPECT_TRUE(SCClipboard::ToByteArray(SVMemObject()).isEmpty());
}
