/*
 * Checks that alerts are written as text to the stream given to the factory and answered without
 * waiting for anyone. Synchronous, asynchronous and sheet alerts are covered, and a progress
 * dialog is answered with null.
 */
#include "model/app/SVHeadlessDialogFactory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(SVHeadlessDialogFactory, EveryAlertIsOneLineAnsweredWithTheButtonThatDoesNothing) {
    struct Row {
        int kind;
        int answer;
    };
    const Row rows[] = {{kAlertOK, kAlertResultOK},
                        {kAlertOKCancel, kAlertResultCancel},
                        {kAlertYesNo, kAlertResultNo},
                        {kAlertYesNoCancel, kAlertResultCancel}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        std::ostringstream out;
        SVHeadlessDialogFactory dialogs(out);
        EXPECT_EQ(dialogs.ShowAlert("Save changes?\nNow", "The file\r\x1b[2Jchanged.", row.kind, nullptr, nullptr, "",
                                    "", ""),
                  row.answer);
        // The line feed, carriage return and escape byte each become one space. That is why two
        // spaces stand before "[2J", whose printable characters remain.
        EXPECT_EQ(out.str(), "Alert: Save changes? Now The file  [2Jchanged.\n");
        // The callback must run before RunAlertAsync returns, since answered is read straight
        // afterwards.
        int answered = -1;
        dialogs.RunAlertAsync("Later", "", row.kind, nullptr, nullptr, "", "", [&answered](int a) { answered = a; });
        EXPECT_EQ(answered, row.answer);
    }
    std::ostringstream out;
    SVHeadlessDialogFactory dialogs(out);
    EXPECT_EQ(dialogs.RunSheetAlert("", "Keep both?", "", "Keep", "Replace", "Cancel", true, true, true, nullptr, nullptr), 0);
    EXPECT_EQ(out.str(), "Alert: Keep both?\n");
    EXPECT_EQ(dialogs.NewProgressDialog("Opening", false, false), nullptr);
}

} // namespace
