/*
 * Checks the base class of embedded objects in its two forms, a stream and an engine record. One
 * half writes objects to bytes, compares them and reads them back with a chosen stream version.
 * The other half wraps an object in a record, builds new objects from that record under different
 * read settings, and writes changes back to it. The tests own the records they make and dispose of
 * them at the end. Kind readers, which choose the class made from a record, are registered for a
 * kind and so have to be removed again.
 */
#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/galleytext/wrapper/SVEngineReadHooks.h"

#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const SVStreamObject& object)
{
    SVMemObject block;
    {
        // The stream is confined to this scope so that it is finished before the block's bytes are
        // copied.
        SVOStream out(block);
        object.Write(out);
    }
    return {block.GetData(), block.GetData() + block.GetSize()};
}

// Reads the object from raw bytes (not an object block) with a stream version.
void ReadFrom(SVStreamObject& object, const std::vector<unsigned char>& bytes, int version)
{
    SVMemObject block;
    if (!bytes.empty())
        block.Write(bytes.data(), int(bytes.size()));
    // Writing moved the position to the end; without going back to 0 the read would start there.
    block.SetPosition(0);
    SVIStream in(block);
    // The version has to be set before Read, because it decides how wide the values are.
    in.SetVersion(version);
    object.Read(in);
}

// Overrides the size alone, so that the inherited descent has a height to work from: with 14 it
// answers 2, where the base object of size zero answers 0.
class Tall : public SVEmbeddedRef {
public:
    using SVEmbeddedRef::SVEmbeddedRef;
    SVGenericDimension<int> GetSize(SVGraphics*) const override { return SVGenericDimension<int>(30, 14); }
};

// A free engine record of type 12 holding the object, as a text would make it.
memory_ref NewRecord(const SVStreamObject& object)
{
    SVMemObject block;
    {
        SVOStream out(block);
        // Records hold an object block, written with WriteObject, unlike the raw bytes that Bytes
        // produces.
        out.WriteObject(object);
    }
    return gal_new_embed_ref(GalleyEngine::GetMemoryManager(), gal_embed_data_block, block.GetData(),
                             block.GetSize(), 0, gal_embed_app_descent, 0, false);
}

class SVEmbeddedRefTest : public GalleyEngineFixture {};

TEST_F(SVEmbeddedRefTest, StreamFormCarriesTheSecondValueOnlyAboveKindSix)
{
    const SVEmbeddedRef seven(7, -2, 0x0102030405060708);
    const std::vector<unsigned char> bytes = Bytes(seven);
    ASSERT_EQ(bytes.size(), 4u + 8u + 8u);
    // The most significant byte comes first: a four-byte kind, then -2 and the second value in
    // eight bytes each.
    const std::vector<unsigned char> expected = {0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,
                                                 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(bytes, expected);
    SVEmbeddedRef back;
    ReadFrom(back, bytes, 13);
    EXPECT_EQ(back.GetKind(), 7);
    EXPECT_EQ(back.GetFirstValue(), -2);
    EXPECT_EQ(back.GetSecondValue(), 0x0102030405060708);

    const SVEmbeddedRef five(5, 9, 77);
    // The second value 77 is not written, so the form ends after 12 bytes.
    EXPECT_EQ(Bytes(five).size(), 4u + 8u);
    SVEmbeddedRef picture(0, 0, 55);
    ReadFrom(picture, Bytes(five), 13);
    EXPECT_EQ(picture.GetKind(), 5);
    EXPECT_EQ(picture.GetFirstValue(), 9);
    EXPECT_EQ(picture.GetSecondValue(), 55) << "kinds up to 6 leave the second value alone";
}

TEST_F(SVEmbeddedRefTest, OlderAndShortStreams)
{
    // Version 9: 32-bit values, sign-extended.
    SVEmbeddedRef older;
    // The same kind in 12 bytes rather than 20; the four FF bytes must become -1, not 4294967295.
    ReadFrom(older, {0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3}, 9);
    EXPECT_EQ(older.GetKind(), 7);
    EXPECT_EQ(older.GetFirstValue(), -1);
    EXPECT_EQ(older.GetSecondValue(), 3);

    // A current stream that ends after the kind reads both values as 0.
    SVEmbeddedRef cut(1, 5, 6);
    ReadFrom(cut, {0, 0, 0, 7}, 13);
    EXPECT_EQ(cut.GetKind(), 7);
    EXPECT_EQ(cut.GetFirstValue(), 0);
    EXPECT_EQ(cut.GetSecondValue(), 0);

    // A value cut short is a damaged file, not a silent guess.
    SVEmbeddedRef damaged;
    // Three of the eight bytes of the first value are there, so this is neither a clean end nor a
    // value.
    EXPECT_THROW(ReadFrom(damaged, {0, 0, 0, 7, 1, 2, 3}, 13), SVException);
}

TEST_F(SVEmbeddedRefTest, BaseAnswers)
{
    const SVEmbeddedRef empty;
    EXPECT_FALSE(empty.IsValid());
    // Kind 2 is enough to be valid even with both values 0.
    EXPECT_TRUE(SVEmbeddedRef(2, 0, 0).IsValid());
    EXPECT_EQ(empty.GetSize(nullptr).width, 0);
    EXPECT_EQ(empty.GetDescent(nullptr), 0);
    EXPECT_EQ(Tall(7, 0, 0).GetDescent(nullptr), 2);
    for (int form : {0, 1, 2, 5})
        EXPECT_EQ(empty.GetText(form), "hidden");

    SVMemObject block;
    {
        SVOStream out(block);
        SVEmbeddedRef::WriteReserved(out);
    }
    ASSERT_EQ(block.GetSize(), SVEmbeddedRef::kReservedBytes);
    for (int i = 0; i < block.GetSize(); ++i)
        EXPECT_EQ(block.GetData()[i], 0);
}

TEST_F(SVEmbeddedRefTest, RecordsAreReadAndWrittenBack)
{
    // Free-standing: nothing to write into.
    SVEmbeddedRef free(7, 1, 2);
    free.WriteToRecord();
    EXPECT_EQ(free.GetRecord(), nullptr);

    memory_ref record = NewRecord(SVEmbeddedRef(7, 11, 12));
    {
        // The object reads its values on construction and leaves the record alive when it goes, so
        // the later blocks can use it again.
        SVEmbeddedRef ref(record);
        EXPECT_EQ(ref.GetRecord(), record);
        EXPECT_EQ(ref.GetKind(), 7);
        EXPECT_EQ(ref.GetFirstValue(), 11);
        EXPECT_EQ(ref.GetSecondValue(), 12);
        EXPECT_EQ(ref.GetUserValue(), SVEngineReadHooks::LegacyEncoding());

        auto* raw = static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
        // An old version number is planted so that the write is seen to bring it up to date.
        raw->record_version = 9;
        ref.SetFirstValue(-40);
        // This needs more than 32 bits, so a value cut to four bytes would come back as 0.
        ref.SetSecondValue(1LL << 40);
        ref.WriteToRecord();
        EXPECT_EQ(raw->record_version, SVEmbeddedRef::kRecordVersion);
        EXPECT_NE(raw->data, nullptr);
        // The data written must belong to the same memory manager as the record.
        EXPECT_EQ(gal_get_memory_id(raw->data), gal_get_memory_id(record));

        const SVEmbeddedRef again(record);
        EXPECT_EQ(again.GetFirstValue(), -40);
        EXPECT_EQ(again.GetSecondValue(), 1LL << 40);
    }
    {
        // Objects decoded after text read as it is carry user value 2, after converted text 1;
        // their data is read with that legacy encoding.
        SVEngineReadHooks::SetTextReadAsIs(true);
        const SVEmbeddedRef asIs(record);
        SVEngineReadHooks::SetTextReadAsIs(false);
        const SVEmbeddedRef converted(record);
        // The setting is changed once more before the answers are read: each object keeps the
        // value it took when it was made, so the second still answers 1.
        SVEngineReadHooks::SetTextReadAsIs(true);
        EXPECT_EQ(asIs.GetUserValue(), 2);
        EXPECT_EQ(asIs.GetLegacyEncoding(), 2);
        EXPECT_EQ(converted.GetUserValue(), 1);
        EXPECT_EQ(converted.GetLegacyEncoding(), 1);
    }
    {
        // While the read mode is set the data is taken as version 9: the 8-byte values of the
        // current data then read as 32-bit integers.
        SVGalleyUtils::ReadModeScope older(true);
        const SVEmbeddedRef misread(record);
        EXPECT_EQ(misread.GetKind(), 7);
        // The stored -40 begins with four FF bytes, and those alone are read as the first value.
        EXPECT_EQ(misread.GetFirstValue(), -1);
    }
    gal_dispose_embed_ref(record);
}

TEST_F(SVEmbeddedRefTest, DataObjectsCarryTheirIdAndReadTheWholeRecord)
{
    SVEmbeddedData data(5, 3, 0);
    const SVUUID id("0123abcd-0000-4000-8000-00000000beef");
    data.SetDataId(id);
    const std::vector<unsigned char> bytes = Bytes(data);
    ASSERT_EQ(bytes.size(), 4u + 8u + 4u + 36u);
    // The id's text starts at 16, after 4 for the kind, 8 for the first value and 4 for the
    // length.
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.end()), id.ToString());

    memory_ref record = NewRecord(data);
    EXPECT_EQ(SVEmbeddedData(record).GetDataId(), id);
    auto* raw = static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    // The object can be made from the locked record as well as from its reference, with the same
    // id.
    EXPECT_EQ(SVEmbeddedData(raw).GetDataId(), id);
    gal_dispose_embed_ref(record);

    // Text that names no id gives a new one, never nil.
    SVEmbeddedData odd;
    // Keeps the kind and the first value, then adds a text of length 3 that cannot be an id.
    std::vector<unsigned char> broken(bytes.begin(), bytes.begin() + 12);
    for (unsigned char c : std::vector<unsigned char>{0, 0, 0, 3, 'x', 'y', 'z'})
        broken.push_back(c);
    ReadFrom(odd, broken, 13);
    EXPECT_FALSE(odd.GetDataId().is_nil());
}

TEST_F(SVEmbeddedRefTest, KindReadersMakeTheMostDerivedObject)
{
    memory_ref record = NewRecord(SVEmbeddedRef(7, 0, 0));
    // With no reader for the kind, the base class is made.
    EXPECT_EQ(SVEmbeddedRef::FromRecord(record)->GetDescent(nullptr), 0);
    SVEmbeddedRef::SetKindReader(7, [](memory_ref r) { return std::make_unique<Tall>(r); });
    const std::unique_ptr<SVEmbeddedRef> made = SVEmbeddedRef::FromRecord(record);
    // Removed at once so that other tests get the base class for kind 7; the object already made
    // stays a Tall.
    SVEmbeddedRef::SetKindReader(7, nullptr);
    EXPECT_EQ(made->GetDescent(nullptr), 2);
    EXPECT_EQ(made->GetRecord(), record);
    EXPECT_EQ(SVEmbeddedRef::FromRecord(record)->GetDescent(nullptr), 0);
    gal_dispose_embed_ref(record);
}

} // namespace
