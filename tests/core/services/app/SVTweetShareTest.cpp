/*
 * Checks how a text and a link become a post address, both as opened by Share and as built by
 * MakeTweetIntentAddress. A recording launcher collects the addresses in place of opening them.
 */
#include "core/services/app/SVTweetShare.h"

#include "support/recording/SVRecordingLauncher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVTweetShareTest : public testing::Test {
protected:
    std::vector<std::string> opened;
    // Declared after the list it records into, so the list is built first and destroyed last.
    SVScopedRecordingLauncher launcher{opened};
};

} // namespace

TEST_F(SVTweetShareTest, SharesTheTextAndTheLinkAsThePostText) {
    SVTweetShare("", "https://example.com/sprint").Share(); // nothing to say, nothing opened
    SVTweetShare("Sprint done", "").Share();
    SVTweetShare("Sprint done", "https://example.com/s?id=4").Share();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://twitter.com/intent/tweet?text=Sprint%20done");
    // Text and link are joined by a space and encoded as one value, so the link's own "?" and "="
    // become %3F and %3D.
    EXPECT_EQ(opened[1], "https://twitter.com/intent/tweet?text=Sprint%20done%20https%3A%2F%2Fexample.com%2Fs%3Fid%3D4");
    for (const std::string& address : opened)
        EXPECT_TRUE(SVApplicationLauncher::IsURLAllowed(address));
}

TEST_F(SVTweetShareTest, QueryCharactersInTheTextStayInThePost) {
    EXPECT_EQ(sv::MakeTweetIntentAddress("A&B #1 +2? caf\xC3\xA9", ""),
              "https://twitter.com/intent/tweet?text=A%26B%20%231%20%2B2%3F%20caf%C3%A9");
    // A link alone goes into the url parameter here, although Share opens nothing without a text.
    EXPECT_EQ(sv::MakeTweetIntentAddress("", "https://example.com"),
              "https://twitter.com/intent/tweet?url=https%3A%2F%2Fexample.com");
    EXPECT_EQ(sv::MakeTweetIntentAddress("", ""), "https://twitter.com/intent/tweet");
}
