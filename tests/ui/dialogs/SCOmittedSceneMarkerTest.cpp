// An omitted scene opened as a writer opens it: a double click with the mouse on its marker in
// the script's text view brings up its window, which shows the scene's text.
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"

#include "ui/launch/LaunchTestSupport.h"
#include "ui/textview/TextViewFixture.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/dialogs/InstallScriptNoteDialogs.h"
#include "model/notes/dialogs/SVOmittedSceneHost.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SCOmittedSceneMarkerTest : public TextViewFixture {
protected:
    SCOmittedSceneMarkerTest()
    {
        Show({{"SH", "INT. HOUSE - DAY"},
              {"A", "Rain on the roof."},
              {"SH", "EXT. ROAD - NIGHT"},
              {"A", "A car waits with its lights off."}});
        dialogs = InstallScriptNoteDialogs(Text());
        sv::ui::InstallOmittedSceneWindowFactory();
        script->Script().ForceBuildSceneList();
        script->Script().GetScene(1).Omit();
        Text().FindEmbeddedRef(markerAt, kEmbeddedOmittedScene);
        Settle();
    }
    ~SCOmittedSceneMarkerTest() override
    {
        if (dialogs)
            dialogs->GetOmittedScenes().CloseOmittedSceneWindow();
        SVOmittedSceneWindowFactory::SetCreator(nullptr);
        SVOmittedSceneWindowFactory::Reset();
    }
    SCOmittedSceneWindow* Shown() const
    {
        auto* window = dialogs ? dynamic_cast<SCOmittedSceneWindow*>(dialogs->GetOmittedScenes().GetOmittedSceneWindow())
                               : nullptr;
        return window && window->isVisible() ? window : nullptr;
    }
    // The pixels of the image darker than mid grey.
    static int DarkPixels(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }

    std::shared_ptr<SVScriptNoteDialogsMgr> dialogs;
    int markerAt = 0;
};

TEST_F(SCOmittedSceneMarkerTest, ADoubleClickOnTheMarkerOpensTheSceneInItsWindow)
{
    ASSERT_NE(dialogs, nullptr);
    ASSERT_EQ(Text().GetEmbeddedRef(markerAt).GetKind(), kEmbeddedOmittedScene);
    const QPoint marker = DrawnObjectPoint(*view, Text(), markerAt);
    ASSERT_TRUE(view->rect().contains(marker)) << marker.x() << "," << marker.y();

    // The mouse goes through the window as the platform sends it: a click selects the marker and
    // opens nothing, a double click (press, release, press, release) opens it.
    QWindow* platform = window->windowHandle();
    ASSERT_NE(platform, nullptr);
    const QPoint at = view->mapTo(window.get(), marker);
    QTest::mouseClick(platform, Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION), SVGenericRange<int>(markerAt, markerAt + 2));

    QTest::mouseDClick(platform, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() != nullptr; }, 5000)) << "the double click opened no window";
    SCOmittedSceneWindow& scene = *Shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));
    const std::string shown = scene.GetText()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    EXPECT_EQ(shown.rfind("EXT. ROAD - NIGHT", 0), 0u) << shown;
    // The scene's text is drawn in the window: its first line darkens the top of the window,
    // the empty space below the last line stays white.
    const QImage image = scene.grab().toImage();
    EXPECT_GT(DarkPixels(image.copy(0, 0, image.width(), image.height() / 3)), 40);
    EXPECT_EQ(DarkPixels(image.copy(0, image.height() * 3 / 4, image.width(), image.height() / 4)), 0);
    EXPECT_EQ(Text().GetEmbeddedRef(markerAt).GetKind(), kEmbeddedOmittedScene) << "the scene stays omitted";
}

} // namespace
