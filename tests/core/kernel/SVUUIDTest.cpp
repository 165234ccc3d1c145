/*
 * Checks the making, parsing, logging and distinctness of UUIDs. A default-constructed SVUUID is
 * random, while Nil gives the zero value that unreadable text also turns into. Logging is shared
 * by the whole class, so its test switches it off and empties it before leaving. The last test
 * compares FromString with a plain parser written here, over many damaged texts.
 */
#include "core/kernel/SVUUID.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

TEST(SVUUID, NilAndTextForms) {
    EXPECT_EQ(SVUUID::Nil().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(SVUUID::Nil().is_nil());
    EXPECT_TRUE(SVUUID(std::string()).is_nil());
    // Longer than 36 characters, so it is the characters and not the length that make it nil.
    EXPECT_TRUE(SVUUID("not a uuid at all, but long enough to parse").is_nil());
    EXPECT_EQ(SVUUID::Repeated('9').ToString(), "99999999-9999-9999-9999-999999999999");
    EXPECT_EQ(SVUUID::Repeated('F').ToString(), "ffffffff-ffff-ffff-ffff-ffffffffffff");
    EXPECT_TRUE(SVUUID::Repeated('g').is_nil());
}

TEST(SVUUID, RandomValuesAreVersionFourVariantOne) {
    for (int i = 0; i < 50; ++i) {
        const std::string text = SVUUID().ToString();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 follows 8 digits, a hyphen, 4 digits and another hyphen.
        EXPECT_EQ(text[14], '4');                                 // 13th hex digit
        // The variant fixes the top two bits of this digit to 10, which leaves 8, 9, a and b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos); // 17th hex digit
    }
    EXPECT_NE(SVUUID(), SVUUID());
}

TEST(SVUUID, FromStringRules) {
    const SVUUID id;
    std::string upper = id.ToString();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    SVUUID parsed = SVUUID::Nil();
    EXPECT_TRUE(SVUUID::FromString(upper, parsed));
    EXPECT_EQ(parsed, id);
    EXPECT_EQ(parsed.ToString(), id.ToString());

    SVUUID target = SVUUID::Repeated('1');
    EXPECT_FALSE(SVUUID::FromString(upper.substr(0, 35), target)); // too short: unchanged
    EXPECT_EQ(target, SVUUID::Repeated('1'));
    // This text has 36 characters and passes the length check; it fails because index 8 holds a
    // digit.
    EXPECT_FALSE(SVUUID::FromString("0000000000000-0000-0000-000000000000", target)); // hyphen missing
    EXPECT_EQ(target, SVUUID::Repeated('1'));

    EXPECT_TRUE(SVUUID::FromString(id.ToString() + "trailing", target)); // characters after the 36th
    EXPECT_EQ(target, id);

    std::string into = "old";
    id.ToStringInto(into);
    EXPECT_EQ(into, id.ToString());
    EXPECT_EQ(id.ToStringCopy(), into);
}

TEST(SVUUID, LogRecordsRandomConstructionsOnly) {
    // The second argument empties the log, so the count below starts from zero whatever ran
    // before.
    SVUUID::SetLogging(true, true);
    const SVUUID a, b, c;
    SVUUID::Generate(); // not logged
    SVUUID fromText(a.ToString()); // not logged
    EXPECT_EQ(SVUUID::GetLogCount(), 3);
    EXPECT_EQ(SVUUID::FromLog(0), a);
    EXPECT_EQ(SVUUID::FromLog(2), c);
    EXPECT_TRUE(SVUUID::FromLog(3).is_nil());
    EXPECT_TRUE(SVUUID::FromLog(-1).is_nil());

    SVUUID logged = SVUUID::Nil();
    // Parsed values are logged only when the third argument asks for it, which brings the count
    // from 3 to 4.
    SVUUID::FromString(b.ToString(), logged, true);
    EXPECT_EQ(SVUUID::GetLogCount(), 4);

    SVUUID::SetLogging(false, true);
    const SVUUID d;
    EXPECT_EQ(SVUUID::GetLogCount(), 0);
    EXPECT_FALSE(SVUUID::IsLogging());
}

TEST(SVUUID, GenerationFromWorkerThreadsGivesDistinctValues) {
    // Each thread fills its own vector, so only the generator itself is shared between them.
    std::vector<std::vector<SVUUID>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& bucket : perThread)
        threads.emplace_back([&bucket] {
            for (int i = 0; i < 500; ++i)
                bucket.push_back(SVUUID::Generate());
        });
    for (auto& t : threads)
        t.join();
    std::unordered_set<SVUUID, SVUUIDHash> all;
    for (const auto& bucket : perThread)
        all.insert(bucket.begin(), bucket.end());
    // Four threads of 500 values each; a single repeated value would make the set smaller.
    EXPECT_EQ(all.size(), 2000u);
}

TEST(SVUUID, AForkedChildNeverRepeatsItsParentsValues) {
    (void)SVUUID::Generate(); // the parent has random bytes waiting
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // The child starts with a copy of the parent's memory, including random bytes not yet used.
    // Unless the generator notices the fork, both would hand out the same next value.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child sends its value through the pipe and leaves by _exit, so that it does not go
        // on to run the remaining tests as a second test process.
        const std::string text = SVUUID::Generate().ToString();
        const ssize_t written = ::write(channel[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    char buffer[64] = {};
    // The parent's write end is closed by now. Were it open, a child that died without writing
    // would leave this read waiting forever.
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, 36);
    // The parent draws its value only now, after the fork, because that is the one the child's
    // could equal.
    EXPECT_NE(std::string(buffer, 36), SVUUID::Generate().ToString());
}

namespace {

// The parse digit by digit, first failure first: what FromString answers, for any text.
bool ParseUUIDDigitByDigit(const std::string& text, SVUUID& target) {
    if (text.size() < 36)
        return false;
    // The bytes are gathered here and copied to the target only after the whole text was read, so
    // a failure leaves the target as it was.
    boost::uuids::uuid bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto digit = [](char c) {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int high = digit(text[pos]);
        const int low = digit(text[pos + 1]);
        if (high < 0 || low < 0)
            return false;
        // Two digits make a byte: "ef" gives 14 * 16 + 15 = 239.
        bytes.data[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
        // Hyphens stand after bytes 3, 5, 7 and 9, which is at positions 8, 13, 18 and 23. With 36
        // characters assured, no index runs past the end.
        if (i == 3 || i == 5 || i == 7 || i == 9) {
            if (text[pos] != '-')
                return false;
            ++pos;
        }
    }
    static_cast<boost::uuids::uuid&>(target) = bytes;
    return true;
}

} // namespace

TEST(SVUUID, FromStringAnswersAsTheDigitByDigitParse) {
    const std::string base = "0123abcd-ef45-6789-ABCD-EFfe98765432";
    std::vector<std::string> texts = {
        base, base + "x", base + std::string(1, '\0') + "1", "00000000-0000-0000-0000-000000000000",
        "ffffffff-ffff-ffff-ffff-ffffffffffff", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", base.substr(0, 35),
        "", "0123abcdef4567890123456789abcdef0123", "0123abcd-ef45-6789-ABCD-EFfe9876543", "{0123abcd-ef45-6789-ABCD-EFfe98765432}",
    };
    // Every position of the text holding each character that is no digit, a digit and a hyphen.
    const std::string others = std::string("-gG/:@`[{ \t\r\n\x7f\x80\xff", 17) + std::string(1, '\0') + "09afAF";
    for (std::size_t at = 0; at < base.size(); ++at) {
        // The list includes the direct neighbours of the digit ranges, such as '/' and ':' around
        // 0 to 9 or '@' and 'G' around A to F, and bytes from 0x80 up, which are negative where
        // char is signed.
        for (char c : others) {
            std::string text = base;
            text[at] = c;
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        // Both start from the same value that is not nil, so the comparison also proves that a
        // failed parse wrote nothing.
        SVUUID fast = SVUUID::Repeated('7');
        SVUUID slow = SVUUID::Repeated('7');
        EXPECT_EQ(SVUUID::FromString(text, fast), ParseUUIDDigitByDigit(text, slow)) << text;
        EXPECT_EQ(fast, slow) << text;
    }
}
