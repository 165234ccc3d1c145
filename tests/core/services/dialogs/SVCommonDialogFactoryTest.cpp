/*
 * Checks that a font request runs the installed factory's script font dialog and returns no font,
 * and that without a factory the answers are neutral.
 */
#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CountingDialogFactory : public SVCommonDialogFactory {
public:
    explicit CountingDialogFactory(int& runs) : mRuns(runs) {}
    int RunScriptFontDialog() override { return ++mRuns; }

private:
    // A reference to the test's counter, so the count can still be read after Reset has dropped
    // the factory.
    int& mRuns;
};

// Stands in for a font spec: the request only passes it along.
struct FontSpec {
    std::string name;
    int size = 0;
};

} // namespace

TEST(SVCommonDialogFactory, TheFontRequestRunsTheScriptFontDialogAndAnswersNoFont) {
    int runs = 0;
    SVCommonDialogFactory::GetInstance(std::make_unique<CountingDialogFactory>(runs));
    const std::optional<FontSpec> chosen = ShowFontDialog(FontSpec{"Courier Scrivora", 12});
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(RunScriptFontDialog(), 2);

    SVCommonDialogFactory::Reset();
    EXPECT_FALSE(ShowFontDialog(FontSpec{"Courier Scrivora", 12}).has_value());
    // No factory is left, so the answer is 0 and the counter stays at 2.
    EXPECT_EQ(RunScriptFontDialog(), 0);
    EXPECT_EQ(runs, 2);
}
