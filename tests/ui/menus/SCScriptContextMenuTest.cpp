#include "ui/menus/SCScriptContextMenu.h"

#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/textcommands/SVTextCommandDisplayMgr.h"
#include "ui/textview/TextViewFixture.h"

#include "core/services/display/SVColorPickerFactory.h"
#include "core/strings/SVSpellCheckEngineImp.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorPicker.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "platform/commands/SCControlledView.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The responder after the view's: it runs the extensions, the outline editor's send and the
// dictionary look-up, and records which ran.
class RecordingResponder : public SCResponder {
public:
    RecordingResponder() {
        for (const char* action : {"processAddCONTExtension", "processAddOSExtension", "processAddosExtension",
                                   "processAddVOExtension", "processAddvoExtension", "sendArcwayToScript",
                                   "insertNonSpeakingCharacter", "lookupWord"})
            AddAction(action, [this, action](SVCommandUIObject&) {
                ran.push_back(action);
                return true;
            });
    }
    std::vector<std::string> ran;
};

// A thesaurus of one meaning with twelve synonyms for every word, recording the words asked.
class TwelveSynonyms : public SVSpellCheckEngineImp {
public:
    SVSpellProblemKind CheckWord(const std::string&, SVSpellCheckContext, Tag) override { return kSpellNoProblem; }
    // Twelve is two more than the menu shows, so kilo and lima have to be dropped while juliett,
    // the tenth, is still there.
    SVThesaurusResult GetSynonyms(const std::string& word) override {
        asked.push_back(word);
        SVThesaurusEntry meaning;
        for (const char* synonym : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
                                    "india", "juliett", "kilo", "lima"})
            meaning.words[0].insert(synonym);
        return {meaning};
    }
    std::vector<std::string> asked;
};

// Pickers over the colour manager's dialog with the runner given.
class RunnerPickers : public SVColorPickerFactory {
public:
    explicit RunnerPickers(SCColorMenuMgr::DialogRunner runner) : mRunner(std::move(runner)) {}
    // The runner is copied into each picker and the factory keeps its own, so the dialog can be
    // asked for more than once.
    std::unique_ptr<SVColorPicker> NewColorPicker() override { return std::make_unique<SCColorPicker>(mRunner); }

private:
    SCColorMenuMgr::DialogRunner mRunner;
};

// A script shown in a text view whose window has the built menu bar over a road; the front
// script is the one shown and a recording responder ends the chain.
class SCScriptContextMenuTest : public TextViewFixture {
protected:
    // The script is shown first because the steps after it use its window, script and view. Focus
    // in the view puts it at the head of the chain that ends in the recording responder.
    void SetUp() override {
        Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He waits quietly."}, {"C", "MARY"}, {"D", "Hello there."},
              {"CL", "MARY, a clerk"}});
        sv::ui::menus::BuildMenuBar(road, window.get());
        road.SetApplicationResponder(&responder);
        displays->frontScript = &script->Script();
        view->setFocus();
        Settle();
    }
    // The window belongs to the base class and would otherwise be destroyed after this class's
    // road and responder. The responder is detached and the window closed here, while the objects
    // they refer to still exist.
    ~SCScriptContextMenuTest() override {
        road.SetApplicationResponder(nullptr);
        window.reset();
    }

    // Finds the first occurrence, so "MARY" means the paragraph that holds just the name and not
    // the later "MARY, a clerk". Text that is not found fails the test but does not stop it.
    int OffsetOf(const std::string& part) const {
        const std::string all = Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0);
        const std::size_t at = all.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return static_cast<int>(at);
    }
    // The view point inside the character at the offset.
    SVGenericPoint<int> PointAt(int offset) const {
        // The caret stands at the left edge of the character, so a step of 2 to the right and half
        // the height down lands inside it. A caret at x 100, y 40 with a height of 20 gives the
        // point (102, 50).
        const SVGenericRect<int> caret = Text().GetCaretRect(SVPositionSpec(offset));
        return {caret.x + 2, caret.y + caret.height / 2};
    }
    // A secondary click at the offset: the selection prepared, the menu shown, the choice performed.
    void RightClickAt(int offset, std::int32_t choose = 0) {
        menus.choice = choose;
        SCScriptContextMenu menu(PointAt(offset), PointAt(offset), *view->GetDisplayPane(), *view);
        menu.PrepareSelection();
        menu.Show();
        Settle();
    }
    // Separators read as "-" and the title of a sub-menu ends in ">".
    std::vector<std::string> Titles() const { return menus.Titles(); }
    bool Offers(const std::string& title) const {
        const std::vector<std::string> titles = Titles();
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }
    std::string ElementAt(int offset) const { return Text().GetElementAt(SVRangeSpec(offset)).GetName(); }
    SVGenericRange<int> Selection() const { return Text().GetRange(SVSelectionRangeSpec()); }

    SVFakeApp app;
    SCCommandRoad road;
    RecordingResponder responder;
    SVScopedTextCommandDisplayMgr displays;
    SVPickingContextMenus menus;
};

TEST_F(SCScriptContextMenuTest, TheEntriesFollowTheParagraphsElement) {
    struct Case {
        const char* word;
        bool extensions;
    };
    for (const Case& c : {Case{"waits", false}, Case{"MARY", true}, Case{"clerk", false}}) {
        // One past the start puts the click inside the word's second character, clear of the
        // boundary with the text before it.
        RightClickAt(OffsetOf(c.word) + 1);
        const std::vector<std::string> titles = Titles();
        ASSERT_FALSE(titles.empty()) << c.word;
        // Nothing to undo or redo: the clipboard entries come first, without a separator.
        EXPECT_NE(titles.front(), "-") << c.word;
        EXPECT_FALSE(Offers("Undo")) << c.word;
        EXPECT_TRUE(Offers("Select All")) << c.word;
        EXPECT_TRUE(Offers("Change Element To>")) << c.word;
        // The synonyms are the thesaurus: no entry of that name that would open nothing.
        EXPECT_FALSE(Offers("Thesaurus")) << c.word;
        // The word under the click is selected.
        EXPECT_EQ(Selection().start, OffsetOf(c.word)) << c.word;
        EXPECT_EQ(Selection().end, OffsetOf(c.word) + static_cast<int>(std::string(c.word).size())) << c.word;
        const auto image = std::find(titles.begin(), titles.end(), "Insert Image...");
        ASSERT_NE(image, titles.end()) << c.word;
        const std::vector<std::string> extensions{"-", "cont'd", "O.S.", "o.s.", "V.O.", "v.o."};
        // The length is tested first because std::equal reads the six titles after the image
        // entry. With that entry at index 5 in a list of 12, 12 - 5 is 7 and the last title read
        // is at index 11; one title fewer and the comparison is skipped.
        const bool offered = titles.end() - image > 6 && std::equal(extensions.begin(), extensions.end(), image + 1);
        EXPECT_EQ(offered, c.extensions) << c.word;
        // The check above covers one position only. This one makes sure that the extensions do not
        // turn up elsewhere in the menu of another element.
        EXPECT_EQ(Offers("o.s."), c.extensions) << c.word;
    }
}

TEST_F(SCScriptContextMenuTest, AnElementEntryAppliesItsElementAndNeverTheCommandSharingItsId) {
    const SVElementList& elements = script->Script().GetElementList();
    ASSERT_GT(elements.GetCount(), 3);
    const int offset = OffsetOf("waits") + 1;
    // Element entries are numbered from kChangeElementCommand + 1, so + 3 stands for the element
    // at index 2 and + 1 for the one at index 0.
    RightClickAt(offset, SCScriptContextMenu::kChangeElementCommand + 3);
    EXPECT_EQ(ElementAt(offset), elements.GetElement(2)->GetName());
    // 52001 is also the outline editor's send to the script.
    RightClickAt(offset, SCScriptContextMenu::kChangeElementCommand + 1);
    EXPECT_EQ(ElementAt(offset), elements.GetElement(0)->GetName());
    // The recording responder would have noted the outline editor's action, so an empty record
    // shows that the element entry did not go down the chain as a command.
    EXPECT_TRUE(responder.ran.empty());
    // The checked element is the paragraph's.
    RightClickAt(offset);
    const SVContextMenuItem::Ptr first = menus.Find(SCScriptContextMenu::kChangeElementCommand + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsChecked());
    EXPECT_FALSE(menus.Find(SCScriptContextMenu::kChangeElementCommand + 3)->IsChecked());
}

// The action names of "o.s." and "O.S." differ only in case, so the exact name is compared. The
// second half asks for the same id with nobody to run it: the entry is gone and the record does
// not grow.
TEST_F(SCScriptContextMenuTest, TheExtensionEntriesSendTheirActionsAlongTheChain) {
    RightClickAt(OffsetOf("MARY") + 1, 1507);
    EXPECT_EQ(responder.ran, std::vector<std::string>{"processAddosExtension"});
    // Without a responder that runs them the extensions are not offered.
    road.SetApplicationResponder(nullptr);
    RightClickAt(OffsetOf("MARY") + 1, 1507);
    EXPECT_FALSE(Offers("o.s."));
    EXPECT_EQ(responder.ran.size(), 1u);
}

TEST_F(SCScriptContextMenuTest, AClickAtAParagraphsEndPutsTheCaretThereWithoutSynonyms) {
    // "quietly." has 8 characters, so this is the offset just behind the full stop, where no word
    // lies under the click.
    const int end = OffsetOf("quietly.") + 8;
    menus.choice = 0;
    SCScriptContextMenu menu(PointAt(end), PointAt(end), *view->GetDisplayPane(), *view);
    menu.PrepareSelection();
    menu.Show();
    EXPECT_EQ(Selection().start, end);
    EXPECT_EQ(Selection().end, end);
    EXPECT_FALSE(Offers("Thesaurus"));
    EXPECT_FALSE(Offers("Synonyms>"));
}

TEST_F(SCScriptContextMenuTest, SynonymsFollowTheWordsCaseAndStopAtTen) {
    auto owned = std::make_unique<TwelveSynonyms>();
    // The singleton takes ownership below. This plain pointer is for reading the record and is
    // good until the Reset at the end of the test.
    TwelveSynonyms* thesaurus = owned.get();
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(owned));
    struct Case {
        const char* word;
        // The word as the thesaurus receives it. A word all in capitals is looked up in lower
        // case, while "Hello" goes out unchanged.
        const char* asked;
        const char* first;
        const char* tenth;
    };
    // Traced for "MARY": the thesaurus is asked for "mary", answers alpha to lima, and the menu
    // shows ALPHA to JULIETT in the capitals of the selected word. "Hello" has just its first
    // letter raised, which gives Alpha to Juliett.
    for (const Case& c : {Case{"MARY", "mary", "ALPHA", "JULIETT"}, Case{"Hello", "Hello", "Alpha", "Juliett"},
                          Case{"waits", "waits", "alpha", "juliett"}}) {
        thesaurus->asked.clear();
        RightClickAt(OffsetOf(c.word) + 1);
        EXPECT_EQ(thesaurus->asked, std::vector<std::string>{c.asked});
        const SVContextMenuItem::Ptr synonyms = menus.Find(SCScriptContextMenu::kSynonymsCommand);
        ASSERT_NE(synonyms, nullptr) << c.word;
        ASSERT_EQ(synonyms->GetChildren().size(), 10u) << c.word;
        EXPECT_EQ(synonyms->GetChildren().front()->GetTitle().GetText(), c.first);
        EXPECT_EQ(synonyms->GetChildren().back()->GetTitle().GetText(), c.tenth);
        // The entries are numbered from 1274 without gaps, so the tenth is 1274 + 9.
        EXPECT_EQ(synonyms->GetChildren().back()->GetCommandID(), 1283);
    }
    // A synonym replaces the selected word.
    RightClickAt(OffsetOf("waits") + 1, 1275);
    EXPECT_NE(Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0).find("He bravo quietly."), std::string::npos);
    // As one step, which one undo takes back.
    undo.manager.Undo();
    EXPECT_NE(Text().GetText(SVDocumentRangeSpec(), 0, 0, 0, 0).find("He waits quietly."), std::string::npos);
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}

TEST_F(SCScriptContextMenuTest, AVetoedCommandIsNeitherOfferedNorPerformed) {
    const int offset = OffsetOf("waits") + 1;
    // Blocking kChangeElementCommand stands for all the element entries, whose own ids, such as +
    // 3 below, are not in the list.
    app.blocked = {16, SCScriptContextMenu::kChangeElementCommand};
    RightClickAt(offset, 16);
    EXPECT_FALSE(Offers("Select All"));
    // Select All would have moved the start to 0, so a start still at the word shows that nothing
    // ran.
    EXPECT_EQ(Selection().start, OffsetOf("waits"));
    // An entry chosen while the veto holds runs nothing either.
    SCScriptContextMenu menu(PointAt(offset), PointAt(offset), *view->GetDisplayPane(), *view);
    // The item is made by hand and marked enabled, which gets round the menu that no longer offers
    // it. Perform therefore has to ask about the veto itself.
    menu.Perform(SVContextMenuItem("Select All", 16, true, false, "command", ""));
    EXPECT_EQ(Selection().start, OffsetOf("waits"));
    const std::string before = ElementAt(offset);
    RightClickAt(offset, SCScriptContextMenu::kChangeElementCommand + 3);
    EXPECT_EQ(ElementAt(offset), before);
    app.blocked.clear();
    // The same menu object and the same item now select the whole script, which shows that the
    // veto alone had stopped them.
    menu.Perform(SVContextMenuItem("Select All", 16, true, false, "command", ""));
    EXPECT_EQ(Selection().start, 0);
    EXPECT_EQ(Selection().end, Text().GetTextSize());
}

TEST_F(SCScriptContextMenuTest, ARealRightClickOnTheViewReachesTheMenu) {
    SCGalleyTextViewController controller(view, window.get());
    controller.GetView()->setGeometry(0, 0, kWidth, kHeight);
    controller.GetView()->show();
    view->setFocus();
    Settle();
    const SVGenericPoint<int> at = PointAt(OffsetOf("waits") + 1);
    // Unlike RightClickAt, this goes through Qt's event delivery and the controller. The menu may
    // open after the call returns, hence the wait of up to ten seconds that follows.
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(at.x, at.y));
    (void)QTest::qWaitFor([this] { return menus.menusShown > 0; }, 10000);
    // Exactly one, because a single click must not open the menu twice. A wait that ran out also
    // fails here, with 0.
    EXPECT_EQ(menus.menusShown, 1);
    EXPECT_EQ(Selection().start, OffsetOf("waits"));
    EXPECT_TRUE(Offers("Select All"));
}

} // namespace

TEST_F(SCScriptContextMenuTest, AHeadingIsColouredFromItsColourSubmenu) {
    const auto colourAt = [this](int offset) {
        // A paragraph with no run counts as having no colour, so the tests can compare colours
        // without a null check.
        const SVSPParagraphRun* run = Text().GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(offset));
        return run ? run->GetColor() : SVColor::NoColor();
    };
    const int heading = OffsetOf("HOUSE");
    // The sub-menu follows the clipboard entries of a heading only.
    RightClickAt(OffsetOf("waits") + 1);
    EXPECT_FALSE(Offers("Scene Color>"));
    RightClickAt(heading + 1);
    const std::vector<std::string> titles = Titles();
    const auto submenu = std::find(titles.begin(), titles.end(), "Scene Color>");
    ASSERT_NE(submenu, titles.end());
    // The sub-menu sits in a group of its own: Select All and a separator come before it, and the
    // element sub-menu stands two places after it.
    EXPECT_EQ(*(submenu - 2), "Select All");
    EXPECT_EQ(*(submenu - 1), "-");
    EXPECT_EQ(*(submenu + 2), "Change Element To>");
    ASSERT_NE(menus.Find(1424), nullptr);
    // With no colour set yet, the checked entry is 1424.
    EXPECT_TRUE(menus.Find(1424)->IsChecked());

    RightClickAt(heading + 1, 1426);
    // The click was on HOUSE, at offset 5, and the colour is read at offset 0, so the whole
    // heading took it and not just the selected word. The action paragraph stays without one.
    EXPECT_EQ(colourAt(0), SVColor::Red());
    EXPECT_EQ(colourAt(OffsetOf("waits")), SVColor::NoColor());
    RightClickAt(heading + 1);
    EXPECT_TRUE(menus.Find(1426)->IsChecked());

    // "Custom..." asks the picker, starting from the heading's colour; a cancel keeps it.
    std::vector<QColor> starts;
    // Doubles as the dialog's reply: a valid colour is accepted, and a default QColor, which is
    // invalid, plays the cancel. The runner holds this and starts by reference, so later
    // assignments reach it and both must outlive the factory, which is reset below.
    QColor answer;
    SVColorPickerFactory::GetInstance(std::make_unique<RunnerPickers>([&](const QColor& initial, QColor& chosen) {
        starts.push_back(initial);
        chosen = answer;
        return answer.isValid();
    }));
    answer = QColor(10, 20, 30);
    RightClickAt(heading + 1, 1442);
    EXPECT_EQ(colourAt(0), SVColor::FromRGB8(10, 20, 30));
    answer = QColor();
    RightClickAt(heading + 1, 1442);
    EXPECT_EQ(colourAt(0), SVColor::FromRGB8(10, 20, 30));
    // The dialog opened twice, so the cancelled call did reach the picker and was not merely
    // skipped.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], sv::platform::ToQColor(SVColor::Red()));
    SVColorPickerFactory::Reset();

    // Undone step by step back to no colour.
    undo.manager.Undo();
    EXPECT_EQ(colourAt(0), SVColor::Red());
    undo.manager.Undo();
    EXPECT_EQ(colourAt(0), SVColor::NoColor());

    // A read-only script offers the entries but keeps its colours.
    Text().SetReadOnly(true);
    // The heading has no colour again by now, so red here would show that the entry got past the
    // read-only state.
    RightClickAt(heading + 1, 1426);
    EXPECT_NE(menus.Find(1426), nullptr);
    EXPECT_EQ(colourAt(0), SVColor::NoColor());
    Text().SetReadOnly(false);
}
