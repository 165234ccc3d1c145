// The acknowledgements window and the popover host over a widget.
#include "ui/dialogs/SCAcknowledgmentsWindowController.h"
#include "ui/dialogs/SCPopoverHostInterface.h"

#include "support/SVBuildTreePaths.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers must check that
// they got something.
std::string SourceFile(const std::string& relative) {
    std::ifstream in(sv::buildtree::Path("source") + "/" + relative);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// Package names are picked out of the bootstrap script, turned into display names through the map,
// and searched for in the window's plain text.
TEST(AcknowledgmentsTest, TheTextNamesEveryLibraryAndFontTheBootstrapInstalls) {
    // The packages whose code or fonts the program carries, by the name the text gives them; the
    // build's and the tests' own tools carry nothing into it.
    const std::map<std::string, std::string> named{
        {"libboost-dev", "Boost"},          {"libicu-dev", "ICU"},           {"libsqlite3-dev", "SQLite"},
        {"rapidjson-dev", "RapidJSON"},     {"libcurl4-openssl-dev", "libcurl"}, {"libssl-dev", "OpenSSL"},
        {"qt6-base-dev", "Qt 6"},           {"qt6-multimedia-dev", "Multimedia"}, {"zlib1g-dev", "zlib"},
        {"libfontconfig-dev", "fontconfig"}, {"libfreetype-dev", "FreeType"}, {"libharfbuzz-dev", "HarfBuzz"},
        {"libpoppler-cpp-dev", "Poppler"},  {"libespeak-ng-dev", "eSpeak NG"}, {"libpugixml-dev", "pugixml"},
        {"libmpg123-dev", "mpg123"},        {"libhunspell-dev", "Hunspell"}, {"libmythes-dev", "MyThes"},
        {"libmsgpack-cxx-dev", "msgpack-c++"}, {"fonts-liberation2", "Liberation"}, {"fonts-dejavu-core", "DejaVu"},
        {"fonts-courier-prime", "Courier Prime"}, {"fonts-urw-base35", "URW base35"}, {"fonts-lohit-deva", "Lohit Devanagari"},
    };
    const std::set<std::string> tools{"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "libclang-rt-14-dev"};
    const std::string bootstrap = SourceFile("scripts/bootstrap");
    SCAcknowledgmentsWindowController window;
    const std::string text = window.GetTextView()->toPlainText().toStdString();
    ASSERT_FALSE(text.empty());
    // A name begins with fonts- or ends in -dev. The end is only looked at, not consumed, so the
    // space after one name can open the next match: in "libicu-dev zlib1g-dev" both are found.
    const std::regex package(R"((?:^|\s)(fonts-[\w.+-]+|[\w.+-]+-dev)(?=\s|\)|$))");
    int checked = 0;
    for (auto it = std::sregex_iterator(bootstrap.begin(), bootstrap.end(), package); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        // Tools are skipped before the lookup, because the assertion below stops the test at the
        // first name missing from the map.
        if (tools.count(name) || name == "qt6-base-dev-tools")
            continue;
        const auto found = named.find(name);
        // Fatal, because found is dereferenced on the next line. A package newly added to the
        // bootstrap needs an entry in the map or the tools set.
        ASSERT_NE(found, named.end()) << name << " is installed but the acknowledgements do not know it";
        EXPECT_NE(text.find(found->second), std::string::npos) << found->second;
        ++checked;
    }
    // Keeps the loop from passing with nothing to check, as it would if the script could not be
    // read.
    EXPECT_GE(checked, 20);
    EXPECT_EQ(window.GetTextView()->font().pointSize(), 12);
    EXPECT_TRUE(window.GetTextView()->isReadOnly());
}

TEST(AcknowledgmentsTest, ClosingTheWindowLetsItGoAndTheNextOneReadsTheTextAfresh) {
    QWidget over;
    over.setGeometry(100, 100, 800, 600);
    over.show();
    SCAcknowledgmentsWindowController::ShowAcknowledgments(&over);
    // QPointer turns null when the window is destroyed, which lets the test watch the deletion
    // without touching a dead object.
    QPointer<SCAcknowledgmentsWindowController> first = SCAcknowledgmentsWindowController::GetShared();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.data()));
    EXPECT_FALSE(first->GetTextView()->toPlainText().isEmpty());
    first->close();
    // The shared pointer is cleared as soon as the window closes, while the object itself may go
    // later, so its deletion is waited for.
    EXPECT_EQ(SCAcknowledgmentsWindowController::GetShared(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    // No widget to open over is allowed too, and a new window is made because the shared pointer
    // was cleared.
    SCAcknowledgmentsWindowController::ShowAcknowledgments(nullptr);
    SCAcknowledgmentsWindowController* second = SCAcknowledgmentsWindowController::GetShared();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetTextView()->toPlainText().isEmpty());
    second->close();
}

TEST(PopoverHostWidgetTest, AHostReportsItsWidgetsFrameAndNothingOnceItHasGone) {
    auto parent = std::make_unique<QWidget>();
    auto* view = new QWidget(parent.get());
    view->setGeometry(10, 20, 300, 200);
    const SCPopoverHostInterface host(view);
    // The view is a child, so its frame is in its parent's coordinates. Neither widget has to be
    // shown for it.
    EXPECT_EQ(host.GetHostFrame(), (SVPopoverHostInterface::Rect{10, 20, 300, 200}));
    EXPECT_EQ(host.GetAnchorFrameConverted(), (SVPopoverHostInterface::Rect{10, 20, 300, 200}));
    EXPECT_EQ(host.GetNativeView(), view);
    // Deleting the parent deletes the view with it. The host outlives both and must answer an
    // empty frame and a null view instead of reading the dead widget.
    parent.reset();
    EXPECT_EQ(host.GetHostFrame(), SVPopoverHostInterface::Rect{});
    EXPECT_EQ(host.GetNativeView(), nullptr);
}
