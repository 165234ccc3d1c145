/*
 * Sends share requests through a launcher that records links instead of opening them, and compares
 * the record with what each status, message and link should give.
 */
#include "model/productivity/SVSprintShareRequest.h"


#include "support/recording/SVRecordingLauncher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVSprintShareRequestTest : public testing::Test {
protected:
    std::vector<std::string> opened;
    // Holds a reference to the vector above, which is declared first so that it outlives the
    // launcher.
    SVScopedRecordingLauncher launcher{opened};
};

// Only a request of status 0 with a message opens the post page; the link follows the message.
TEST_F(SVSprintShareRequestTest, OnlyAShareWithAMessageOpensThePostPage)
{
    struct Case {
        std::int32_t status;
        const char* message;
        const char* link;
        std::vector<std::string> opened;
    };
    // In the last two rows the text is percent-encoded: a space becomes %20 and "&" becomes %26,
    // which would otherwise end the text parameter.
    const std::vector<Case> cases = {
        {1, "Wrote 3 pages", "https://example.com/sprints", {}},
        {-1, "Wrote 3 pages", "", {}},
        {0, "", "https://example.com/sprints", {}},
        {0, "Wrote 3 pages & more", "", {"https://twitter.com/intent/tweet?text=Wrote%203%20pages%20%26%20more"}},
        {0, "Done", "https://example.com/s", {"https://twitter.com/intent/tweet?text=Done%20https%3A%2F%2Fexample.com%2Fs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.message);
        // One vector serves all cases, so it is emptied to keep links of an earlier case out of
        // the comparison.
        opened.clear();
        const SVSprintShareRequest request(c.status, c.message, c.link);
        request.Send();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(request.GetMessage(), c.message);
    }
}

} // namespace
