/*
 * Exercises five separate view helpers: theme observers, a view that hands its painting to a
 * controller, the accessibility listing, the status bar's item menu and the PDF save panel lists.
 * Small fakes count the calls they get or answer fixed names. The theme test puts a new SVThemes
 * in the shared place at its start and end, and the status bar test sets up its home and
 * preferences before it builds the bar, whose items follow stored values.
 */
#include "core/graphics/SVGraphics.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "platform/views/SCAccessibilityLog.h"
#include "platform/views/SCBlankView.h"
#include "platform/views/SCPDFSavePanelLists.h"
#include "platform/views/SCStatusBarView.h"
#include "platform/views/SCThemeObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The theme is set before the change is announced, so an observer that looks it up on the
// notification finds the new one.
void SwitchTheme(const std::string& name) {
    SVThemes::GetInstance()->SetCurrentTheme(name);
    SVNotificationCenter::GetInstance().PostNotification(SCThemeObserver::kThemeChanged);
}

} // namespace

TEST(SCThemeObserverTest, ObserversGetTheThemeNumberAtOnceAndOnEveryChange) {
    // A new instance makes the first number the default theme's, whatever ran before.
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    // Declared outside the block because the delegate's callback writes to it by reference until
    // the block ends.
    std::vector<int> themes;
    {
        SCNSThemeObserverDelegate delegate([&themes](int theme) { themes.push_back(theme); });
        SwitchTheme("Midnight Mode");
        SwitchTheme("Night Mode");
        SwitchTheme("Day Mode");
        delegate.ForceRefresh();
        // An observer that takes no number is never called, and nothing fails.
        SCNSThemeObserverDelegate silent({});
        SwitchTheme("Midnight Mode");
    }
    // In order: 0 on construction, 2, 1 and 0 for the three switches, 0 again from ForceRefresh
    // although nothing changed, and 2 for the last switch.
    EXPECT_EQ(themes, (std::vector<int>{0, 2, 1, 0, 0, 2}));
    SwitchTheme("Night Mode");  // gone: nothing more arrives
    EXPECT_EQ(themes.size(), 6u);
    // Replaces the instance left in Night Mode, so later tests do not inherit it.
    SVThemes::GetInstance(std::make_unique<SVThemes>());
}

namespace {
class CountingController : public SCBlankViewController {
public:
    void OnDraw(SVGraphics& graphics) override {
        ++draws;
        // Only the answer is kept, as the graphics may not outlive the paint call.
        hadImp = graphics.GetImp() != nullptr;
    }
    int draws = 0;
    bool hadImp = false;
};
} // namespace

TEST(SCBlankViewTest, PaintingHandsTheCoreGraphicsToTheController) {
    SCBlankView view;
    view.resize(40, 30);
    (void)view.grab();  // no controller: nothing to draw
    CountingController controller;
    view.SetViewController(&controller);
    (void)view.grab();
    // Just the second grab counts; the first came before the controller was set.
    EXPECT_EQ(controller.draws, 1);
    EXPECT_TRUE(controller.hadImp);
}

TEST(SCAccessibilityLogTest, ChildrenAreFoundByIdOneLevelDeepAndFieldsLogOnlyLengths) {
    QWidget parent;
    auto* layout = new QHBoxLayout(&parent);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    auto* key = new QLineEdit(QStringLiteral("secret-key-123"));
    key->setObjectName(QStringLiteral("voiceKey"));
    key->setEchoMode(QLineEdit::Password);
    auto* name = new QLineEdit(QStringLiteral("Anna"));
    auto* box = new QWidget;
    // A child of box and so a grandchild of parent: the search from parent must miss it and the
    // one from box must find it.
    auto* nested = new QPushButton(QStringLiteral("Nested"), box);
    nested->setObjectName(QStringLiteral("deepButton"));
    // The widgets without a parent get one here, and the order of adding is the order the log
    // lines are checked in.
    for (QWidget* w : {static_cast<QWidget*>(ok), static_cast<QWidget*>(key), static_cast<QWidget*>(name), box})
        layout->addWidget(w);

    EXPECT_EQ(sv::platform::ViewWithAccessibilityID<QPushButton>(parent, QStringLiteral("okButton")), ok);
    // The id matches but the type does not, so the lookup answers null.
    EXPECT_EQ(sv::platform::ViewWithAccessibilityID<QLineEdit>(parent, QStringLiteral("okButton")), nullptr);
    EXPECT_EQ(sv::platform::ViewWithAccessibilityID<QPushButton>(parent, QStringLiteral("deepButton")), nullptr);
    EXPECT_EQ(sv::platform::ViewWithAccessibilityID<QPushButton>(*box, QStringLiteral("deepButton")), nested);

    namespace log = sv::platform::accessibility;
    const std::vector<std::string> lines = log::LogAccessibilityPropertiesForSubviews(parent);
    const std::vector<std::string> keys = log::LogNextKeyViewForSubviews(parent);
    // When the log is not built in, its functions answer empty lists, and the checks below do not
    // apply.
    if constexpr (!log::kLogBuilt) {
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(keys.empty());
        EXPECT_TRUE(log::LogAccessibilityInformation(nullptr).empty());
        return;
    }
    // One line for each direct child: ok, key, name and box. The nested button adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("View Type: QPushButton, Accessibility ID: okButton"), std::string::npos);
    EXPECT_NE(lines[0].find(", Title: OK"), std::string::npos);
    EXPECT_EQ(lines[1].find("Contents"), std::string::npos);  // a password field: nothing
    // "Anna" has four letters; the length is logged, the text is not.
    EXPECT_NE(lines[2].find(", Contents length: 4"), std::string::npos);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos);
        EXPECT_EQ(line.find("Anna"), std::string::npos);
    }
    EXPECT_EQ(log::LogAccessibilityInformation(nullptr), std::vector<std::string>{"Nil array!!"});
    EXPECT_EQ(log::LogAccessibilityChildrenInNavigationOrder(parent).size(), 4u);
    ASSERT_EQ(keys.size(), 4u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line.
    EXPECT_EQ(keys[0].rfind("View: QPushButton, Next Key View: ", 0), 0u);
}

namespace {
class CountingDelegate : public SCStatusBarViewDelegate {
public:
    void UpdateStatusBar() override { ++updates; }
    int updates = 0;
};
} // namespace

TEST(SCStatusBarViewTest, ItemsShowUntilTheWriterTurnsThemOff) {
    SVTempHome home;
    SVScopedPreferences preferences;
    SCStatusBarView bar;
    CountingDelegate delegate;
    bar.SetDelegate(&delegate);
    std::vector<std::string> titles;
    QAction* page = nullptr;
    for (QAction* item : bar.GetMenu()->actions()) {
        // Separators have no title or checked state to compare.
        if (item->isSeparator())
            continue;
        titles.push_back(item->text().toStdString());
        EXPECT_TRUE(item->isChecked()) << item->text().toStdString();  // never stored: shown
        if (item->objectName() == QStringLiteral("page.number"))
            page = item;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Page Number", "Scene Number", "Document Status", "Focus Mode",
                                                "Appearance", "Zoom Slider", "Sprint Timer", "Zoom"}));
    ASSERT_NE(page, nullptr);
    page->trigger();
    // Starts as true, so the false expected below must have come from the preferences.
    bool stored = true;
    EXPECT_TRUE(SVPreferences().GetBool("page.number", stored));
    EXPECT_FALSE(stored);
    EXPECT_FALSE(page->isChecked());
    EXPECT_EQ(delegate.updates, 1);
    // The items are fetched from the menu again from here on, since a rebuild may replace them and
    // leave page dangling.
    bar.RebuildMenu();
    // Emitted by hand in place of opening the menu; the item must still show the stored false.
    Q_EMIT bar.GetMenu()->aboutToShow();
    EXPECT_FALSE(bar.GetMenu()->actions().front()->isChecked());
    bar.GetMenu()->actions().front()->trigger();
    SVPreferences().GetBool("page.number", stored);
    EXPECT_TRUE(stored);
    // One update for each trigger; the rebuild and the menu signal added none.
    EXPECT_EQ(delegate.updates, 2);
}

namespace {
class FakePDFExport : public SVSaveAsFormatImp {
public:
    std::string GetExtension() const override { return "pdf"; }
    std::string GetDescription() const override { return "PDF Document"; }
    // Does nothing, as the lists ask only for the description and extension.
    void Write(SVDocument&, const SVFileSpec&, bool) override {}
};
} // namespace

TEST(SCPDFSavePanelListsTest, OneEntryEachFromAFreshExport) {
    int made = 0;
    auto maker = [&made] {
        ++made;
        return std::unique_ptr<SVSaveAsFormatImp>(std::make_unique<FakePDFExport>());
    };
    EXPECT_EQ(sv::platform::PDFSavePanelDescriptions(maker), std::vector<std::string>{"PDF Document"});
    EXPECT_EQ(sv::platform::PDFSavePanelExtensions(maker), std::vector<std::string>{"pdf"});
    // Two lists were asked for, and each made one export of its own.
    EXPECT_EQ(made, 2);
    // An empty maker gives an empty list instead of being called.
    EXPECT_TRUE(sv::platform::PDFSavePanelExtensions({}).empty());
}
