/*
 * Runs SVLinkDetector::Find over a table of short texts and compares the whole list of links, so a
 * missing, extra or misplaced link fails the row, whose name is then printed.
 */
#include "model/fields/SVLinkDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Link = SVLinkDetector::Link;

struct LinkCase {
    const char* name;
    std::string text;
    std::vector<Link> links;
};

} // namespace

// Offsets count UTF-16 units of the text: "é" is one unit, the emoji two.
TEST(SVLinkDetectorTest, FindsEveryAddressWithTheAddressToOpen)
{
    // Each link gives its start, the offset just past its end and the address to open. In the
    // "café" row the start is 8: four letters, a space, two units of emoji and a space.
    const std::vector<LinkCase> cases = {
        {"plain web", "see http://a.example/x now", {{4, 22, "http://a.example/x"}}},
        {"www in any case", "go WwW.Example.org", {{3, 18, "http://WwW.Example.org"}}},
        {"capital scheme", "HTTPS://A.example", {{0, 17, "https://A.example"}}},
        {"capital mail", "MailTo:me@example.org,", {{0, 22, "mailto:me@example.org,"}}},
        {"ends at white space", "http://a\tb www.c\nd", {{0, 8, "http://a"}, {11, 16, "http://www.c"}}},
        {"non-ASCII before", "café 😀 https://x.example", {{8, 25, "https://x.example"}}},
        {"no address", "file:///etc/passwd ftp://x javascript:alert(1)", {}},
        {"scheme alone", "http:// alone", {}},
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(SVLinkDetector::Find(c.text), c.links) << c.name;
}
