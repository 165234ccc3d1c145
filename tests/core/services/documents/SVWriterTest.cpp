/*
 * Checks how the current writer is built from the preferences, changed and announced, and how
 * writers are stored in a byte stream. In the preference tests the fixture installs a source that
 * reads a temporary store; NextStart() installs it again, which drops the held writer and forces a
 * fresh read. SetCurrentWriter keeps the ID, stores the new name and sends a message that
 * observers and writer managers react to. The stream tests build bytes by hand with WriterBytes()
 * and its helpers, then compare them with the output or feed damaged variants to the reader.
 */
#include "core/services/documents/SVWriter.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every test starts with an empty preference store in a home of its own and the current writer
// made from the preferences, as the program makes it; the built-in writer comes back afterwards.
class SVWriterPreferencesTest : public testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so the
    // source is in place only while the temporary home and preferences exist.
    SVWriterPreferencesTest() { SVWriter::SetCurrentWriterSource(&SVWriter::MakeFromPreferences); }
    ~SVWriterPreferencesTest() override { SVWriter::SetCurrentWriterSource(nullptr); }

    // What the program finds on its next start: nothing held, everything read again.
    static SVWriter NextStart() {
        SVWriter::SetCurrentWriterSource(&SVWriter::MakeFromPreferences);
        return SVWriter::GetCurrentWriter();
    }

    SVTempHome home;
    SVScopedPreferences preferences;
};

std::string StoredString(const char* key) {
    // The marker lets a test tell a missing key from one that stores an empty string.
    std::string value = "<absent>";
    if (SVPreferences().HasKey(key))
        SVPreferences().GetString(key, value);
    return value;
}

// Whether a read raised "Corrupted file".
bool RaisesCorruptedFile(const std::function<void()>& read) {
    try {
        read();
    } catch (const SVException& e) {
        // An SVException with another text gives false; an exception of another type passes
        // through and fails the test.
        return std::string(e.what()) == "Corrupted file";
    }
    return false;
}

SVMemObject Bytes(const std::string& bytes) {
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    return block;
}

std::string AsString(const SVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// Writes the highest byte first, after a cast to unsigned that gives negative values a defined bit
// pattern: 1000 becomes 00 00 03 E8 and -1 becomes FF FF FF FF.
std::string Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// The length counts bytes, not characters: "Ann" takes 4 + 3 = 7 bytes, and an accented e in UTF-8
// adds two.
std::string Counted(const std::string& text) { return Int32(static_cast<std::int32_t>(text.size())) + text; }

// Layout of one writer: counted name, three 32-bit colour parts, counted ID. For "Ann" and
// "ann-id" the colour starts at offset 7, the ID's length at 19 and its text at 23, 29 bytes in
// all.
std::string WriterBytes(const std::string& name, int red, int green, int blue, const std::string& id) {
    return Counted(name) + Int32(red) + Int32(green) + Int32(blue) + Counted(id);
}

} // namespace

TEST_F(SVWriterPreferencesTest, FirstUseTakesTheAccountNameAndDefaultColourAndStoresANewID) {
    const SVWriter first = SVWriter::GetCurrentWriter();
    EXPECT_EQ(first.GetName(), SVPreferencesFactory::GetAccountFullName());
    EXPECT_EQ(first.GetColor(), SVColor(25443, 42919, 61423));
    SVUUID parsed = SVUUID::Nil();
    ASSERT_TRUE(SVUUID::FromString(first.GetID(), parsed));
    EXPECT_NE(parsed, SVUUID::Nil());
    EXPECT_EQ(first.GetID(), parsed.ToString()); // the lower-case text form
    EXPECT_EQ(StoredString(sv::prefs::kWriterID), first.GetID());
    // The name and colour defaults are not written: they follow the account until chosen.
    EXPECT_EQ(StoredString(sv::prefs::kWriterName), "<absent>");

    // The stored ID must be found again, not replaced by another random one.
    EXPECT_EQ(NextStart().GetID(), first.GetID());
}

TEST_F(SVWriterPreferencesTest, StoredValuesOverrideTheDefaults) {
    {
        SVPreferences stored;
        stored.SetString(sv::prefs::kWriterName, "Ann Lee");
        stored.SetColor(sv::prefs::kWriterColor, SVColor(1, 2, 3));
        stored.SetString(sv::prefs::kWriterID, "not-a-uuid"); // kept as stored
    }
    const SVWriter writer = NextStart();
    EXPECT_EQ(writer.GetName(), "Ann Lee");
    EXPECT_EQ(writer.GetColor(), SVColor(1, 2, 3));
    EXPECT_EQ(writer.GetID(), "not-a-uuid");
}

TEST_F(SVWriterPreferencesTest, SetCurrentWriterKeepsTheIDStoresTheChoiceAndAnnouncesEachTime) {
    const SVWriter before = SVWriter::GetCurrentWriter();
    SVWriterManager document;
    document.AddWriter(SVWriter("Ann", SVColor(), "ann-id"));
    document.AddWriter(before);

    SVRecordingObserver::Log log;
    SVRecordingObserver observer("listener", &log);
    std::vector<SVWriterResetMessage> messages;
    std::vector<std::string> currentSeen;
    observer.SetReaction([&](const SVNotification& notification) {
        // The message is copied so that it can be checked after the dispatch; reading the current
        // writer here as well shows that the change is made before it is announced.
        messages.push_back(*dynamic_cast<const SVWriterResetMessage*>(notification.GetMessage()));
        currentSeen.push_back(SVWriter::GetCurrentWriter().GetName());
    });
    SVNotificationCenter::GetInstance().AddObserver(&observer, kWriterResetMessageName);

    SVWriter::SetCurrentWriter("Bea", SVColor(100, 200, 300));
    SVWriter::SetCurrentWriter("Bea", SVColor(100, 200, 300)); // unchanged: announced all the same
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].GetOldWriter().GetName(), before.GetName());
    EXPECT_EQ(messages[0].GetNewWriter().GetName(), "Bea");
    // Writers compare by ID alone, so a new name and colour leave them equal.
    EXPECT_EQ(messages[0].GetOldWriter(), messages[0].GetNewWriter()); // one identity
    EXPECT_EQ(messages[1].GetOldWriter().GetName(), "Bea");
    EXPECT_EQ(log[0].sender, nullptr);
    EXPECT_EQ(currentSeen, (std::vector<std::string>{"Bea", "Bea"})); // listeners see the new writer

    EXPECT_EQ(SVWriter::GetCurrentWriter().GetID(), before.GetID());
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetColor(), SVColor(100, 200, 300));
    EXPECT_EQ(StoredString(sv::prefs::kWriterName), "Bea");
    EXPECT_EQ(StoredString(sv::prefs::kWriterID), before.GetID());
    EXPECT_EQ(document.GetWriter(2).GetName(), "Bea"); // the document's entry follows, at its number
    EXPECT_EQ(document.GetWriter(1).GetName(), "Ann");

    const SVWriter restarted = NextStart();
    EXPECT_EQ(restarted.GetName(), "Bea");
    EXPECT_EQ(restarted.GetID(), before.GetID());
}

TEST_F(SVWriterPreferencesTest, WithoutASourceTheRenamedWriterKeepsItsID) {
    SVWriter::SetCurrentWriterSource(nullptr);
    const std::string id = SVWriter::GetCurrentWriter().GetID();
    SVWriter::SetCurrentWriter("Cid", SVColor(7, 8, 9));
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetName(), "Cid");
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetID(), id);
}

TEST(SVWriterStream, WritersAndListsReadBackWhatWasWritten) {
    SVColor translucent(10, 20, 30);
    // An alpha other than 1.0 makes the loss visible when the colour is read back.
    translucent.SetAlpha(0.25);
    const SVWriter ann("Ann \xC3\xA9", translucent, "ann-id");
    const SVWriter bob("", SVColor(65535, 0, 65535), "");

    SVMemObject block;
    {
        SVOStream out(block);
        out << ann << std::vector<SVWriter>{ann, bob};
    }
    // The single writer comes without a count; the list begins with its count, 2. Neither carries
    // any trace of the alpha.
    EXPECT_EQ(AsString(block), WriterBytes("Ann \xC3\xA9", 10, 20, 30, "ann-id") + Int32(2) +
                                   WriterBytes("Ann \xC3\xA9", 10, 20, 30, "ann-id") + WriterBytes("", 65535, 0, 65535, ""));

    SVIStream in(block);
    SVWriter single("old", SVColor(), "old-id");
    std::vector<SVWriter> list{SVWriter("Kept", SVColor(), "kept-id")};
    in >> single >> list;
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(single.GetName(), ann.GetName());
    EXPECT_EQ(single.GetID(), "ann-id");
    EXPECT_EQ(single.GetColor(), SVColor(10, 20, 30)); // the alpha is not stored: 1.0 again
    ASSERT_EQ(list.size(), 3u);                         // appended after what the list held
    EXPECT_EQ(list[0].GetID(), "kept-id");
    EXPECT_EQ(list[1].GetName(), ann.GetName());
    EXPECT_EQ(list[2].GetColor(), SVColor(65535, 0, 65535));

    SVMemObject again;
    {
        SVOStream out(again);
        // Leaves out the entry that was in the list beforehand, so the bytes can match the first
        // block exactly.
        out << single << std::vector<SVWriter>{list[1], list[2]};
    }
    EXPECT_EQ(AsString(again), AsString(block));
}

TEST(SVWriterStream, HostileBytesLeaveTheWriterAndTheListAsTheyWere) {
    const std::string one = WriterBytes("Ann", 1, 2, 3, "ann-id");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cuts follow the layout of WriterBytes: 5 bytes end one letter into the name, 7 end
    // before the colour, 13 end inside green and 19 end just before the ID's length.
    const std::vector<Case> writerCases = {
        {"empty", ""},
        {"cut inside the name", one.substr(0, 5)},
        {"cut after the name", one.substr(0, 7)},
        {"cut inside the colour", one.substr(0, 13)},
        {"cut before the ID", one.substr(0, 19)},
        {"cut inside the ID", one.substr(0, one.size() - 1)},
        {"negative name length", Int32(-1) + one.substr(7)},
        {"negative ID length", Counted("Ann") + Int32(1) + Int32(2) + Int32(3) + Int32(-5)},
        {"name length past the end", Int32(1000) + "Ann"},
    };
    for (const Case& c : writerCases) {
        SVMemObject block = Bytes(c.bytes);
        SVIStream in(block);
        // Filled with known values so that a field assigned before the failure would show.
        SVWriter writer("Kept", SVColor(4, 5, 6), "kept-id");
        EXPECT_TRUE(RaisesCorruptedFile([&] { in >> writer; })) << c.what;
        EXPECT_EQ(writer.GetName(), "Kept") << c.what;
        EXPECT_EQ(writer.GetColor(), SVColor(4, 5, 6)) << c.what;
        EXPECT_EQ(writer.GetID(), "kept-id") << c.what;
    }

    // A list is read all or nothing: even where the first writer is complete, it must not be
    // appended once the second fails. The huge count must raise the same error, since a failed
    // allocation would be another exception type and escape the helper.
    const std::vector<Case> listCases = {
        {"no count", ""},
        {"negative count", Int32(-1) + one},
        {"count past the end", Int32(2) + one},
        {"huge count", Int32(0x7fffffff) + one},
        {"second writer cut short", Int32(2) + one + one.substr(0, 10)},
        {"second writer with a negative length", Int32(2) + one + Int32(-2) + one.substr(7)},
    };
    for (const Case& c : listCases) {
        SVMemObject block = Bytes(c.bytes);
        SVIStream in(block);
        std::vector<SVWriter> list{SVWriter("Kept", SVColor(), "kept-id")};
        EXPECT_TRUE(RaisesCorruptedFile([&] { in >> list; })) << c.what;
        // Stops here on a wrong size, so that the index below stays within the list.
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0].GetID(), "kept-id") << c.what;
    }
}
