/*
 * Saves texts with embedded pictures, loads them back and checks the bytes and paths in the shared
 * registry. A load has two steps in a fixed order: reading the paragraphs makes an empty entry for
 * a picture's identity, then reading the images decodes the bytes into entries that exist and are
 * still empty. Entries are found by identity and can outlast the picture that made them, so the
 * tests generate new identities. Notices of filled entries wait in a queue that the test runs by
 * hand.
 */
#include "../paragraphs/XMLParagraphsTestSupport.h"

#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVBase85.h"
#include "model/xml/SVXML.h"
#include "model/xml/nodes/SVXMLImagesNode.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/runtime/ManualMainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace xmlparagraphstest;
using Bytes = std::vector<std::uint8_t>;

class SVXMLImagesNodeTest : public GalleyEngineFixture {
protected:
    // The record of written pictures belongs to no object, so it is emptied on both sides of a
    // test to keep one test's pictures out of the next.
    SVXMLImagesNodeTest() { sv::xml::ClearWrittenPictureIds(); }
    ~SVXMLImagesNodeTest() override { sv::xml::ClearWrittenPictureIds(); }

    // The text and its pictures written as a document root holding "Content" and "Images".
    std::string Save(SVGalleyText& text) {
        auto xml = NewTree("Scrivora");
        sv::xml::ClearWrittenPictureIds();
        SVXMLText(*xml, text, nullptr).Write("Content", {});
        SVXMLImagesNode(*xml, Document()).Write();
        return xml->WriteToString();
    }
    // Reads the paragraphs, then the images, as a document load does.
    void Load(const std::string& saved, SVGalleyText& text) {
        auto xml = ParseTree(saved);
        ASSERT_TRUE(xml) << saved;
        xml->SetCurrentNode(xml->GetRootNode());
        SVXMLText(*xml, text, nullptr).ReadChild("Content");
        SVXMLImagesNode(*xml, Document()).Read();
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
    }
    SVDocument& Document() { return *platform.GetDocument(); }
    static std::shared_ptr<SVImageBase> Entry(const SVUUID& id) {
        // Null for an unknown identity and for an entry that is not an image, so a test has to
        // check before it reads bytes.
        return std::dynamic_pointer_cast<SVImageBase>(SVLinkedDataRegistry::GetInstance().Find(id));
    }
    static std::string ImagesWith(const std::string& images) {
        return "<Scrivora Version=\"6\" DocumentType=\"Script\"><Images>" + images + "</Images></Scrivora>";
    }
    // An empty entry for a new identity, as a "Picture" of a load makes it.
    static SVUUID EmptyEntry() {
        const SVUUID id = SVUUID::Generate();
        // Building the picture makes the entry. The local picture ends with this function, but the
        // entry is still found by its id afterwards.
        const SVEmbeddedImage picture(id, SVGenericDimension<int>(10, 10));
        return id;
    }
    void ReadImages(const std::string& document) {
        auto xml = ParseTree(document);
        ASSERT_TRUE(xml);
        xml->SetCurrentNode(xml->GetRootNode());
        SVXMLImagesNode(*xml, Document()).Read();
    }

    ScopedManualMainThreadQueue mainThread;
    SVFakePlatformDocument platform{std::make_unique<SVRTDocument>()};
};

TEST_F(SVXMLImagesNodeTest, PicturesAndTheirBytesComeBackOncePerIdentity) {
    // Bytes are saved in groups of four, so these five become two groups with Length 8 and come
    // back with three zeros at the end. The 300000 of the large picture divide evenly and come
    // back unchanged.
    const Bytes five = {1, 2, 3, 4, 5};
    const Bytes large(300000, 0xA5);
    SVGalleyText text;
    text.InsertString("Before after", SVRangeSpec(0, 0));
    const SVEmbeddedImage first(SVUUID::Generate(), five, "/home/ann/cat.png", SVGenericDimension<int>(40, 30));
    const SVEmbeddedImage second(SVUUID::Generate(), large, "dog.png", SVGenericDimension<int>(7, 9));
    // Inserted from the back, at 6, 3, then 0, so no insertion moves a later position. With two
    // characters to an object the pictures then start at 0, 5 and 10.
    text.InsertEmbeddedRefAt(first, SVPositionSpec(6), false);
    text.InsertEmbeddedRefAt(second, SVPositionSpec(3), false);
    text.InsertEmbeddedRefAt(first, SVPositionSpec(0), false);
    const std::string saved = Save(text);
    std::size_t pictures = 0;
    for (std::size_t at = saved.find("<Picture "); at != std::string::npos; at = saved.find("<Picture ", at + 1))
        ++pictures;
    EXPECT_EQ(pictures, 3u) << "two pictures sharing one identity are two Picture elements";
    EXPECT_NE(saved.find("<Picture Id=\"" + first.GetDataId().ToString() + "\" Width=\"40\" Height=\"30\""),
              std::string::npos)
        << saved.substr(0, 2000);
    const std::size_t images = saved.find("<Images>");
    ASSERT_NE(images, std::string::npos);
    EXPECT_EQ(saved.find("Id=\"" + first.GetDataId().ToString() + "\" Length=\"8\" Path=\"/home/ann/cat.png\""),
              saved.find("Id=\"" + first.GetDataId().ToString() + "\" Length"))
        << "one Image per identity";
    EXPECT_LT(images, saved.find("Length=\"8\""));
    EXPECT_NE(saved.find("Length=\"300000\" Path=\"dog.png\""), std::string::npos);

    // Another process reading the file: the identities are new to its store.
    SVGalleyText read;
    const std::string other = [&] {
        std::string copy = saved;
        for (const SVUUID& id : {first.GetDataId(), second.GetDataId()}) {
            const std::string from = id.ToString();
            // One new id takes the place of an old one throughout, so Picture and Image still
            // match. Under the old ids the entries already hold bytes, and the load would leave
            // them as they are.
            const std::string to = SVUUID::Generate().ToString();
            for (std::size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at))
                copy.replace(at, from.size(), to);
        }
        return copy;
    }();
    Load(other, read);
    EXPECT_EQ(read.GetTextSize(), text.GetTextSize());
    const SVEmbeddedRef object = read.GetEmbeddedRef(0);
    ASSERT_EQ(object.GetKind(), kEmbeddedImage);
    const SVEmbeddedImage picture(object.GetRecord());
    EXPECT_EQ(picture.GetDisplaySize(), (SVGenericDimension<int>(40, 30)));
    const auto entry = Entry(picture.GetDataId());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetBytes(), (Bytes{1, 2, 3, 4, 5, 0, 0, 0})) << "the padding stays";
    EXPECT_EQ(entry->GetPath(), "/home/ann/cat.png");
    std::string kinds;
    for (int i = 0; i < read.GetTextSize(); ++i)
        kinds += read.GetEmbeddedRef(i).GetKind() == kEmbeddedImage ? 'P' : '.';
    // Each picture stands where it stood (an object takes two characters).
    EXPECT_EQ(kinds, "PP...PP...PP......");
    const SVEmbeddedImage big(read.GetEmbeddedRef(5).GetRecord());
    ASSERT_TRUE(Entry(big.GetDataId()));
    EXPECT_EQ(Entry(big.GetDataId())->GetBytes(), large);
    // Saving the read text writes the same file again, identities aside.
    EXPECT_EQ(WithoutUUIDs(Save(read)), WithoutUUIDs(saved));
}

TEST_F(SVXMLImagesNodeTest, ReadingFillsOnlyEmptyEntriesAndTellsThemOnTheMainThread) {
    const SVUUID empty = EmptyEntry();
    const SVUUID full = SVUUID::Generate();
    const SVEmbeddedImage held(full, Bytes{9, 9, 9, 9}, "mine.png", SVGenericDimension<int>(1, 1));
    const SVUUID unknown = SVUUID::Generate();
    std::vector<std::thread::id> told;
    const int key = Entry(empty)->AddChangeListener([&](const SVUUID&) { told.push_back(std::this_thread::get_id()); });
    const std::string text = sv::xml::EncodeBase85(Bytes{7, 7, 7, 7});
    const std::string document =
        ImagesWith("<Image Id=\"" + empty.ToString() + "\" Length=\"4\" Path=\"/etc/passwd\">" + text + "</Image>" +
                   "<Image Id=\"" + full.ToString() + "\" Length=\"4\" Path=\"other.png\">" + text + "</Image>" +
                   "<Image Id=\"" + unknown.ToString() + "\" Length=\"4\">" + text + "</Image>");
    // Read on another thread: the notice waits for the main thread.
    std::thread loader([&] { ReadImages(document); });
    // With the load finished, an empty list shows that the notice was held back and not just late.
    loader.join();
    EXPECT_TRUE(told.empty());
    // One notice for three images: neither the full entry nor the unknown identity causes one.
    EXPECT_EQ(mainThread->RunPending(), 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::this_thread::get_id());
    EXPECT_EQ(Entry(empty)->GetBytes(), (Bytes{7, 7, 7, 7}));
    // The path is kept as text; nothing opens it.
    EXPECT_EQ(Entry(empty)->GetPath(), "/etc/passwd");
    EXPECT_EQ(Entry(full)->GetBytes(), (Bytes{9, 9, 9, 9})) << "another document's bytes stay";
    EXPECT_EQ(Entry(full)->GetPath(), "mine.png");
    EXPECT_FALSE(Entry(unknown)) << "an image of no picture is dropped";
    // The listener refers to the local list, and the entry may outlast the test, so it is taken
    // off first.
    Entry(empty)->RemoveChangeListener(key);
}

TEST_F(SVXMLImagesNodeTest, HostileImages) {
    struct Case {
        const char* what;
        std::string attributes;
        std::string text;
        Bytes bytes;
    };
    const std::string four = sv::xml::EncodeBase85(Bytes{1, 2, 3, 4});
    // 268435456 is the largest Length accepted and one more is refused. The text decides how much
    // is stored: one group under Length 64 gives four bytes, not sixty-four. A ~ stands for a
    // group of four zeros, which is why the text in pieces yields eight bytes.
    const std::vector<Case> cases = {
        {"a huge Length sizes nothing: the text's groups do", "Length=\"268435456\"", four, {1, 2, 3, 4}},
        {"above the cap the image is skipped", "Length=\"268435457\"", four, {}},
        {"a negative Length is skipped", "Length=\"-4\"", four, {}},
        {"a missing Length is skipped", "", four, {}},
        {"a Length beyond the text keeps only the text's groups", "Length=\"64\"", four, {1, 2, 3, 4}},
        {"a text in pieces is read whole", "Length=\"8\"", four.substr(0, 2) + "<!-- - --><![CDATA[" + four.substr(2) + "]]>~",
         {1, 2, 3, 4, 0, 0, 0, 0}},
        {"a text in one CDATA section", "Length=\"4\"", "<![CDATA[" + four + "]]>", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entry for each case, since one that has bytes would not be filled again.
        const SVUUID id = EmptyEntry();
        ReadImages(ImagesWith("<Image Id=\"" + id.ToString() + "\" " + c.attributes + ">" + c.text + "</Image>"));
        EXPECT_EQ(Entry(id)->GetBytes(), c.bytes);
    }
    // Two images of one identity: the last in the file wins, whatever the timing.
    const SVUUID twice = EmptyEntry();
    // Both images belong to one read of an entry that was empty before it, so the first does not
    // block the second. The ~ of the second gives four zeros, and these remain instead of 1, 2, 3,
    // 4.
    ReadImages(ImagesWith("<Image Id=\"" + twice.ToString() + "\" Length=\"4\">" + four + "</Image>" +
                          "<Image Id=\"" + twice.ToString() + "\" Length=\"4\">~</Image>"));
    EXPECT_EQ(Entry(twice)->GetBytes(), (Bytes{0, 0, 0, 0}));
    // Five thousand images run on the bounded pool.
    std::string many;
    std::vector<SVUUID> ids;
    for (int i = 0; i < 5000; ++i) {
        // Odd numbers have an entry to fill and even ones do not, so images of no picture are
        // mixed in with the rest and the check below steps through the odd ones.
        ids.push_back(i % 2 ? EmptyEntry() : SVUUID::Generate());
        many += "<Image Id=\"" + ids.back().ToString() + "\" Length=\"4\">" + four + "</Image>";
    }
    ReadImages(ImagesWith(many));
    for (int i = 1; i < 5000; i += 2)
        ASSERT_EQ(Entry(ids[static_cast<std::size_t>(i)])->GetBytes(), (Bytes{1, 2, 3, 4})) << i;
    // hardware_concurrency may answer 0 when the number is not known, hence the lower bound of 1.
    EXPECT_LE(SVXMLImagesNode::GetWorkerCount(5000), std::max(1u, std::thread::hardware_concurrency()));
}

TEST_F(SVXMLImagesNodeTest, NoPicturesWriteAnEmptyImagesAndAPictureWithoutImageStaysEmpty) {
    SVGalleyText text;
    text.InsertString("Plain.", SVRangeSpec(0, 0));
    const std::string saved = Save(text);
    EXPECT_NE(saved.find("<Images />"), std::string::npos) << saved;
    const SVUUID id = SVUUID::Generate();
    SVGalleyText read;
    Load("<Scrivora Version=\"6\"><Content><Paragraph><Picture Id=\"" + id.ToString() +
             "\" Width=\"3\" Height=\"x\"/></Paragraph></Content></Scrivora>",
         read);
    const SVEmbeddedImage picture(read.GetEmbeddedRef(0).GetRecord());
    EXPECT_EQ(picture.GetDataId(), id);
    // Width and height are read apart: the x is no number and gives -1, while the 3 stays.
    EXPECT_EQ(picture.GetDisplaySize(), (SVGenericDimension<int>(3, -1)));
    // The document read has no Images at all, so the entry made by the Picture is there but has no
    // bytes.
    ASSERT_TRUE(Entry(id));
    EXPECT_FALSE(Entry(id)->HasBytes());
}

} // namespace
