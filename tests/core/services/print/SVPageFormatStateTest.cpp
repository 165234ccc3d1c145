#include "core/services/print/SVPageFormatState.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <gtest/gtest.h>

namespace {

TEST(SVPageFormatState, SkipsThePlatformRecordAndWritesNoData) {
    SVMemObject bytes;
    {
        SVOStream out(bytes);
        out.WriteInt(SVPageFormatState::kValidTag).WriteInt(0).WriteInt(4).WriteInt(0x11223344).WriteInt(77);
    }
    SVIStream in(bytes);
    SVPageFormatState state;
    state.Read(in);
    EXPECT_EQ(state.GetTag(), SVPageFormatState::kValidTag);
    int after = 0;
    in.ReadInt(after);
    EXPECT_EQ(after, 77);

    SVMemObject written;
    {
        SVOStream out(written);
        state.Write(out);
        SVPageFormatState().Write(out); // not a valid record: nothing
    }
    SVIStream back(written);
    EXPECT_EQ(back.GetBytesLeft(), 12);
    SVPageFormatState reread;
    reread.Read(back);
    EXPECT_EQ(reread.GetTag(), SVPageFormatState::kValidTag);
    EXPECT_EQ(reread.GetLength(), 0);
}

TEST(SVPageFormatState, ALengthPastTheBytesLeftIsACorruptedFile) {
    for (const int length : {9, -1, 0x7fffffff}) {
        SVMemObject bytes;
        {
            SVOStream out(bytes);
            out.WriteInt(SVPageFormatState::kValidTag).WriteInt(0).WriteInt(length).WriteInt(1).WriteInt(2);
        }
        SVIStream in(bytes);
        SVPageFormatState state(SVPageFormatState::kValidTag, 0);
        EXPECT_THROW(state.Read(in), SVException) << length;
        // The record that failed changed nothing.
        EXPECT_EQ(state.GetTag(), SVPageFormatState::kValidTag) << length;
        EXPECT_EQ(state.GetLength(), 0) << length;
    }
    // Another tag ends the read after it.
    SVMemObject bytes;
    {
        SVOStream out(bytes);
        out.WriteInt(12).WriteInt(99);
    }
    SVIStream in(bytes);
    SVPageFormatState state;
    state.Read(in);
    EXPECT_NE(state.GetTag(), SVPageFormatState::kValidTag);
    EXPECT_EQ(in.GetBytesLeft(), 4);
}

} // namespace
