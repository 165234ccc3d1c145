#include "platform/speech/SCSpeechVoices.h"
#include "platform/speech/SCVoiceDescriptionCache.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCSpeechVoices, InstalledVoicesAreListedAndDescribedBySpec) {
    const int count = CountVoices();
    ASSERT_GT(count, 0) << "espeak-ng's voice data is not installed";
    SCVoiceSpec first;
    // Voices are numbered from 1 to count inclusive, so 0 and count + 1 are the nearest numbers
    // that must be refused.
    ASSERT_EQ(GetIndVoice(1, first), 0);
    EXPECT_EQ(first.creator, kSpeechSynthesizerCreator);
    SCVoiceSpec last;
    EXPECT_EQ(GetIndVoice(count, last), 0);
    EXPECT_EQ(GetIndVoice(0, last), kVoiceNotFound);
    EXPECT_EQ(GetIndVoice(count + 1, last), kVoiceNotFound);

    SCVoiceDescription description;
    ASSERT_EQ(GetVoiceDescription(first, description), 0);
    EXPECT_EQ(description.voice, first);
    EXPECT_FALSE(description.name.empty());
    EXPECT_EQ(VoiceSpecForIdentifier(description.identifier), first); // the spec follows the voice's name

    const SCVoiceSpec english = VoiceSpecForIdentifier("gmw/en-US");
    ASSERT_EQ(GetVoiceDescription(english, description), 0);
    EXPECT_EQ(description.language, "en-us");
    EXPECT_NE(description.name.find("English"), std::string::npos);

    EXPECT_EQ(GetVoiceDescription(VoiceSpecForIdentifier("no/such-voice"), description), kVoiceNotFound);
    EXPECT_EQ(GetVoiceDescription({0x61706C65, english.id}, description), kVoiceNotFound); // another synthesiser's
}

TEST(SCVoiceDescriptionCache, AVoiceIsAskedForOnceAndAFailureIsNotKept) {
    int asked = 0;
    bool available = false;
    // The lookup holds the counter and the flag by reference, so the test can make voice 2
    // available later without building a new cache.
    SCVoiceDescriptionCache cache([&](const SCVoiceSpec& voice, SCVoiceDescription& description) {
        ++asked;
        if (!available && voice.id == 2)
            return kVoiceNotFound;
        description.voice = voice;
        description.name = "Voice " + std::to_string(voice.id);
        return 0;
    });
    SCVoiceDescription description;
    ASSERT_EQ(cache.Get({kSpeechSynthesizerCreator, 1}, description), 0);
    ASSERT_EQ(cache.Get({kSpeechSynthesizerCreator, 1}, description), 0);
    EXPECT_EQ(description.name, "Voice 1");
    EXPECT_EQ(asked, 1);
    // Same identifier, other creator: another voice.
    ASSERT_EQ(cache.Get({0, 1}, description), 0);
    EXPECT_EQ(asked, 2);

    description.name = "untouched";
    // A failed lookup must leave the caller's description as it was, which the marker text set
    // above reveals.
    EXPECT_EQ(cache.Get({kSpeechSynthesizerCreator, 2}, description), kVoiceNotFound);
    EXPECT_EQ(description.name, "untouched");
    available = true;
    EXPECT_EQ(cache.Get({kSpeechSynthesizerCreator, 2}, description), 0);
    // Four lookups in all: one for each of the two voices with id 1, and two for voice 2, whose
    // failure was not stored and so was asked again.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(description.name, "Voice 2");
}

TEST(SCVoiceDescriptionCache, TheProcessCacheDescribesTheSystemsVoices) {
    SCVoiceSpec voice;
    ASSERT_EQ(GetIndVoice(1, voice), 0);
    SCVoiceDescription cached, direct;
    ASSERT_EQ(GetCachedVoiceDescription(voice, cached), 0);
    ASSERT_EQ(GetVoiceDescription(voice, direct), 0);
    EXPECT_EQ(cached.identifier, direct.identifier);
    EXPECT_EQ(GetCachedVoiceDescription(VoiceSpecForIdentifier("no/such-voice"), cached), kVoiceNotFound);
}
