/*
 * Checks the controller's user records: how a name is cleaned and cut, how a clash is numbered,
 * and what lookups return when nothing matches. The first two tests run tables of names through
 * the controller, the second filling a hosted session with announced users before it asks for a
 * free name. The last needs no session.
 */
#include "model/collab/controller/CollabControllerFixture.h"

#include "model/collab/controller/SVCollabPayload.h"

#include <gtest/gtest.h>

namespace {

class SVCollabUsersTest : public CollabControllerFixture {};

// Leading white space and trailing line breaks go, trailing blanks stay; a name a peer could make
// as long as it likes is cut to 256 bytes on a character boundary before any matching.
TEST_F(SVCollabUsersTest, SetUserCleansTheNameAndCutsItBeforeMatching) {
    TestWriter writer(bus, "first");
    const std::string accent = "\xC3\xA9"; // two bytes
    struct Row {
        std::string given;
        std::string stored;
    };
    // In the accent row the 256-byte limit falls inside the two-byte character, so the whole
    // character goes and 255 bytes stay.
    const std::vector<Row> rows = {
        {"  Anna", "Anna"},
        {"Anna  ", "Anna  "},
        {"Anna\n", "Anna"},
        {"", ""},
        {"An\nna", "An\nna"},
        {std::string(255, 'a') + accent + "b", std::string(255, 'a')},
        {std::string(100 * 1024, 'x'), std::string(256, 'x')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.substr(0, 20));
        writer->SetUser(row.given, SVColor(1, 2, 3), "id");
        EXPECT_EQ(writer->GetMyUserName(), row.stored);
    }
    // Before the session has an id there is one record, under 0.
    EXPECT_EQ(writer->GetUsers().size(), 1u);
    // All the rows renamed one writer, so a single record shows that SetUser replaces it instead
    // of adding another.
    EXPECT_EQ(writer->GetUsers().count(0), 1u);
    EXPECT_EQ(writer->GetMyWriterId(), "id");
    EXPECT_EQ(writer->GetMyUserColor(), SVColor(1, 2, 3));
}

TEST_F(SVCollabUsersTest, MakeUniqueUserNameNumbersPastEveryTakenName) {
    struct Row {
        std::vector<std::string> taken;
        std::string asked;
        std::string result;
    };
    // Matching ignores case and the result is one past the highest number taken: "anna 1" makes
    // "ANNA" into "ANNA 2", and "Anna 3" alone gives "Anna 4" though plain "Anna" is free. A
    // number too large stops at the signed 64-bit maximum. The cut to 256 bytes comes before the
    // suffix, so the last result is 258 bytes long.
    const std::vector<Row> rows = {
        {{"Anna"}, "Anna", "Anna 1"},
        {{"Anna", "anna 1"}, "ANNA", "ANNA 2"},
        {{"Anna 3"}, "Anna", "Anna 4"},
        {{"Anna"}, "Anna 5", "Anna 5"},
        {{"Anna"}, "Anna 007", "Anna 7"},
        {{"Bob"}, "Anna", "Anna"},
        {{"Annabel"}, "Anna", "Anna"},
        {{"A.na"}, "Anna", "Anna"},
        {{"Anna 99999999999999999999999"}, "Anna", "Anna 9223372036854775807"},
        {{std::string(100 * 1024, 'z')}, std::string(100 * 1024, 'z'), std::string(256, 'z') + " 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result.substr(0, 30));
        TestWriter host(bus, "Host");
        Host(host);
        // Users are keyed by id, so each taken name needs a sender of its own.
        std::uint64_t id = 500;
        for (const std::string& name : row.taken) {
            // What a joining writer's announcement records.
            SVCollabPacket add("userAdd", SVCollabPayloadWriter().String(name).Colour(SVColor()).Writer(SVWriter(name, SVColor(), name)).GetPayload(), 1);
            add.SetSender(id++);
            host->DispatchPacket(add);
        }
        std::string name = row.asked;
        EXPECT_EQ(host->MakeUniqueUserName(name), row.result);
        host->EndSession(false, false);
    }
}

// A lock that does not exist counts as held by the writer but not as owned, so both answers for
// lock 7 matter.
TEST_F(SVCollabUsersTest, LookupsOfWhatIsNotThereAnswerNeutrally) {
    TestWriter writer(bus, "first");
    EXPECT_EQ(writer->GetUserSelection(0, 12345), SVCollabSelection());
    EXPECT_EQ(SVCollabSelection().start, 2147483647);
    EXPECT_TRUE(writer->IsLockedByMe(7));
    EXPECT_FALSE(writer->IsLockOwner(7));
    EXPECT_EQ(writer->FindUserNameByWriterId("nobody"), "");
    EXPECT_EQ(writer->FindUserColorByWriterId("nobody"), SVWriter::DefaultColor());
    writer->SetUserSelection(0, 0, {3, 9, true});
    EXPECT_EQ(writer->GetUserSelection(0, 0), (SVCollabSelection{3, 9, true}));
}

} // namespace
