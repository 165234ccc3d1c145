/*
 * Checks the walk through a folder's entries, either one level deep or down through its
 * sub-folders. Begin and End bound an ordinary loop, and dereferencing gives a pointer to a file
 * or folder object. Copies of an iterator share one position, and an end matches only iterators
 * made from the same folder object. The order of neighbours is left open, so the tests sort the
 * entries or compare positions.
 */
#include "core/files/SVFileSysObjIterator.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// The entries as paths relative to the root, in listing order; folders end in "/".
std::vector<std::string> List(const SVTempHome& home, const SVDirectory& folder, bool recursive) {
    std::vector<std::string> entries;
    // The extra 1 skips the slash after the root. With the root "/tmp/h" the prefix is 7, and
    // "/tmp/h/root/a.txt" becomes "root/a.txt".
    const std::size_t prefix = home.GetRoot().size() + 1;
    // Begin and End must get the same SVDirectory object; with a copy the two would not compare
    // equal and the loop would miss its end.
    for (auto it = SVFileSysObjIterator::Begin(folder, recursive); it != SVFileSysObjIterator::End(folder); ++it) {
        entries.push_back((*it)->GetPath().substr(prefix));
        // Turns an endless walk into a failed comparison instead of a hang: the loop stops once
        // 101 entries are stored.
        if (entries.size() > 100)
            break;
    }
    return entries;
}

// Answers the index of the entry, or entries.size() when it is not in the list.
std::size_t Position(const std::vector<std::string>& entries, const std::string& entry) {
    return static_cast<std::size_t>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
}

} // namespace

TEST(SVFileSysObjIterator, ListsShallowOrDepthFirst) {
    SVTempHome home;
    home.MakeFolder(home.Path("root/sub"));
    home.WriteFile(home.Path("root/a.txt"), "a");
    home.WriteFile(home.Path("root/sub/b.txt"), "b");
    home.WriteFile(home.Path("root/.hidden"), "h");
    const SVDirectory folder = SVDirectoryFactory::Instance().MakeDirectory(home.Path("root"));

    std::vector<std::string> shallow = List(home, folder, false);
    std::sort(shallow.begin(), shallow.end());
    EXPECT_EQ(shallow, (std::vector<std::string>{"root/.hidden", "root/a.txt", "root/sub/"}));

    const std::vector<std::string> deep = List(home, folder, true);
    // The four are .hidden, a.txt, sub/ and sub/b.txt.
    ASSERT_EQ(deep.size(), 4u);
    // A folder comes before its contents. This check alone would also pass if b.txt were missing,
    // since its position would then be 4, so the next line makes sure it was found.
    EXPECT_LT(Position(deep, "root/sub/"), Position(deep, "root/sub/b.txt"));
    EXPECT_LT(Position(deep, "root/sub/b.txt"), deep.size());

    // Entries are files or folders as they are on disk.
    for (auto it = SVFileSysObjIterator::Begin(folder, true); it != SVFileSysObjIterator::End(folder); ++it)
        EXPECT_EQ((*it)->IsFile(), (*it)->GetName() != "sub") << (*it)->GetPath();
}

TEST(SVFileSysObjIterator, EmptyAndMissingFoldersListNothing) {
    SVTempHome home;
    home.MakeFolder(home.Path("empty"));
    for (const char* name : {"empty", "missing"}) {
        const SVDirectory folder = SVDirectoryFactory::Instance().MakeDirectory(home.Path(name));
        const auto begin = SVFileSysObjIterator::Begin(folder, true);
        EXPECT_TRUE(begin == SVFileSysObjIterator::End(folder)) << name;
        // Dereferencing at the end is allowed and gives null, here on an iterator that had nothing
        // to list.
        EXPECT_EQ(*begin, nullptr);
    }
    // Iterators of two folder objects never meet, even for one folder.
    const SVDirectory one = SVDirectoryFactory::Instance().MakeDirectory(home.Path("empty"));
    const SVDirectory two = one;
    EXPECT_FALSE(SVFileSysObjIterator::Begin(one, false) == SVFileSysObjIterator::End(two));
}

TEST(SVFileSysObjIterator, CopiesAdvanceTogether) {
    SVTempHome home;
    home.MakeFolder(home.Path("root"));
    home.WriteFile(home.Path("root/a"), "a");
    home.WriteFile(home.Path("root/b"), "b");
    const SVDirectory folder = SVDirectoryFactory::Instance().MakeDirectory(home.Path("root"));
    auto it = SVFileSysObjIterator::Begin(folder, false);
    auto copy = it;
    // The name is kept as a string because the step through copy also changes what *it refers to.
    const std::string first = (*it)->GetName();
    ++copy;
    EXPECT_NE((*it)->GetName(), first);
    EXPECT_TRUE(it == copy);
    // The shared position has already moved to the second of two entries, so this step takes both
    // iterators to the end.
    ++it;
    EXPECT_TRUE(copy == SVFileSysObjIterator::End(folder));
    ++it; // advancing past the end stays at the end
    EXPECT_TRUE(it == SVFileSysObjIterator::End(folder));
}

TEST(SVFileSysObjIterator, LinkedFoldersAreListedButNotEntered) {
    SVTempHome home;
    home.MakeFolder(home.Path("root/sub"));
    home.WriteFile(home.Path("root/sub/b.txt"), "b");
    // A link back up would make the listing endless if it were followed.
    ASSERT_EQ(::symlink("..", home.Path("root/sub/up").c_str()), 0);
    // If this link were entered, b.txt would turn up a second time as "root/again/b.txt".
    ASSERT_EQ(::symlink(home.Path("root/sub").c_str(), home.Path("root/again").c_str()), 0);
    const SVDirectory folder = SVDirectoryFactory::Instance().MakeDirectory(home.Path("root"));

    std::vector<std::string> deep = List(home, folder, true);
    std::sort(deep.begin(), deep.end());
    // Links to folders carry the closing slash of a folder, but nothing below them is listed.
    EXPECT_EQ(deep, (std::vector<std::string>{"root/again/", "root/sub/", "root/sub/b.txt", "root/sub/up/"}));
}
