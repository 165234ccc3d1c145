/*
 * Streams voice, actor and voice preference records to memory and back, and checks their byte
 * layout, equality and moves. Bytes and ReadFrom do the conversion; comparing the bytes as well as
 * the objects also catches fields that equality ignores.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/SVVoiceSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const SVStreamObject& object)
{
    SVMemObject block;
    SVOStream out(block);
    object.Write(out);
    // The size is passed along because the bytes contain zeros, which would end a plain C string.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

void ReadFrom(SVStreamObject& object, const std::string& bytes)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Writing leaves the position at the end, so it goes back to the start before reading.
    block.SetPosition(0);
    SVIStream in(block);
    object.Read(in);
}

// Pitch 3, gender 1 and age 4 differ from the fresh values 2, 0 and 2, so a field lost in
// streaming is noticed.
SVVoiceSpec Voice(const std::string& win, const std::string& mac, int speed)
{
    SVVoiceSpec voice;
    voice.SetWinVoice(win);
    voice.SetMacVoice(mac);
    voice.SetSpeed(speed);
    voice.SetPitch(3);
    voice.SetGender(1);
    voice.SetAge(4);
    return voice;
}

TEST(SVSpeechRecordsTest, VoicesAndActorsStreamTheirFieldsInOrder)
{
    const SVVoiceSpec fresh;
    // Six values of four bytes, highest byte first, make 24; the length is given because the
    // literal holds zeros.
    EXPECT_EQ(Bytes(fresh), std::string("\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0\2\0\0\0\0\0\0\0\2", 24))
        << "two empty texts, then Speed 2, Pitch 2, Gender 0, Age 2";
    EXPECT_FALSE(fresh.HasSystemVoice());

    const SVActor actor("Man 1", Voice("HKEY\\Voices\\MSMike", "abcdwxyz", 4));
    SVActor read;
    ReadFrom(read, Bytes(actor));
    EXPECT_EQ(read, actor);
    EXPECT_EQ(read.GetVoiceSpec().GetWinVoice(), "HKEY\\Voices\\MSMike");
    EXPECT_TRUE(read.GetVoiceSpec().HasSystemVoice());
    EXPECT_EQ(Bytes(read), Bytes(actor));

    // A record cut short raises and changes nothing.
    SVActor kept("Old Woman", Voice("", "zzzzzzzz", 1));
    const std::string whole = Bytes(actor);
    // The cut is at the very end, so earlier fields must not reach the object before the whole
    // record is read.
    EXPECT_THROW(ReadFrom(kept, whole.substr(0, whole.size() - 3)), SVException);
    EXPECT_EQ(kept.GetName(), "Old Woman");
    EXPECT_EQ(kept.GetVoiceSpec().GetSpeed(), 1);
}

TEST(SVSpeechRecordsTest, EqualityLeavesTheOtherPlatformsVoiceOutAndMovesEmptyTheSource)
{
    // Only the Windows voice differs, and it does not count; the case of the name and the speed
    // do.
    EXPECT_EQ(SVActor("A", Voice("one", "abcdwxyz", 2)), SVActor("A", Voice("two", "abcdwxyz", 2)));
    EXPECT_NE(SVActor("A", Voice("one", "abcdwxyz", 2)), SVActor("a", Voice("one", "abcdwxyz", 2)));
    EXPECT_NE(SVActor("A", Voice("one", "abcdwxyz", 2)), SVActor("A", Voice("one", "abcdwxyz", 3)));

    SVActor source("Girl 1", Voice("win", "mac00000", 2));
    const SVActor moved(std::move(source));
    EXPECT_EQ(moved.GetName(), "Girl 1");
    EXPECT_EQ(moved.GetVoiceSpec().GetMacVoice(), "mac00000");
    // The source is read after the move on purpose: these classes leave it empty, which C++ does
    // not promise for moved objects in general.
    EXPECT_EQ(source.GetName(), "");
    EXPECT_EQ(source.GetVoiceSpec().GetWinVoice(), "");
    EXPECT_EQ(source.GetVoiceSpec().GetMacVoice(), "");
}

TEST(SVSpeechRecordsTest, VoicePrefsKeepTheMutedElementsAndTheNarrator)
{
    SVVoicePrefs prefs;
    prefs.SetMutedElements({"ACTION", "SHOT"});
    SVCharacter narrator;
    narrator.SetActor("Man 2");
    prefs.SetNarrator(narrator);
    SVVoicePrefs read;
    ReadFrom(read, Bytes(prefs));
    EXPECT_EQ(read, prefs);
    EXPECT_EQ(read.GetMutedElements(), (std::set<std::string>{"ACTION", "SHOT"}));
    EXPECT_EQ(read.GetNarrator().GetActor(), "Man 2");
    EXPECT_EQ(Bytes(read), Bytes(prefs));
}

} // namespace
