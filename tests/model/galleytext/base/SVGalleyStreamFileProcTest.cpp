/*
 * Drives the engine's file procedure over the project's streams, first with single calls and then
 * with whole documents saved and read back. The helpers pass position and length by pointer, as
 * the engine does, and hand back the answer together with the position the procedure left. Memory
 * blocks serve most tests; file streams add buffering and a write that the system refuses. The
 * last test runs the gathering writer beside the plain one and expects the same answers and bytes.
 */
#include "model/galleytext/base/SVGalleyStreamFileProc.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/base/BaseTestEngine.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

SVMemObject BlockOf(const std::string& bytes)
{
    SVMemObject block;
    block.Write(bytes.data(), int(bytes.size()));
    // Rewinds the block, so that a reader starts at its first byte.
    block.SetPosition(0);
    return block;
}

std::string BytesOf(const SVMemObject& block)
{
    // The size is passed explicitly because the bytes may hold zeros, as a filled gap does.
    return std::string(reinterpret_cast<const char*>(block.GetData()), size_t(block.GetSize()));
}

// Reads through the procedure with a plain buffer: {answer, bytes read, position after}.
struct ReadResult {
    int64_t answer;
    std::string bytes;
    int64_t position;
};

ReadResult ReadThrough(SVIStream& stream, int64_t position, int64_t length)
{
    // The dashes show which bytes a refused read left alone. A negative length gets an empty
    // buffer but still reaches the procedure unchanged as the count.
    std::string buffer(size_t(length > 0 ? length : 0), '-');
    int64_t at = position;
    int64_t count = length;
    const int64_t answer = SVGalleyStreamFileProc::Read(buffer.data(), gal_file_transfer, &at, &count, &stream);
    return {answer, buffer, at};
}

int64_t Write(SVOStream& stream, int64_t position, const std::string& bytes, int64_t* after = nullptr)
{
    int64_t at = position;
    int64_t count = int64_t(bytes.size());
    // The procedure takes a pointer to changeable bytes, which the const parameter cannot give.
    std::string copy = bytes;
    const int64_t answer = SVGalleyStreamFileProc::Write(copy.data(), gal_file_transfer, &at, &count, &stream);
    if (after)
        *after = at;
    return answer;
}

// Caps the size of files this process writes, for its lifetime.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the stream can report.
    explicit FileSizeLimit(rlim_t bytes) : mSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        rlimit capped = mPrevious;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so the handler found at the start is not
        // in force while the cap still holds.
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mPrevious{};
    void (*mSignal)(int);
};

} // namespace

TEST(SVGalleyStreamFileProcTest, ReadsAtPositionsAndRefusesWhatLiesPastTheEnd)
{
    SVMemObject block = BlockOf("0123456789");
    SVIStream stream(block);
    struct Case {
        int64_t position, length;
        int64_t answer;
        std::string bytes;
        int64_t after;
    };
    // A read is accepted when position + length is at most 10, the size of the block: 10 + 0
    // passes, while 8 + 3 and 11 + 0 do not. A success moves the position on by the length; a
    // refusal leaves it where it was.
    const Case cases[] = {
        {0, 4, 0, "0123", 4},
        {6, 4, 0, "6789", 10},  // forward jump
        {2, 3, 0, "234", 5},    // backward jump
        {10, 0, 0, "", 10},     // nothing at the very end
        {8, 3, gal_err_end_of_file, "---", 8},  // would pass the end: nothing read
        {11, 0, gal_err_end_of_file, "", 11},
        {-1, 2, gal_err_position, "--", -1},
        {0, -2, gal_err_position, "", 0},
    };
    // One stream serves all the cases in turn, so each read has to go to its own position wherever
    // the case before it stopped.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " length " << c.length);
        const ReadResult result = ReadThrough(stream, c.position, c.length);
        EXPECT_EQ(result.answer, c.answer);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.position, c.after);
    }
}

TEST(SVGalleyStreamFileProcTest, OtherVerbsReportTheLengthOrDoNothing)
{
    SVMemObject block = BlockOf("abcdef");
    SVIStream input(block);
    SVMemObject written;
    SVOStream output(written);
    output.WriteBytes("xyz", 3);
    for (int64_t verb : {gal_file_get_length, gal_file_no_transfer, gal_file_set_end, gal_file_get_file, int64_t(9)}) {
        SCOPED_TRACE(verb);
        // A value that no length can have shows whether the procedure wrote to the buffer.
        int64_t reported = -7;
        int64_t at = 1;
        int64_t length = 2;
        EXPECT_EQ(SVGalleyStreamFileProc::Read(&reported, verb, &at, &length, &input), 0);
        // The input holds 6 bytes and the output 3, so each side must report its own stream's
        // length.
        EXPECT_EQ(reported, verb == gal_file_get_length ? 6 : -7);
        reported = -7;
        EXPECT_EQ(SVGalleyStreamFileProc::Write(&reported, verb, &at, &length, &output), 0);
        EXPECT_EQ(reported, verb == gal_file_get_length ? 3 : -7);
        EXPECT_EQ(at, 1);
        EXPECT_EQ(length, 2);
    }
    EXPECT_EQ(BytesOf(written), "xyz");
}

// Inside an object's block the data ends where the block does: what follows belongs to others.
TEST(SVGalleyStreamFileProcTest, AReadInsideAnObjectBlockEndsWithTheBlock)
{
    // Runs the test's checks from inside ReadObject, while the stream is limited to this object's
    // block.
    struct Probe : SVStreamObject {
        std::function<void(SVIStream&)> inside;
        void Read(SVIStream& stream) override { inside(stream); }
        void Write(SVOStream& stream) const override { stream.WriteBytes("ABCD", 4); }
    } probe;
    SVMemObject block;
    {
        SVOStream output(block);
        output.WriteObject(probe);
        // These bytes make the stream 12 long, while the object's block ends at 8. A length taken
        // from the whole stream would therefore show.
        output.WriteBytes("tail", 4);
    }
    SVIStream input(block);
    // The checks sit in a callback; without this flag the test would pass even if the callback
    // were not called.
    bool ran = false;
    probe.inside = [&](SVIStream& stream) {
        ran = true;
        int64_t length = 0;
        int64_t at = 0;
        int64_t none = 0;
        EXPECT_EQ(SVGalleyStreamFileProc::Read(&length, gal_file_get_length, &at, &none, &stream), 0);
        EXPECT_EQ(length, 8);
        // The object's own bytes start at 4 and end with the block at 8. The next read would end
        // at 10, which is inside the stream but outside the block, and is refused.
        EXPECT_EQ(ReadThrough(stream, 4, 4).bytes, "ABCD");
        EXPECT_EQ(ReadThrough(stream, 6, 4).answer, gal_err_end_of_file);
    };
    input.ReadObject(probe);
    EXPECT_TRUE(ran);
}

TEST(SVGalleyStreamFileProcTest, WritesOverwriteAppendAndFillGapsWithZeros)
{
    SVMemObject block;
    SVOStream output(block);
    int64_t after = 0;
    EXPECT_EQ(Write(output, 0, "hello", &after), 0);
    EXPECT_EQ(after, 5);
    // The position after a write is the end of that write, 1 + 2 = 3, and not the end of the
    // stream, which stays at 5.
    EXPECT_EQ(Write(output, 1, "EL", &after), 0);
    EXPECT_EQ(after, 3);
    EXPECT_EQ(Write(output, 8, "!", &after), 0);
    EXPECT_EQ(after, 9);
    // Writing at 8 after 5 bytes leaves places 5 to 7 as zeros. The length 9 is given because the
    // literal would otherwise end at the first zero.
    EXPECT_EQ(BytesOf(block), std::string("hELlo\0\0\0!", 9));
    EXPECT_EQ(Write(output, -1, "x"), gal_err_position);
    EXPECT_EQ(BytesOf(block).size(), 9u);
}

TEST(SVGalleyStreamFileProcTest, MemoryReferenceBuffersAreSizedForARead)
{
    BaseTestEngine engine;
    SVMemObject block = BlockOf("engine bytes");
    SVIStream input(block);
    memory_ref target = gal_alloc_memory(engine.manager(), 1, 0, 0, true);
    // 7 + 5 is exactly the 12 bytes of the block, so the read takes its last word, and the memory
    // must come out 5 bytes large.
    int64_t at = 7;
    int64_t length = 5;
    ASSERT_EQ(SVGalleyStreamFileProc::Read(target, gal_file_transfer_ref, &at, &length, &input), 0);
    ASSERT_EQ(gal_get_memory_size(target), 5);
    EXPECT_EQ(std::string(static_cast<const char*>(gal_lock_memory(target)), 5), "bytes");
    gal_unlock_memory(target);

    SVMemObject written;
    SVOStream output(written);
    // Only the position is reset; the length of 5 carries over from the read.
    at = 0;
    EXPECT_EQ(SVGalleyStreamFileProc::Write(target, gal_file_transfer_ref, &at, &length, &output), 0);
    EXPECT_EQ(BytesOf(written), "bytes");
    EXPECT_EQ(at, 5);
    gal_dispose_memory(target);
}

TEST(SVGalleyStreamFileProcTest, FileStreamsTakeAndGiveBackTheBytes)
{
    SVTempFolder folder;
    const SVFile file(SVFileSpec(folder.File("doc.bin")));
    const std::string big(30000, 'q'); // larger than the file stream's window
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        ASSERT_EQ(stream.GetOpenError(), 0);
        SVOStream output(stream);
        EXPECT_EQ(Write(output, 0, "head"), 0);
        EXPECT_EQ(Write(output, 4, big), 0);
        // Goes back to the start after the large write, so bytes already passed have to be
        // replaced in the file.
        EXPECT_EQ(Write(output, 0, "HE"), 0);
        // Closed before the file is opened again, so that the reader finds all the bytes.
        stream.Close();
    }
    SVFileStream stream(file, SVFileStream::kRead);
    SVIStream input(stream);
    EXPECT_EQ(ReadThrough(input, 0, 6).bytes, "HEadqq");
    EXPECT_EQ(ReadThrough(input, 4, int64_t(big.size())).bytes, big);
    // The file holds 4 + 30000 = 30004 bytes, and this read would end at 30005.
    EXPECT_EQ(ReadThrough(input, 30000, 5).answer, gal_err_end_of_file);
}

// A file that may grow no further (the process's file-size limit, with its signal ignored): the
// failed write is an error, never success.
TEST(SVGalleyStreamFileProcTest, AWriteTheFileRefusesIsReported)
{
    SVTempFolder folder;
    const SVFile file(SVFileSpec(folder.File("capped.bin")));
    SVFileStream stream(file, SVFileStream::kReplace);
    ASSERT_EQ(stream.GetOpenError(), 0);
    SVOStream output(stream);
    int64_t after = 0;
    int64_t answer = 0;
    {
        const FileSizeLimit limit(4096);
        // Twice the stream's buffer, so the bytes cannot all wait there and the refusal shows
        // during this call. The limit is lifted at the end of the scope, before the results are
        // checked.
        answer = Write(output, 0, std::string(SVFileStream::kBufferSize * 2, 'x'), &after);
    }
    EXPECT_EQ(answer, gal_err_disk_full);
    // A failed write leaves the caller's position where it was.
    EXPECT_EQ(after, 0);
}

namespace {

// A whole save through the procedure from the output's position; answers the first failure.
int64_t Save(memory_ref doc, SVOStream& output)
{
    // The three steps share one position, each going on where the last one stopped, so their order
    // fixes the layout of the saved document. After a failure the later steps are skipped.
    int64_t position = output.GetPosition();
    int64_t answer = gal_write_doc(doc, &position, nullptr, 0, SVGalleyStreamFileProc::Write, &output, 0);
    if (!answer)
        answer = gal_save_doc_parts(doc, SVGalleyStreamFileProc::Write, nullptr, &position, &output);
    if (!answer)
        answer = gal_write_doc_data(doc, &position, SVGalleyStreamFileProc::Write, &output);
    // The position the engine was given back must agree with the stream's own, after a failure
    // too.
    EXPECT_EQ(position, output.GetPosition());
    return answer;
}

// Mixes ASCII, an accented letter, a dash and a character that takes two units, so a loss or swap
// of bytes in either direction shows in the comparison.
const std::u16string kText = u"INT. KITCHEN - NIGHT\rShe opens the fridge.\r\u00C9clair \u2014 \U0001F600\r";

} // namespace

TEST(SVGalleyStreamFileProcTest, ADocumentRoundTripsThroughMemoryAndFileStreams)
{
    BaseTestEngine engine;
    BaseTestDocument source(engine);
    source.append(kText);
    SVTempFolder folder;
    const SVFile file(SVFileSpec(folder.File("doc.gal")));
    SVMemObject block;
    {
        SVOStream memory(block);
        // The four bytes of this number move the start of the document to 4, the position the
        // reads below begin from.
        memory.WriteInt(77); // the document starts where the stream is
        ASSERT_EQ(Save(source.ref(), memory), 0);
        SVFileStream stream(file, SVFileStream::kReplace);
        SVOStream output(stream);
        output.WriteInt(77);
        ASSERT_EQ(Save(source.ref(), output), 0);
        stream.Close();
    }
    SVFileStream stream(file, SVFileStream::kRead);
    SVIStream fromFile(stream);
    SVIStream fromMemory(block);
    for (SVIStream* input : {&fromMemory, &fromFile}) {
        BaseTestDocument copy(engine);
        int64_t position = 4;
        ASSERT_EQ(gal_read_doc(copy.ref(), &position, nullptr, 0, SVGalleyStreamFileProc::Read, input), 0);
        EXPECT_EQ(copy.text(), kText);
        // The file's reader is measured against the memory block too, so both saves must take the
        // same number of bytes.
        EXPECT_EQ(position, block.GetSize());
    }
}

TEST(SVGalleyStreamFileProcTest, ATruncatedDocumentIsAnErrorAndTheTextStaysUsable)
{
    BaseTestEngine engine;
    BaseTestDocument source(engine);
    source.append(kText);
    SVMemObject whole;
    {
        SVOStream output(whole);
        ASSERT_EQ(Save(source.ref(), output), 0);
    }
    // The cuts range from an empty stream to one that lacks just its last 21 bytes; each must make
    // the read fail.
    for (int cut : {0, 10, whole.GetSize() / 2, whole.GetSize() - 21}) {
        SCOPED_TRACE(cut);
        SVMemObject part;
        part.Write(whole.GetData(), cut);
        SVIStream input(part);
        BaseTestDocument copy(engine);
        int64_t position = 0;
        EXPECT_NE(gal_read_doc(copy.ref(), &position, nullptr, 0, SVGalleyStreamFileProc::Read, &input), 0);
        // An edit after the failed read shows that the document can still be used. The text is
        // searched rather than compared whole, since part of the source may have been read before
        // the failure.
        copy.append(u"still here");
        EXPECT_NE(copy.text().find(u"still here"), std::u16string::npos);
    }
}

// Two roads to one answer: a course of writes through the gathering procedure, flushed at its
// end, answers every write and the length as the stream's own procedure answers them and leaves
// the stream holding the same bytes, over streams that begin empty, holding bytes or positioned
// before their end; writes overwrite what was gathered, leave gaps, reach back before where the
// gathering began and are refused, their bytes in a buffer or in engine memory.
TEST(SVGalleyStreamFileProcTest, GatheredWritesAnswerAndLeaveTheBytesOfWritesToTheStream)
{
    BaseTestEngine engine;
    struct Step {
        int64_t position;
        std::string bytes;  // "?" asks the length
        bool inMemory = false;
    };
    // One run of steps over a stream that first holds `held` and is positioned at `at`.
    struct Course {
        const char* name;
        std::string held;
        int at;
        std::vector<Step> steps;
    };
    const std::string big(5000, 'b');
    // In "gaps past the end", "gap" at 5 ends at 8, so the length asked next is 8. "far" at 20
    // then stretches the stream to 23, and "z" at 3 fills one byte of the first gap. In "after
    // held bytes", the large write ends at 8 + 5000 = 5008, where "end" follows directly.
    const Course courses[] = {
        {"blocks one after another", "", 0, {{0, "FFFF0000"}, {8, "data"}, {12, "FFFE"}, {0, "?"}}},
        {"after held bytes", "held", 4, {{4, "head"}, {8, big}, {4, "HEAD"}, {0, "?"}, {5008, "end"}}},
        {"a header written again", "", 0, {{0, "0000"}, {4, "12345"}, {0, "0009"}, {9, "x"}}},
        {"gaps past the end", "ab", 2, {{5, "gap"}, {0, "?"}, {20, "far"}, {3, "z"}}},
        {"back before the start", "0123456789", 10, {{10, "ten"}, {2, "xy"}, {13, "more"}, {0, "AB"}, {17, "!"}}},
        {"positioned before the end", "0123456789", 3, {{3, "abc"}, {6, "defgh"}, {0, "?"}}},
        {"refused", "", 0, {{0, "ok"}, {-1, "no"}, {int64_t(INT_MAX), "no"}, {2, "after"}}},
        {"blocks in engine memory", "held", 4,
         {{4, "FFFF0000"}, {12, "data", true}, {16, "", true}, {16, big, true}, {2, "back", true}, {5030, "far", true},
          {0, "?"}}},
    };
    for (const Course& course : courses) {
        SCOPED_TRACE(course.name);
        SVMemObject direct;
        SVMemObject gathered;
        {
            SVOStream directStream(direct);
            SVOStream gatheredStream(gathered);
            // Both streams get the same bytes and position before the gathering is made, so that
            // it begins where the direct writes begin.
            for (SVOStream* stream : {&directStream, &gatheredStream}) {
                stream->WriteBytes(course.held.data(), int(course.held.size()));
                stream->SetPosition(course.at);
            }
            SVGalleyStreamFileProc::Gathered gathering(gatheredStream);
            for (const Step& step : course.steps) {
                SCOPED_TRACE(step.position);
                // Each side has a copy of its own, so neither call can change what the other one
                // writes.
                std::string directBytes = step.bytes;
                std::string gatheredBytes = step.bytes;
                const int64_t verb = step.bytes == "?" ? gal_file_get_length
                                     : step.inMemory     ? gal_file_transfer_ref
                                                         : gal_file_transfer;
                // When the length is asked, this variable is also the buffer that receives the
                // answer, so the comparison of lengths below compares the two answers as well.
                int64_t directLength = verb == gal_file_get_length ? 0 : int64_t(step.bytes.size());
                int64_t gatheredLength = directLength;
                int64_t directAt = step.position;
                int64_t gatheredAt = step.position;
                void* directBuffer = verb == gal_file_get_length ? static_cast<void*>(&directLength) : directBytes.data();
                void* gatheredBuffer =
                    verb == gal_file_get_length ? static_cast<void*>(&gatheredLength) : gatheredBytes.data();
                memory_ref held = nullptr;
                if (step.inMemory) {
                    // Both calls read the same engine memory, so it is disposed of only after both
                    // have run.
                    held = gal_new_memory_from(engine.manager(), step.bytes.data(), 1, int64_t(step.bytes.size()));
                    directBuffer = held;
                    gatheredBuffer = held;
                }
                EXPECT_EQ(SVGalleyStreamFileProc::Gathered::GatheredWrite(gatheredBuffer, verb, &gatheredAt,
                              &gatheredLength, &gathering),
                          SVGalleyStreamFileProc::Write(directBuffer, verb, &directAt, &directLength, &directStream));
                // Compared after refused steps too: a refusal must leave both positions alike.
                EXPECT_EQ(gatheredAt, directAt);
                EXPECT_EQ(gatheredLength, directLength);
                if (held)
                    gal_dispose_memory(held);
            }
            // Gathered bytes may not have reached the stream before this, so the blocks are
            // compared only afterwards. The flush must come while the stream still exists.
            EXPECT_EQ(gathering.Flush(), 0);
        }
        EXPECT_EQ(BytesOf(gathered), BytesOf(direct));
    }
}
