#include "ui/navigator/panels/NavigatorContentFixture.h"
#include "support/SVQtTry.h"
#include "support/scoped/SVScopedEnvironment.h"

#include "model/cast/SVCharacterTraits.h"
#include "ui/navigator/panes/SCChartSnapshot.h"
#include "ui/navigator/panes/SCNavCharactersController.h"
#include "ui/navigator/panes/SCNavCharactersViewController.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The menu's entries joined with "|".
std::string Items(const QComboBox& menu)
{
    QStringList items;
    for (int index = 0; index < menu.count(); ++index)
        items << menu.itemText(index);
    return items.join('|').toStdString();
}

// The characters pane as the navigator loads it under a characters tab.
class SCNavCharactersControllerTest : public NavigatorContentFixture {
protected:
    SCNavCharactersControllerTest()
        : charts(SCNavAuxPaneRegistry::kInclusivityChart, [this] {
              auto pane = std::make_shared<SCNavCharactersController>();
              shown = pane;
              return pane;
          })
    {
    }

    // Opens the navigator over the window, adds a characters tab and shows its chart pane.
    SCNavCharactersController& ShowPane(navigatortest::ScriptWindow& window)
    {
        Open(window);
        AddFromMenu(3);
        TypeTitle("Cast");
        ClickTool(SCNavigatorViewController::kInclusivityChartTag);
        EXPECT_NE(shown.lock(), nullptr);
        return *shown.lock();
    }

    SCNavAuxPaneRegistry::Scoped charts;
    std::weak_ptr<SCNavCharactersController> shown;
};

} // namespace

// Under the characters tab the pane shows its menus from the script's traits, its three charts
// and the sentence of chart 3; choosing a value by keyboard follows through to the model and the
// sentence; the snapshot writes a 300 ppi PNG of the pane and opens exactly that file.
TEST_F(SCNavCharactersControllerTest, ThePaneShowsTheTraitsChartsAndSnapshot)
{
    navigatortest::ScriptWindow window(navigatortest::ThreeScenes());
    SVCharacterTraits& traits = *window.Script().GetCharacterTraits();
    traits.AddTrait("Gender");
    traits.SetCharacterValue("Female", "Gender", "ANNA");
    traits.SetCharacterValue("Male", "Gender", "BOB");
    SCNavCharactersController& pane = ShowPane(window);
    SCNavCharactersViewController& view = pane.GetViewController();
    QWidget* root = pane.GetView();
    ASSERT_NE(root, nullptr);
    QTRY_VERIFY(root->isVisible());
    pane.RefreshControls();

    // The script's traits in order; the first is chosen while none is.
    const std::string traitNames = "Age|Disability|Ethnicity|Gender|Occupation|Orientation|Role";
    EXPECT_EQ(Items(*view.TraitMenu(0)), traitNames);
    EXPECT_EQ(Items(*view.TraitMenu(1)), "|" + traitNames);
    EXPECT_EQ(pane.GetTraitName(0), "Age");
    EXPECT_EQ(Items(*view.AttributeMenu(1)), "Attribute of Trait 2");
    // "Gender" by keyboard, three entries down.
    view.TraitMenu(0)->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(view.TraitMenu(0), Qt::Key_Down);
    EXPECT_EQ(pane.GetTraitName(0), "Gender");
    EXPECT_EQ(Items(*view.AttributeMenu(0)), "Female|Male");
    EXPECT_EQ(view.GetTraitOptionsString().toStdString(), ": Gender");
    EXPECT_TRUE(view.ShouldDisable2ndAttribute());
    EXPECT_FALSE(view.AttributeMenu(1)->isEnabled());
    EXPECT_EQ(pane.GetAttribute(0), "Female");
    EXPECT_EQ(view.ScenesSentence()->text().toStdString(),
              "Scenes with <b>1</b> or more characters who are <b>Female</b>");

    // The second value by keyboard.
    view.AttributeMenu(0)->setFocus();
    QTest::keyClick(view.AttributeMenu(0), Qt::Key_Down);
    EXPECT_EQ(pane.GetAttribute(0), "Male");
    EXPECT_EQ(view.GetScenesOptionsString().toStdString(), "Scenes with <b>1</b> or more characters who are <b>Male</b>");

    // Each chart draws its ring where the window shows it.
    for (int chart = 0; chart < 3; ++chart) {
        SCPieChartView* chartView = view.Chart(chart);
        QTRY_VERIFY(chartView->isVisible());
        const QImage image = chartView->grab().toImage();
        const QPoint centre(image.width() / 2, image.height() / 2);
        const int radius = std::min(image.width(), image.height()) / 2 - 10;
        const QColor ring = image.pixelColor(centre + QPoint(0, -radius * 9 / 10));
        EXPECT_NE(ring, root->palette().color(QPalette::Window)) << chart;
        EXPECT_EQ(chartView->ShouldAngleLabel(), chart != 2);
    }

    // The options popup holds the minimum; a new minimum reaches the model and the sentence.
    QTest::mouseClick(view.OptionsButton(), Qt::LeftButton);
    QTRY_VERIFY(view.ScenesOptions()->isVisible());
    view.MinCountField()->setValue(2);
    EXPECT_EQ(pane.GetMinCount(), 2u);
    EXPECT_EQ(view.GetScenesOptionsString().toStdString(), "Scenes with <b>2</b> or more characters who are <b>Male</b>");
    view.ScenesOptions()->hide();

    QTemporaryDir runtime;
    SVScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.path().toStdString());
    std::vector<QUrl> opened;
    view.Snapshot().SetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    QTest::mouseClick(view.CaptureButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    const QString path = opened[0].toLocalFile();
    EXPECT_TRUE(path.endsWith(" - Inclusivity.png"));
    EXPECT_TRUE(path.startsWith(runtime.path() + "/"));
    const QImage image = QImageReader(path).read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), root->size());
    EXPECT_EQ(image.dotsPerMeterX(), SCChartSnapshot::kDotsPerMetre);
    EXPECT_FALSE(view.IsCapturing());
}

// The sentence of chart 3 for the values chosen.
TEST(SCNavCharactersSentenceTest, TheSentenceNamesTheCountAndTheValues)
{
    using View = SCNavCharactersViewController;
    EXPECT_EQ(View::ScenesSentence(3, "", "Male").toStdString(), "Scenes");
    EXPECT_EQ(View::ScenesSentence(3, "Female", "").toStdString(),
              "Scenes with <b>3</b> or more characters who are <b>Female</b>");
    EXPECT_EQ(View::ScenesSentence(3, "Female", "FEMALE").toStdString(),
              "Scenes with <b>3</b> or more characters who are <b>Female</b>");
    EXPECT_EQ(View::ScenesSentence(2, "Female", "Adult").toStdString(),
              "Scenes with <b>2</b> or more characters who are both <b>Female</b> and <b>Adult</b>");
    EXPECT_EQ(View::ScenesSentence(1, "R&D", "").toStdString(),
              "Scenes with <b>1</b> or more characters who are <b>R&amp;D</b>");
}
