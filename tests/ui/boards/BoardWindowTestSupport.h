/*
 * Prepares script windows whose Arcway and Plotwall boards already hold known beats, for tests
 * that work on boards through the whole program window. The constructor puts fresh shared
 * managers, board commands and board views in place; the destructor closes the open documents
 * before it releases the views and renews managers. OpenBoards builds the boards in a draft, saves
 * it and opens the saved file in a window, so tests see boards that have been through a save and a
 * load. The static lookups go from a document to its script, boards, strip or menus and answer
 * null when a link is missing.
 */
#pragma once

#include "core/graphics/SVGraphics.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardCommands.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/documents/SVSPDocument.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/boards/SCArcwayStripView.h"
#include "ui/boards/SCPlotwallModel.h"
#include "ui/boards/SCPlotwallView.h"
#include "ui/boards/SCPlotwallViewController.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/WindowTestSupport.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/split/SCSplitView.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Enters the real board kind (0 the Arcway, 1 the Plotwall) for the life of the object; the
// entry before comes back.
template <std::uint8_t Kind>
class ScopedBoardKind {
public:
    ScopedBoardKind()
    {
        // The entry is copied before the registration below takes its place; without the copy
        // there would be nothing to put back.
        if (const SVScriptBoardKind* entry = SVScriptBoardKinds::Find(Kind))
            mPrevious = *entry;
        if constexpr (Kind == 0)
            SVArcwayDisplayBoard::RegisterBoardKind();
        else
            SVBeatDisplayBoard::RegisterBoardKind();
    }
    ~ScopedBoardKind()
    {
        // An empty mPrevious means the kind had no entry before, so it is removed rather than
        // replaced.
        if (mPrevious)
            SVScriptBoardKinds::Register(Kind, std::move(*mPrevious));
        else
            SVScriptBoardKinds::Unregister(Kind);
    }
    // A copy would restore the old entry a second time, possibly while the first object still
    // needs the real kind.
    ScopedBoardKind(const ScopedBoardKind&) = delete;
    ScopedBoardKind& operator=(const ScopedBoardKind&) = delete;

private:
    std::optional<SVScriptBoardKind> mPrevious;
};

// Scripts with an Arcway and a Plotwall opened into script windows with the launch's menu bar,
// the Arcway strip and the Plotwall panel type, shown offscreen with the strip on.
class BoardWindowTest : public WindowTest, protected ScriptWindows {
protected:
    static constexpr std::array<const char*, 12> kTitles{"Alpha", "Bravo",   "Charlie", "Delta", "Echo",   "Foxtrot",
                                                         "Golf",  "Hotel",   "India",   "Juliet", "Kilo",  "Lima"};

    BoardWindowTest()
    {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>(&road));
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        sv::boards::InstallBoardTransfer();
        sv::boards::InstallBoardCommands();
        SVArcwayCommandHandler::Install();
        sv::ui::InstallBoardViews();
        if (const auto& prefs = SVAppPrefs::GetInstance())
            prefs->SetShowArcway(true);
    }
    ~BoardWindowTest() override
    {
        // This body runs while the members and the base are still alive, so closing windows can
        // still reach road, strings and the controller. The loop relies on each close taking the
        // front document away.
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        QApplication::processEvents();
        // processEvents does not deliver deferred deletions when no event loop is running, so
        // widgets released with deleteLater need this call. It comes before the board views are
        // released, so that no such widget outlives them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sv::ui::ReleaseBoardViews();
        // Fresh instances, so that what a test changed in the old ones does not carry over to the
        // next test.
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    // A script of the scenes, an "Outline 1" paragraph before every third one when asked, each
    // scene's action the sentence as often as asked.
    static std::string ScenesXML(int scenes, int sentences = 1, bool outlines = true)
    {
        std::string action;
        for (int i = 0; i < sentences; ++i)
            action += "The rain keeps on falling over the harbour and nobody on the quay says a word. ";
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" "
                          "Template=\"No\" Version=\"6\">\n  <Content>\n";
        for (int i = 0; i < scenes; ++i) {
            // Comes before scenes 0, 3, 6 and so on, numbered from 1: scene 6 gets Part 3, and 12
            // scenes give four parts.
            if (outlines && i % 3 == 0)
                xml += "    <Paragraph Type=\"Outline 1\"><Text>Part " + std::to_string(i / 3 + 1) +
                       "</Text></Paragraph>\n";
            xml += "    <Paragraph Type=\"Scene Heading\"><Text>INT. ROOM " + std::to_string(i) +
                   " - DAY</Text></Paragraph>\n    <Paragraph Type=\"Action\"><Text>Action " + std::to_string(i) + ". " +
                   action + "</Text></Paragraph>\n";
        }
        xml += "  </Content>\n</Scrivora>\n";
        return xml;
    }
    // Where the n-th beat of the Plotwall sits: three rows of four.
    static SVGenericRect<int> BeatRect(int n) { return {100 + (n % 4) * 300, 100 + (n / 4) * 160, 240, 100}; }

    // Writes a .svx of the scenes whose Plotwall holds the twelve titled beats (beside the cards
    // of the outline paragraphs) and whose Arcway has a beat in each of its lanes, by the program's own save, and opens it into its window,
    // shown at the size and active.
    SCNSDocument* OpenBoards(const std::string& name, int scenes = 12, int sentences = 1, bool outlines = true)
    {
        // The draft has a name of its own, so the save below writes to a different file from the
        // one the draft was opened from.
        const std::string draft = Write("draft-" + name, ScenesXML(scenes, sentences, outlines));
        SCNSDocument* made = controller->OpenDocumentWithContentsOfURL(draft, false);
        if (!made)
            return nullptr;
        auto* core = dynamic_cast<SVSPDocument*>(made->GetSCDocument()->GetDocument());
        SVScript* script = core ? core->GetScript() : nullptr;
        auto plotwall = script ? std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0)) : nullptr;
        auto arcway = script ? std::dynamic_pointer_cast<SVArcwayDisplayBoard>(script->GetBoard(0, 0)) : nullptr;
        if (!plotwall || !arcway)
            return nullptr;
        // Setting up from the script comes before the beats are made, so they are added to a
        // finished board; a board already set up is left as it is.
        if (!plotwall->IsInitialized())
            plotwall->InitFromScript();
        if (!arcway->IsInitialized())
            arcway->InitFromScript();
        for (int n = 0; n < static_cast<int>(kTitles.size()); ++n) {
            const SVUUID id = plotwall->CreateItemInRect(BeatRect(n), SVItemType::Beat, SVUUID::Generate());
            if (const std::shared_ptr<SVListItem> item = plotwall->FindListItem(id))
                item->FindAttribute(sv::attributes::Title)->SetValue(std::string(kTitles[n]));
        }
        for (std::size_t lane = 0; lane < arcway->GetLanes().size(); ++lane) {
            const auto beat = arcway->CreateNewItem(SVItemType::Beat, -1);
            if (!beat.first)
                continue;
            beat.first->FindAttribute(sv::attributes::Title)->SetValue("Lane beat " + std::to_string(lane + 1));
            // The style ties a beat to its lane, so it is taken from the lane itself. Goals are
            // counted in eighths of a page: each beat is one page long and starts a page after
            // that of the previous lane, at 0, 8, 16 and so on.
            const int style = arcway->GetLanes().at(lane).styleID;
            const double eighths = 8.0;
            arcway->UpdateBeatPageGoal(beat.first->GetID(), &eighths, &style, 8.0 * static_cast<double>(lane));
            arcway->PushListItemToFront(beat.first->GetID(), false);
        }
        const std::string path = home.Path(name);
        const bool saved = made->SaveToURL(path, SCNSDocument::kNativeType, SCNSDocument::kSaveToOperation);
        // Closed before the result of the save is looked at, so the draft does not stay open when
        // the save failed.
        controller->CloseWithoutSaving(*made);
        Settle();
        if (!saved)
            return nullptr;
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(path, true);
        if (SCSPWindow* window = SPWindowOf(document)) {
            QWidget* shown = window->GetMainWindow();
            shown->resize(1200, 900);
            shown->show();
            // The result of the wait is ignored, so a platform that does not activate the window
            // does not stop the opening.
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            Settle();
        }
        return document;
    }

    static SVScript* ScriptOf(const SCNSDocument* document)
    {
        auto* core = document ? dynamic_cast<SVSPDocument*>(document->GetSCDocument()->GetDocument()) : nullptr;
        return core ? core->GetScript() : nullptr;
    }
    static std::shared_ptr<SVBeatDisplayBoard> PlotwallOf(const SCNSDocument* document)
    {
        SVScript* script = ScriptOf(document);
        return script ? std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0)) : nullptr;
    }
    static std::shared_ptr<SVArcwayDisplayBoard> ArcwayOf(const SCNSDocument* document)
    {
        SVScript* script = ScriptOf(document);
        return script ? std::dynamic_pointer_cast<SVArcwayDisplayBoard>(script->GetBoard(0, 0)) : nullptr;
    }
    static SCArcwayStripView* StripViewOf(const SCNSDocument* document)
    {
        SCScriptWindowController* window = ControllerOf(document);
        QWidget* strip = window ? window->GetArcwayStrip() : nullptr;
        return strip ? strip->findChild<SCArcwayStripView*>() : nullptr;
    }
    static SCCommandRoad* MenusOf(const SCNSDocument* document)
    {
        SCSPWindow* window = SPWindowOf(document);
        auto* main = window ? qobject_cast<QMainWindow*>(window->GetMainWindow()) : nullptr;
        return main ? sv::ui::menus::GetMenuBarRoad(main->menuBar()) : nullptr;
    }
    // The window split side by side with the Plotwall in its second panel, which is active.
    static SCPlotwallModel* OpenPlotwallPanel(const SCNSDocument* document)
    {
        SCSPWindow* window = SPWindowOf(document);
        SCCommandRoad* menus = MenusOf(document);
        if (!window || !menus)
            return nullptr;
        SCSplitView& split = *window->GetMacSplitView();
        split.PerformCommand(50305);
        Settle();
        // The command below works on the active panel, so the second one is made active first and
        // the events are settled in between.
        split.SetActivePanel(split.GetSecondPanel());
        Settle();
        if (!menus->PerformCommandWithID(7101))
            return nullptr;
        Settle();
        // Fetched again after the command, since the panel in second place may be a new object by
        // now; the cast gives null if it is not a Plotwall.
        auto* panel = dynamic_cast<SCPlotwallModel*>(split.GetSecondPanel());
        if (panel) {
            panel->Focus();
            Settle();
        }
        return panel;
    }

    // The item of the board with the title; nil for none.
    static SVUUID FindBeat(SVDisplayBoard& board, const std::string& title)
    {
        // The first match in the board's order wins, so a title used twice finds only the earlier
        // item. Items without a Title are passed over.
        for (const SVUUID& id : board.GetItemIDs())
            if (const std::shared_ptr<SVListItem> item = board.FindListItem(id))
                if (const auto* attribute = item->FindAttribute(sv::attributes::Title);
                    attribute && std::string(attribute->GetValue()) == title)
                    return id;
        return SVUUID::Nil();
    }

    // Whether the rectangle of the picture holds a pixel far from the background's colour.
    static bool HasInk(const QImage& image, const QRect& area)
    {
        // The background is taken 8 pixels up and left of the area, moved to the edge when that
        // falls outside the picture, so that spot has to be blank.
        const QColor background = image.pixelColor(std::clamp(area.left() - 8, 0, image.width() - 1),
                                                   std::clamp(area.top() - 8, 0, image.height() - 1));
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Sums the differences of the three channels: on white, a grey of 225 gives
                // exactly 90 and does not count, while 224 gives 93 and does. One such pixel is
                // enough.
                if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                        std::abs(pixel.blue() - background.blue()) > 90)
                    return true;
            }
        return false;
    }

    // Members are built before the constructor's body runs and destroyed after the destructor's,
    // so both kinds stay registered until the documents have been closed.
    ScopedBoardKind<0> arcwayKind;
    ScopedBoardKind<1> plotwallKind;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    SCCommandRoad road;
};
