#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/CuewiseTyping.h"
#include "model/exchange/import/ImportTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SVTextImportCuewiseTest = CuewiseMgrFixture;

std::vector<std::string> Names(const SVCuewiseLists& lists, SVCuewiseListIndex index) {
    std::vector<std::string> names;
    for (int i = 0; i < lists.GetCount(index); ++i)
        names.push_back(lists.GetName(index, i));
    return names;
}

// The lists learn from whole paragraphs: a heading wrapped over two lines is learnt once, whole,
// and its second line is no location of its own.
TEST_F(SVTextImportCuewiseTest, TheListsLearnWholeParagraphs) {
    ClearLists();
    importtest::ImportInto(built, "INT. HARBOUR OFFICE -\nNIGHT\n\nRain on the roof.\n\n"
                                  "                      ANNA\n          Go home.\n");
    EXPECT_EQ(Names(Lists(), SVCuewiseListIndex::kLocations), std::vector<std::string>{"HARBOUR OFFICE"});
    EXPECT_EQ(Names(Lists(), SVCuewiseListIndex::kTimesOfDay), std::vector<std::string>{"NIGHT"});
    EXPECT_EQ(Names(Lists(), SVCuewiseListIndex::kCharacters), std::vector<std::string>{"ANNA"});
}

} // namespace
