#include "model/cuewise/CuewiseFixture.h"

#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseDialog.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVCuewiseDialogTest : public CuewiseFixture {
protected:
    std::vector<std::string> Names(SVCuewiseListIndex index) const
    {
        std::vector<std::string> names;
        for (int entry = 0; entry < Lists().GetCount(index); ++entry)
            names.push_back(Lists().GetName(index, entry));
        return names;
    }
};

} // namespace

// An entry renamed in one list, another list chosen, then Cancel: every list is back as it was
// when the dialog opened, the renamed entry too.
TEST_F(SVCuewiseDialogTest, EditsInSeveralListsAndCancelRestoresThem)
{
    const std::vector<std::string> locations = Names(SVCuewiseListIndex::kLocations);
    const std::vector<std::string> transitions = Names(SVCuewiseListIndex::kTransitions);
    SVCuewiseDialog dialog(Text());
    dialog.ChooseList(SVCuewiseListNumber::kLocations);
    ASSERT_EQ(dialog.GetRows().size(), locations.size());
    dialog.EditRow(1, "Garden");
    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations)[1], "Garden");
    EXPECT_EQ(dialog.GetRows()[1], dialog.DisplayName("Garden"));
    EXPECT_TRUE(dialog.IsChanged());

    dialog.ChooseList(SVCuewiseListNumber::kTransitions);
    dialog.DeleteRow(0);
    dialog.ChooseList(SVCuewiseListNumber::kCharacters);
    EXPECT_EQ(Names(SVCuewiseListIndex::kTransitions), std::vector<std::string>(transitions.begin() + 1, transitions.end()));
    EXPECT_EQ(dialog.GetCurrentListNumber(), SVCuewiseListNumber::kCharacters);

    dialog.Cancel();
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_EQ(Names(SVCuewiseListIndex::kLocations), locations);
    EXPECT_EQ(Names(SVCuewiseListIndex::kTransitions), transitions);
}

// A deleted row is gone from the list after OK and stays after Cancel; OK keeps the table's
// order (the last row dragged to the top) and the names as the table shows them.
TEST_F(SVCuewiseDialogTest, DeleteThenOkRemovesTheEntryAndKeepsTheShownOrder)
{
    Lists().Characters()[2].SetName("Mary");
    {
        SVCuewiseDialog dialog(Text());
        dialog.ChooseList(SVCuewiseListNumber::kCharacters);
        dialog.DeleteRow(1);
        dialog.Cancel();
    }
    EXPECT_EQ(Names(SVCuewiseListIndex::kCharacters), (std::vector<std::string>{"JOSÉ", "ÆON", "Mary", "MARTHA"}));

    SVCuewiseDialog dialog(Text());
    dialog.ChooseList(SVCuewiseListNumber::kCharacters);
    dialog.DeleteRow(1);
    dialog.MoveRow(2, 0);
    dialog.Confirm();
    std::vector<std::string> shown;
    for (const char* name : {"MARTHA", "JOSÉ", "Mary"})
        shown.push_back(dialog.DisplayName(name));
    EXPECT_EQ(Names(SVCuewiseListIndex::kCharacters), shown);
    EXPECT_EQ(dialog.GetRows(), shown);
}

// A separator belongs to SceneIntros and TimesOfDay only; OK writes them into the text.
TEST_F(SVCuewiseDialogTest, SeparatorsOnlyForIntrosAndTimes)
{
    SVCuewiseDialog dialog(Text());
    dialog.ChooseList(SVCuewiseListNumber::kLocations);
    EXPECT_FALSE(dialog.SetSeparator("/"));
    dialog.ChooseList(SVCuewiseListNumber::kSceneIntros);
    EXPECT_TRUE(dialog.SetSeparator(" "));
    dialog.ChooseList(SVCuewiseListNumber::kTimesOfDay);
    EXPECT_TRUE(dialog.SetSeparator(" -- "));
    EXPECT_EQ(Lists().GetSceneIntroSeparator(), ". ");
    dialog.Confirm();
    EXPECT_EQ(Lists().GetSceneIntroSeparator(), " ");
    EXPECT_EQ(Lists().GetTimeOfDaySeparator(), " -- ");
}
