/*
 * Checks embedded pictures: their geometry, stream form, sizes, drawing and place in a text. A
 * picture holds an id and its own sizes, while the bytes and the decoded bitmap sit in an item
 * that pictures with the same id share. Several tests therefore take that item from a picture,
 * change it, and look at the effect through the item or another picture. Drawing is judged by the
 * recorded log. The tests about change notices install a main thread queue that runs when told to,
 * so that it is certain when a notice arrives.
 */
#include "model/galleytext/embeds/SVEmbeddedImage.h"

#include "model/galleytext/embeds/EmbedsTestSupport.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

using embedstest::Encode;
using Log = SVRecordingGraphicsImp::Log;

namespace {

// The drawing constants below follow from this rectangle. The picture is inset by 4 on the left
// and 3 at the top and is 8 smaller each way, so 100 by 80 gives {4,3,92,72}. Its far corner is
// (96,75), and the handle starts 2 before that corner, at (94,73).
const SVGenericRect<int> kObject(0, 0, 100, 80);
const std::string kBlackPen = "pen 0x0 rgb(0,0,0) style 0";
const std::string kFrame = "DrawRect {4,3,92,72} " + kBlackPen + " brush transparent";
const std::string kHandle = "DrawRect {94,73,5,5} " + kBlackPen + " brush rgb(65535,65535,65535) pattern 0";

class SVEmbeddedImageTest : public embedstest::EmbedsFixture {
protected:
    // The drawing calls of the log (the state queries left out).
    Log Drawn() const {
        Log drawn;
        for (const std::string& line : GetLog())
            if (line.rfind("Draw", 0) == 0)
                drawn.push_back(line);
        return drawn;
    }
};

} // namespace

TEST_F(SVEmbeddedImageTest, GeometryOfAnObjectRectangle) {
    const SVEmbeddedImage picture;
    EXPECT_EQ(picture.GetPictureRect(kObject), SVGenericRect<int>(4, 3, 92, 72));
    EXPECT_EQ(picture.GetResizeHandles(kObject), std::vector<SVGenericRect<int>>{SVGenericRect<int>(94, 73, 5, 5)});
    // An object away from the origin shows that the insets are added to its position: 10 + 4, 20 +
    // 3, 30 - 8, 40 - 8.
    EXPECT_EQ(picture.GetPictureRect({10, 20, 30, 40}), SVGenericRect<int>(14, 23, 22, 32));

    std::vector<std::vector<double>> cursors;
    picture.AddResizeCursorRects(kObject, [&](double x, double y, double w, double h) {
        cursors.push_back({x, y, w, h});
    });
    // The cursor area has the handle's size but lies 2 further right and 3 further down than the
    // drawn handle at (94,73).
    EXPECT_EQ(cursors, (std::vector<std::vector<double>>{{96, 76, 5, 5}}));
    // An empty callback has to be accepted; calling an empty std::function would throw
    // std::bad_function_call.
    EXPECT_NO_THROW(picture.AddResizeCursorRects(kObject, {}));

    std::vector<SVGenericRect<int>> visited;
    picture.VisitResizeHandles(kObject, [&](const SVGenericRect<int>& r) { visited.push_back(r); });
    EXPECT_EQ(visited, picture.GetResizeHandles(kObject));
}

TEST_F(SVEmbeddedImageTest, TextAndDescent) {
    const SVEmbeddedImage picture;
    EXPECT_EQ(picture.GetKind(), kEmbeddedImage);
    // Of these forms 0 and 2 give the word and the others the two-character mark, the negative one
    // included.
    const std::pair<int, const char*> forms[] = {{0, "image"}, {1, "++"}, {2, "image"}, {3, "++"}, {-1, "++"}};
    for (const auto& [form, text] : forms)
        EXPECT_EQ(picture.GetText(form), text) << form;
    EXPECT_EQ(picture.GetDescent(nullptr), 4);
}

TEST_F(SVEmbeddedImageTest, StreamFormKeepsBothSizesAndAShortStreamLeavesThemZero) {
    SVEmbeddedImage picture(SVUUID::Generate(), {120, 90});
    picture.SetNaturalSize({240, 180});
    const SVMemObject block = embedstest::WriteToBlock(picture);
    // kind, first value, the id as a length-prefixed 36-character text, two pairs of integers.
    const int baseSize = 4 + 8 + 4 + 36;
    ASSERT_EQ(block.GetSize(), baseSize + 16);

    SVEmbeddedImage back;
    embedstest::ReadFromBlock(back, block);
    EXPECT_EQ(back.GetDataId(), picture.GetDataId());
    EXPECT_EQ(back.GetDisplaySize(), SVGenericDimension<int>(120, 90));
    EXPECT_EQ(back.GetNaturalSize(), SVGenericDimension<int>(240, 180));

    SVEmbeddedImage shortOne;
    // Ending exactly after the id is accepted, and both sizes stay zero.
    embedstest::ReadFromBlock(shortOne, block, baseSize);
    EXPECT_EQ(shortOne.GetDataId(), picture.GetDataId());
    EXPECT_EQ(shortOne.GetDisplaySize(), SVGenericDimension<int>(0, 0));
    EXPECT_EQ(shortOne.GetNaturalSize(), SVGenericDimension<int>(0, 0));

    SVEmbeddedImage displayOnly;
    // At 60 bytes the stream ends between the two sizes: the first is read and the second stays
    // zero.
    embedstest::ReadFromBlock(displayOnly, block, baseSize + 8);
    EXPECT_EQ(displayOnly.GetDisplaySize(), SVGenericDimension<int>(120, 90));
    EXPECT_EQ(displayOnly.GetNaturalSize(), SVGenericDimension<int>(0, 0));

    // A size is one value: a stream cut between its width and height is damaged, not half a size.
    for (const int cut : {baseSize + 4, baseSize + 12}) {
        SVEmbeddedImage cutOne;
        EXPECT_THROW(embedstest::ReadFromBlock(cutOne, block, cut), SVException) << cut;
    }
}

TEST_F(SVEmbeddedImageTest, SizeComesFromTheBitmapUntilADisplaySizeIsSet) {
    // Building from bytes gives the picture an id of its own, and with no display size set the
    // bitmap's 30 by 12 is the answer.
    SVEmbeddedImage picture(Encode(30, 12), "/pictures/a.png");
    EXPECT_FALSE(picture.GetDataId().is_nil());
    EXPECT_EQ(picture.GetImagePath(), "/pictures/a.png");
    EXPECT_EQ(picture.GetImageData(), Encode(30, 12));
    EXPECT_EQ(picture.GetSize(nullptr), SVGenericDimension<int>(30, 12));
    EXPECT_EQ(picture.GetNaturalSize(), SVGenericDimension<int>(30, 12));

    picture.SetSize({60, 24});
    EXPECT_EQ(picture.GetSize(nullptr), SVGenericDimension<int>(60, 24));
    // With a nil id the size is zero although a display size of 50 by 50 was given.
    EXPECT_EQ(SVEmbeddedImage(SVUUID::Nil(), {50, 50}).GetSize(nullptr), SVGenericDimension<int>(0, 0));
    EXPECT_EQ(SVEmbeddedImage().GetSize(nullptr), SVGenericDimension<int>(0, 0));
}

TEST_F(SVEmbeddedImageTest, BadBytesMeasureZeroDrawThePlaceholderAndKeepTheReason) {
    const SVEmbeddedImage picture(std::vector<std::uint8_t>{1, 2, 3, 4}, "broken.png");
    // Measuring needs the bitmap, so the failed decode shows up as a zero size rather than an
    // exception; the item then tells the reason.
    EXPECT_EQ(picture.GetSize(nullptr), SVGenericDimension<int>(0, 0));
    const auto item = picture.GetImageItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLoadState(), SVImageBase::LoadState::kFailed);
    EXPECT_EQ(item->GetLoadError().rfind("Bad image data", 0), 0u) << item->GetLoadError();
    picture.Draw(graphics, kObject);
    // The placeholder is a grey rectangle and two diagonals; the black frame and the resize handle
    // are not drawn with it.
    EXPECT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Drawn()[0], "DrawRect {4,3,92,72} pen 0x0 rgb(52000,52000,52000) style 0 brush transparent");
}

TEST_F(SVEmbeddedImageTest, DrawingThePictureTheFrameOrThePlaceholder) {
    const SVEmbeddedImage picture(Encode(30, 12), "a.png");
    picture.Draw(graphics, kObject);
    // The order matters on screen: the frame and the handle come after the bitmap, which would
    // otherwise cover them.
    EXPECT_EQ(Drawn(), (Log{"DrawBitmap 30x12 {4,3,92,72}", kFrame, kHandle}));

    recording->ClearLog();
    // When printing, the same call leaves out the frame and the handle and draws the bitmap alone.
    recording->SetPrinting(true);
    picture.Draw(graphics, kObject);
    EXPECT_EQ(Drawn(), Log{"DrawBitmap 30x12 {4,3,92,72}"});
    recording->SetPrinting(false);

    // An id the registry does not hold.
    recording->ClearLog();
    SVEmbeddedImage missing;
    // Setting the id afterwards makes no item for it, whereas the constructor that takes an id and
    // a size does, as the test of shared items shows.
    missing.SetDataId(SVUUID::Generate());
    missing.Draw(graphics, kObject);
    const std::string grey = "pen 0x0 rgb(52000,52000,52000) style 0";
    // The diagonals join the corners of the picture rectangle: 4 + 92 = 96 and 3 + 72 = 75.
    EXPECT_EQ(Drawn(), (Log{"DrawRect {4,3,92,72} " + grey + " brush transparent",
                            "DrawLine (4,3) (96,75) " + grey, "DrawLine (96,3) (4,75) " + grey}));

    recording->ClearLog();
    // A default picture draws nothing at all, which sets it apart from one whose id leads to no
    // item.
    SVEmbeddedImage().Draw(graphics, kObject);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(SVEmbeddedImageTest, AnIdEntersOneItemAndAnEmptyItemTakesTheBytesThatArriveLater) {
    ScopedManualMainThreadQueue queue;
    const SVUUID id = SVUUID::Generate();
    // Constructing with an id and a size is enough to enter an item; it has neither bytes nor a
    // path yet.
    const SVEmbeddedImage first(id, {10, 10});
    const auto item = first.GetImageItem();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->HasBytes());
    EXPECT_EQ(item->GetPath(), "");

    int notices = 0;
    // Adds 1 for a notice that names this id and 0 for one that names another.
    item->AddChangeListener([&](const SVUUID& changed) { notices += changed == id; });
    const SVEmbeddedImage second(id, Encode(8, 4), "later.png", {10, 10});
    EXPECT_EQ(second.GetImageItem(), item);
    EXPECT_EQ(item->GetPath(), "later.png");
    // The notice is already here although the queue was never run, so a change made on the main
    // thread is reported directly.
    EXPECT_EQ(notices, 1);

    // An item holding bytes keeps them.
    const SVEmbeddedImage third(id, Encode(2, 2), "other.png", {10, 10});
    EXPECT_EQ(item->GetPath(), "later.png");
    // Still the 8 by 4 bitmap of the second picture; the 2 by 2 bytes of the third were dropped.
    EXPECT_EQ(item->GetNaturalSize(), SVGenericDimension<int>(8, 4));
    // Pictures of different display sizes share the item, since it is found by the id alone.
    EXPECT_EQ(SVEmbeddedImage(id, {1, 1}).GetImageItem(), item);
}

TEST_F(SVEmbeddedImageTest, BytesSetOnAWorkerReachThePicturesOnTheMainThread) {
    ScopedManualMainThreadQueue queue;
    const SVUUID id = SVUUID::Generate();
    // The display size is left at zero so that the last check gets its answer from the bitmap.
    const SVEmbeddedImage picture(id, {0, 0});
    const auto item = picture.GetImageItem();
    ASSERT_NE(item, nullptr);
    std::vector<std::thread::id> noticeThreads;
    item->AddChangeListener([&](const SVUUID&) { noticeThreads.push_back(std::this_thread::get_id()); });

    // The async policy forces a separate thread, and get() waits for it to end, so the checks
    // after it see all of the worker's changes.
    std::async(std::launch::async, [&] {
        item->SetData("decoded.png", Encode(16, 9));
        // Workers may decode too.
        EXPECT_EQ(item->GetNaturalSize(), SVGenericDimension<int>(16, 9));
        item->DataChanged(id);
    }).get();
    // The worker's notice is waiting in the queue. Had the listener run on the worker, the list
    // would hold that thread's id by now.
    EXPECT_TRUE(noticeThreads.empty());
    queue->RunPending();
    // One notice in all, delivered on the thread that ran the queue.
    EXPECT_EQ(noticeThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(SVEmbeddedImage(picture).GetSize(nullptr), SVGenericDimension<int>(16, 9));
}

TEST_F(SVEmbeddedImageTest, ReplacedBytesAreDecodedAnew) {
    const SVEmbeddedImage picture(Encode(5, 5), "a.png");
    const auto item = picture.GetImageItem();
    ASSERT_NE(item->LoadBitmap(), nullptr);
    EXPECT_EQ(item->GetLoadState(), SVImageBase::LoadState::kLoaded);
    // New bytes drop the old bitmap at once but are not decoded yet: GetBitmap returns null
    // without loading, and the question for the natural size then brings the new 7 by 3.
    item->SetBytes(Encode(7, 3, "JPEG"));
    EXPECT_EQ(item->GetLoadState(), SVImageBase::LoadState::kNotLoaded);
    EXPECT_EQ(item->GetBitmap(), nullptr);
    EXPECT_EQ(item->GetNaturalSize(), SVGenericDimension<int>(7, 3));

    // Several workers asking at once share one result.
    item->SetBytes(Encode(64, 32));
    std::vector<std::future<std::shared_ptr<const SVBitmap>>> loads;
    for (int i = 0; i < 6; ++i)
        loads.push_back(std::async(std::launch::async, [&] { return item->LoadBitmap(); }));
    std::vector<std::shared_ptr<const SVBitmap>> results;
    // Each get() waits for its worker, so the item's bitmap is looked at when all six loads are
    // done.
    for (auto& load : loads)
        results.push_back(load.get());
    ASSERT_NE(item->GetBitmap(), nullptr);
    for (const auto& result : results)
        EXPECT_EQ(result, item->GetBitmap());
}

TEST_F(SVEmbeddedImageTest, ShrinkToWidthKeepsTheAspectRatio) {
    const struct {
        SVGenericDimension<int> size;
        int width;
        SVGenericDimension<int> expected;
    } cases[] = {
        {{400, 300}, 200, {200, 150}}, {{300, 100}, 200, {200, 67}}, {{3, 1}, 2, {2, 1}},
        {{100, 50}, 200, {100, 50}},   {{100, 50}, 100, {100, 50}},  {{100, 50}, 0, {100, 50}},
    };
    // The height follows the width and is rounded to nearest: 100 * 200 / 300 = 66.7 gives 67, and
    // 1 * 2 / 3 gives 1. A picture already as narrow as the limit is not enlarged, and a limit of
    // 0 changes nothing.
    for (const auto& c : cases) {
        SVEmbeddedImage picture;
        picture.SetSize(c.size);
        picture.ShrinkToWidth(c.width);
        EXPECT_EQ(picture.GetDisplaySize(), c.expected) << c.size.width << "x" << c.size.height << " to " << c.width;
    }
}

TEST_F(SVEmbeddedImageTest, APictureFromAFileOrAMissingFile) {
    const SVTempFolder folder;
    const std::string path = folder.File("photo.jpg");
    const std::vector<std::uint8_t> bytes = Encode(20, 10, "JPEG");
    // The stream is a temporary that ends with this statement, so the file is closed before the
    // picture reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // The braces are needed: with parentheses this line would declare a function named picture.
    const SVEmbeddedImage picture{SVFileSpec(path)};
    EXPECT_EQ(picture.GetImagePath(), path);
    // The item keeps the file's bytes as they were read, still JPEG, not encoded anew.
    EXPECT_EQ(picture.GetImageData(), bytes);
    EXPECT_EQ(picture.GetSize(nullptr), SVGenericDimension<int>(20, 10));
    EXPECT_THROW(SVEmbeddedImage{SVFileSpec(folder.File("none.png"))}, SVFileException);
}

// A picture in a text reads back as a picture: its record makes an SVEmbeddedImage again, and the
// text read with objects expanded holds the picture's text in place of its two characters.
TEST_F(SVEmbeddedImageTest, APictureInATextReadsBackAsAPicture) {
    SVGalleyText text;
    text.SetText("ab", SVDocumentRangeSpec(), false, false);
    text.InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {20, 10}), SVPositionSpec(1), false);
    // Two letters and the two characters that stand for the picture; with the insertion at
    // position 1, its record is found at 1.
    ASSERT_EQ(text.GetTextSize(), 4);
    const std::unique_ptr<SVEmbeddedRef> read = SVEmbeddedRef::FromRecord(text.GetEmbedRecordAt(1));
    ASSERT_NE(dynamic_cast<SVEmbeddedImage*>(read.get()), nullptr);
    EXPECT_EQ(read->GetSize(nullptr), SVGenericDimension<int>(20, 10));
    // The last argument is not numbered like the forms of GetText on a picture: here 1 brings the
    // word and 2 the mark.
    EXPECT_EQ(text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 1), "aimageb");
    EXPECT_EQ(text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 2), "a++b");
}
