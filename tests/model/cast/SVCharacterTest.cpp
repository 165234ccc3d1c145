/*
 * Covers the binary form of a character, its voices and its comparison. The record carries the
 * name and the actor, while service and voices stay out of it yet still count for equality, so a
 * character read back differs from its source until they are set again. A failed read must leave
 * the target untouched.
 */
#include "model/cast/SVCharacter.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(SVCharacterTest, TheBinaryFormHoldsNameAndActorOnly)
{
    SVCharacter anna("ANNA");
    anna.SetActor("Samantha");
    anna.SetService("premium");
    anna.AddVoice("premium", "Aria");
    SVMemObject block;
    {
        // The inner scope ends the output stream before the block is measured and read.
        SVOStream out(block);
        anna.Write(out);
    }
    // Two length-prefixed strings: 4 + 4 bytes, then 4 + 8 bytes.
    EXPECT_EQ(block.GetSize(), 20);
    SVCharacter read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(read.GetName(), "ANNA");
    EXPECT_EQ(read.GetActor(), "Samantha");
    EXPECT_TRUE(read.GetService().empty());
    EXPECT_TRUE(read.GetVoices().empty());
    EXPECT_NE(read, anna);
    read.SetService("premium");
    read.AddVoice("premium", "Aria");
    EXPECT_EQ(read, anna);
}

TEST(SVCharacterTest, ARecordCutShortLeavesTheCharacterAsItWas)
{
    SVCharacter anna("ANNA");
    anna.SetActor("Samantha");
    SVMemObject whole;
    {
        SVOStream out(whole);
        anna.Write(out);
    }
    const std::string bytes(reinterpret_cast<const char*>(whole.GetData()), static_cast<std::size_t>(whole.GetSize()));
    // Cut anywhere: before the name's count, inside it, inside the name, right after the name,
    // inside the actor's count or inside the actor.
    for (int cut = 0; cut < whole.GetSize(); ++cut) {
        // With 20 bytes the cuts run from 0 to 19. At 8 the name is complete but the actor's count
        // is missing, so a read that stored the name at once would fail here.
        SCOPED_TRACE(cut);
        SVMemObject block;
        block.Write(bytes.data(), cut);
        block.SetPosition(0);
        SVIStream in(block);
        SVCharacter read("BOB");
        // Values unlike the record's make any partial change show up in the comparison.
        read.SetActor("Alex");
        read.SetService("system");
        const SVCharacter before = read;
        EXPECT_THROW(read.Read(in), SVException);
        EXPECT_EQ(read, before);
    }
}

TEST(SVCharacterTest, VoicesKeepTheFirstPerServiceAndCompareAsMaps)
{
    SVCharacter a("BOB");
    a.AddVoice("system", "Alex");
    // The second voice for a service is ignored, so Alex stays.
    a.AddVoice("system", "Fred");
    a.AddVoice("premium", "Onyx");
    EXPECT_EQ(a.GetVoices().at("system"), "Alex");
    EXPECT_EQ(a.GetVoice(), "") << "no current service, no voice under the empty name";
    a.AddVoice("", "Default");
    EXPECT_EQ(a.GetVoice(), "Default");
    a.SetService("premium");
    // GetVoice looks up the current service, so changing it switches the answer from Default to
    // Onyx.
    EXPECT_EQ(a.GetVoice(), "Onyx");

    // The same voices added in another order.
    SVCharacter b(SVNameObject("BOB"));
    b.SetService("premium");
    b.AddVoice("", "Default");
    b.AddVoice("premium", "Onyx");
    b.AddVoice("system", "Alex");
    EXPECT_EQ(a, b);
    b.SetActor("x");
    EXPECT_NE(a, b);
    SVCharacter c(a);
    EXPECT_EQ(c, a);
    // Names compare with case here.
    c.SetName("bob");
    EXPECT_NE(c, a);
}

} // namespace
