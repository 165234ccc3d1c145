/*
 * Drives the report dialog models without a window. Test classes derived from the models keep what
 * a model sets in plain values, most of them in a Controls, and hand the same values back when the
 * model reads. LoadControls carries the preferences into those values, the test edits them as a
 * user would, and SaveControls or Generate carries them back, after which the preferences are read
 * to see what was stored. The stored preferences are state shared by all dialogs, so the tests
 * hold an SVScopedPreferences while they run. A preference under test has to be set before
 * LoadControls, and a Controls has to outlive the dialog that refers to it.
 */
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/fonts/SVFontTable.h"
#include "model/documents/SVReportKinds.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/dialogs/SVCastReportDialog.h"
#include "model/reports/dialogs/SVCharacterReportDialog.h"
#include "model/reports/dialogs/SVLocationReportDialog.h"
#include "model/reports/dialogs/SVScriptNoteReportDialog.h"
#include "model/reports/dialogs/SVScriptReportDialog.h"
#include "model/reports/dialogs/SVSceneReportDialog.h"
#include "model/reports/dialogs/SVStatReportSheet.h"
#include "model/reports/dialogs/SVTagsReportDialog.h"
#include "model/reports/ReportTestSupport.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace kinds = sv::reports;

// The controls of a dialog as plain values: the two popups (no selection is -1), the check
// boxes by outlet name and the tags report's layout.
struct Controls {
    std::vector<std::string> fonts;
    int font = -1;
    std::vector<std::string> sorts;
    int sort = -1;
    // A box the model has never set is absent rather than false, so at() in a test fails for a box
    // that loading left out.
    std::map<std::string, bool> boxes;
    int format = 0;

    // Gives the row of the first equal name, compared byte for byte, or -1. In {"A", "B"} the name
    // "B" gives 1 and "b" gives -1.
    static int Find(const std::vector<std::string>& names, const std::string& name) {
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
    // Turns -1 back into an empty name, which is how a popup without a selection reaches the
    // preferences. Other indexes are not checked and have to be below names.size().
    static std::string At(const std::vector<std::string>& names, int index) {
        return index < 0 ? std::string() : names[static_cast<std::size_t>(index)];
    }
    std::string Font() const { return At(fonts, font); }
    std::string Sort() const { return At(sorts, sort); }
};

// A dialog model whose popups record into the controls.
template <class Dialog>
class Recording : public Dialog {
public:
    // Only the reference to the controls is kept, so they must be declared before the dialog.
    // Kinds that need no script leave the document null.
    Recording(int kind, Controls& controls, SVSPDocument* document = nullptr) : Dialog(kind, document), c(controls) {}
    // Names are appended and never cleared here, so a test that compares the whole list needs a
    // new Controls for each dialog.
    void AddFontName(const std::string& name) override { c.fonts.push_back(name); }
    // An unknown name clears the selection instead of keeping the earlier one, which lets a test
    // see that the model offered no such row.
    void SelectFontName(const std::string& name) override { c.font = Controls::Find(c.fonts, name); }
    std::string GetSelectedFontName() const override { return c.Font(); }

protected:
    // A reference, so the const getters of the derived classes can still use boxes[...] on it.
    // Reading a box that was never set adds it as false.
    Controls& c;
};

// Adds the sort popup for the models that fill one. The members go through this-> because the base
// class depends on the template parameter and c would not be found otherwise.
template <class Dialog>
class RecordingSorted : public Recording<Dialog> {
public:
    using Recording<Dialog>::Recording;
    void AddSortName(const std::string& name) override { this->c.sorts.push_back(name); }
    void SelectSortName(const std::string& name) override { this->c.sort = Controls::Find(this->c.sorts, name); }
    std::string GetSelectedSortName() const override { return this->c.Sort(); }
};

// Ties the three check boxes of the statistics model to entries in boxes. The key strings must
// match those in Kinds(), which reads and changes the same entries.
class StatDialog : public Recording<SVStatReportSheet> {
public:
    StatDialog(Controls& controls) : Recording(kinds::kStatisticsReport, controls) {}
    void SetCharacterChk(bool on) override { c.boxes["character"] = on; }
    void SetSceneChk(bool on) override { c.boxes["scene"] = on; }
    void SetProfanityChk(bool on) override { c.boxes["profanity"] = on; }
    bool GetCharacterChk() const override { return c.boxes["character"]; }
    bool GetSceneChk() const override { return c.boxes["scene"]; }
    bool GetProfanityChk() const override { return c.boxes["profanity"]; }
};

// Has both popups and four independent boxes; the setter and getter of a box must share one key,
// or a saved value would come from a different box than the one loaded.
class CastDialog : public RecordingSorted<SVCastReportDialog> {
public:
    CastDialog(Controls& controls) : RecordingSorted(kinds::kCastReport, controls) {}
    void SetNumberOfSpeakingScenes(bool on) override { c.boxes["speaking"] = on; }
    void SetNumberOfNonSpeakingScenes(bool on) override { c.boxes["nonSpeaking"] = on; }
    void SetTotalSceneAppearances(bool on) override { c.boxes["appearances"] = on; }
    void SetTotalDialogues(bool on) override { c.boxes["dialogues"] = on; }
    bool GetNumberOfSpeakingScenes() const override { return c.boxes["speaking"]; }
    bool GetNumberOfNonSpeakingScenes() const override { return c.boxes["nonSpeaking"]; }
    bool GetTotalSceneAppearances() const override { return c.boxes["appearances"]; }
    bool GetTotalDialogues() const override { return c.boxes["dialogues"]; }
};

// Derives from the model directly instead of from Recording, as this dialog has no font popup to
// record. The fonts therefore stay empty, and HasFont leaves the kind out of the font test.
class TagsDialog : public SVTagsReportDialog {
public:
    TagsDialog(Controls& controls) : SVTagsReportDialog(kinds::kTagsReport, nullptr), c(controls) {}
    // Answers like a pair of radio buttons: 1 stays 1 and everything else is 2. A recorded 7, or
    // the initial 0, is therefore read back as 2.
    int GetReportFormat() const override { return c.format == 1 ? 1 : 2; }
    void SetReportFormat(int format) override { c.format = format; }
    bool GetIncludeSceneHeadings() const override { return c.boxes["includeScenes"]; }
    void SetIncludeSceneHeadings(bool include) override { c.boxes["includeScenes"] = include; }

private:
    Controls& c;
};

class LocationDialog : public RecordingSorted<SVLocationReportDialog> {
public:
    LocationDialog(Controls& controls) : RecordingSorted(kinds::kLocationReport, controls) {}
};

class SceneDialog : public RecordingSorted<SVSceneReportDialog> {
public:
    SceneDialog(Controls& controls) : RecordingSorted(kinds::kSceneReport, controls) {}
    bool GetIncludeTags() const override { return c.boxes["includeTags"]; }
    void SetIncludeTags(bool include) override { c.boxes["includeTags"] = include; }
};

std::string Main(int index) { return sv::GetString(SVStringID(sv::strings::kScrivoraSet, index)); }

// Both ends are included: Mains(122, 127) gives six names, with Main(122) in row 0 and Main(127)
// in row 5.
std::vector<std::string> Mains(int first, int last) {
    std::vector<std::string> names;
    for (int index = first; index <= last; ++index)
        names.push_back(Main(index));
    return names;
}

// Keeps the order of the font table, which the popup test compares row by row.
std::vector<std::string> DialogTableFonts() {
    std::vector<std::string> names;
    for (const SVFontTableItem& item : SVFontTable::GetInstance().GetItems())
        names.push_back(item.familyName);
    return names;
}

// One kind: its dialog over the controls, what new preferences show, a change of every
// control, and what the stored preferences hold after it.
struct Kind {
    const char* name;
    // Each call makes a new dialog over the given controls, so one kind can be opened twice with
    // separate values.
    std::function<std::unique_ptr<SVReportDialog>(Controls&)> make;
    std::function<void(const Controls&)> expectNew;
    std::function<void(Controls&)> change;
    // Gets the font picked in the popup, since that depends on the fonts of the machine and cannot
    // be written into the row.
    std::function<void(const std::string& font)> expectChanged;
};

// A font other than the default one: the table's last (a family the popup offers after the
// table where the platform lists none).
std::string OtherFont() {
    const std::vector<std::string> table = DialogTableFonts();
    return table.empty() ? std::string("Courier Prime") : table.back();
}

// The rows let one test body run over all these kinds. In a row, the change must differ from what
// expectNew finds, and expectChanged must name the result of that change, or a save that does
// nothing could pass.
std::vector<Kind> Kinds() {
    return {
        {"statistics", [](Controls& c) { return std::make_unique<StatDialog>(c); },
         [](const Controls& c) {
             // Comparing the whole map also fails when the model sets a box too many or leaves one
             // out.
             EXPECT_EQ(c.boxes, (std::map<std::string, bool>{{"character", true}, {"profanity", false}, {"scene", true}}));
         },
         [](Controls& c) {
             c.boxes = {{"character", false}, {"profanity", true}, {"scene", false}};
         },
         [](const std::string& font) {
             // A new preferences object is made here and in the other rows, so the values come
             // from the store and not from the object the dialog held.
             const SVStatisticsReportPrefs prefs;
             EXPECT_FALSE(prefs.GetIncludeCharacters());
             EXPECT_FALSE(prefs.GetIncludeScenes());
             EXPECT_TRUE(prefs.GetIncludeProfanity());
             EXPECT_EQ(prefs.GetFontName(), font);
         }},
        {"cast", [](Controls& c) { return std::make_unique<CastDialog>(c); },
         [](const Controls& c) {
             EXPECT_EQ(c.sorts, Mains(122, 127));
             // The default is the second option, row 1, so selecting the first row below is a real
             // change.
             EXPECT_EQ(c.Sort(), Main(123));
             // at() throws for a box the model never set, so a box missing from the load cannot
             // pass as unchecked.
             for (const char* box : {"speaking", "nonSpeaking", "appearances", "dialogues"})
                 EXPECT_TRUE(c.boxes.at(box)) << box;
         },
         [](Controls& c) {
             c.sort = 0;
             c.boxes["speaking"] = false;
             c.boxes["dialogues"] = false;
         },
         [](const std::string& font) {
             const SVCastReportPrefs prefs;
             // Row 0 of the options 122 to 127 is string 122; the order is stored as its text, not
             // as a row number.
             EXPECT_EQ(prefs.GetSortOrder(), Main(122));
             EXPECT_FALSE(prefs.GetShowSpeakingScenes());
             // The two boxes left alone must keep their defaults, which shows that each box is
             // saved to its own preference.
             EXPECT_TRUE(prefs.GetShowNonSpeakingScenes());
             EXPECT_TRUE(prefs.GetShowTotalAppearances());
             EXPECT_FALSE(prefs.GetShowTotalDialogues());
             EXPECT_EQ(prefs.GetFontName(), font);
         }},
        {"tags", [](Controls& c) { return std::make_unique<TagsDialog>(c); },
         [](const Controls& c) {
             EXPECT_EQ(c.format, SVTagsReportPrefs::kByScene);
             EXPECT_FALSE(c.boxes.at("includeScenes"));
             EXPECT_TRUE(c.fonts.empty());
         },
         [](Controls& c) {
             c.format = SVTagsReportPrefs::kByTag;
             c.boxes["includeScenes"] = true;
         },
         [](const std::string&) {
             const SVTagsReportPrefs prefs;
             EXPECT_EQ(prefs.GetReportFormat(), SVTagsReportPrefs::kByTag);
             EXPECT_TRUE(prefs.GetIncludeSceneHeadings());
         }},
        {"location", [](Controls& c) { return std::make_unique<LocationDialog>(c); },
         [](const Controls& c) {
             EXPECT_EQ(c.sorts, Mains(94, 99));
             EXPECT_EQ(c.Sort(), Main(95));
         },
         [](Controls& c) { c.sort = 5; },
         [](const std::string& font) {
             const SVLocationReportPrefs prefs;
             // Row 5 of the options 94 to 99 is string 99, the last one.
             EXPECT_EQ(prefs.GetSortOrder(), Main(99));
             EXPECT_EQ(prefs.GetFontName(), font);
         }},
        {"scene", [](Controls& c) { return std::make_unique<SceneDialog>(c); },
         [](const Controls& c) {
             EXPECT_EQ(c.sorts, Mains(108, 112));
             EXPECT_EQ(c.Sort(), Main(108));
             EXPECT_FALSE(c.boxes.at("includeTags"));
         },
         [](Controls& c) {
             c.sort = 2;
             c.boxes["includeTags"] = true;
         },
         [](const std::string& font) {
             const SVSceneReportPrefs prefs;
             // Row 2 of the options 108 to 112 is string 110.
             EXPECT_EQ(prefs.GetSortOrder(), Main(110));
             EXPECT_TRUE(prefs.GetIncludeTags());
             EXPECT_EQ(prefs.GetFontName(), font);
         }},
    };
}

bool HasFont(const Kind& kind) { return std::string(kind.name) != "tags"; }

// New preferences load into the controls; a change of every control and OK store it (though
// no document is made: the dialogs have none); the next opening shows the change; Cancel after
// another change keeps what was loaded.
TEST(SVReportDialogs, EveryKindLoadsItsPreferencesAndOKStoresTheControls) {
    report_tests::ScopedTestFactory installed;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Made anew in each round, so that every kind starts from new preferences and not from
        // those of the round before.
        SVScopedPreferences preferences;
        // The sort options as the string sets give them, as the stored defaults are.
        for (int index = 90; index <= 130; ++index)
            installed.factory->table[std::to_string(index)] = Main(index);
        // Stands outside the block because the values are still compared after the dialog is gone.
        Controls loaded;
        {
            const std::unique_ptr<SVReportDialog> dialog = kind.make(loaded);
            dialog->LoadControls();
            // Has to run before the change, as both work on the same controls.
            kind.expectNew(loaded);
            kind.change(loaded);
            // Another font than the stored one, or none where the popup offers no other.
            const auto other = std::find_if(loaded.fonts.begin(), loaded.fonts.end(),
                                            [&](const std::string& name) { return name != loaded.Font(); });
            // With the fonts {"A", "B"} and "A" selected this picks row 1. Without another font it
            // picks -1, which is stored as an empty name; the tags dialog, having no fonts, also
            // ends here.
            loaded.font = other == loaded.fonts.end() ? -1 : static_cast<int>(other - loaded.fonts.begin());
            dialog->Generate();
        }
        EXPECT_TRUE(installed.factory->platforms.empty());
        const std::string chosen = loaded.Font();
        // The first dialog no longer exists at this point, so the values checked can only come
        // from the store.
        kind.expectChanged(chosen);

        Controls reopened;
        {
            const std::unique_ptr<SVReportDialog> dialog = kind.make(reopened);
            dialog->LoadControls();
            // The second dialog filled its own controls from the store, so equal values show that
            // the load reads back what the save wrote.
            EXPECT_EQ(reopened.boxes, loaded.boxes);
            EXPECT_EQ(reopened.Sort(), loaded.Sort());
            EXPECT_EQ(reopened.Font(), loaded.Font());
            EXPECT_EQ(reopened.format, loaded.format);
            // Cancel: the controls change, nothing saves them.
            reopened.boxes.clear();
            reopened.sort = -1;
            reopened.font = -1;
        }
        // The second dialog went away without Generate or SaveControls, so the store must still
        // hold the values of the first one.
        kind.expectChanged(chosen);
    }
}

// Every kind with a font lists the font table in its order and selects the stored font, also a
// font the table lacks (which comes once, after the table).
TEST(SVReportDialogs, TheFontPopupListsTheTableInOrderWithTheStoredFontSelected) {
    const std::vector<std::string> table = DialogTableFonts();
    for (const Kind& kind : Kinds()) {
        if (!HasFont(kind))
            continue;
        SCOPED_TRACE(kind.name);
        // The first font is in the table wherever the table has entries and must not be added
        // again; the second is in no table and must be added.
        for (const std::string& stored : {OtherFont(), std::string("No Such Font Family")}) {
            SVScopedPreferences preferences;
            Controls controls;
            {
                const std::unique_ptr<SVReportDialog> dialog = kind.make(controls);
                // Set on the dialog's own preferences, because LoadControls reads from them. A
                // call after the load would not reach the popup.
                dialog->GetPrefs()->SetFontName(stored);
                dialog->LoadControls();
            }
            // Has to stop the test on failure: std::equal below reads table.size() names from the
            // popup list without knowing where that list ends.
            ASSERT_GE(controls.fonts.size(), table.size());
            EXPECT_TRUE(std::equal(table.begin(), table.end(), controls.fonts.begin()));
            EXPECT_EQ(std::count(controls.fonts.begin(), controls.fonts.end(), stored), 1);
            EXPECT_EQ(controls.Font(), stored);
        }
    }
}

// A stored order none of the options carries selects none; saving then stores an empty order,
// as an empty font popup stores an empty font.
TEST(SVReportDialogs, AnOrderOfNoOptionSelectsNoneAndSavesEmpty) {
    for (const Kind& kind : Kinds()) {
        Controls controls;
        SVScopedPreferences preferences;
        const std::unique_ptr<SVReportDialog> dialog = kind.make(controls);
        // Only preferences with a sort order can be cast to this type; for the others the pointer
        // is null and the kind is skipped.
        auto* sorted = dynamic_cast<SVSortedReportPrefs*>(dialog->GetPrefs().get());
        if (!sorted)
            continue;
        SCOPED_TRACE(kind.name);
        sorted->SetSortOrder("Nach Ort");
        dialog->LoadControls();
        EXPECT_EQ(controls.sort, -1);
        // Removes the font selection as well, so that one save covers both popups without a
        // selection.
        controls.font = -1;
        dialog->SaveControls();
        EXPECT_EQ(sorted->GetSortOrder(), "");
        EXPECT_EQ(dialog->GetPrefs()->GetFontName(), "");
    }
}

// A stored layout other than 1 or 2 shows by tag and saves 2.
TEST(SVReportDialogs, AnUnknownTagsLayoutShowsAndSavesByTag) {
    SVScopedPreferences preferences;
    Controls controls;
    TagsDialog dialog(controls);
    static_cast<SVTagsReportPrefs&>(*dialog.GetPrefs()).SetReportFormat(7);
    dialog.LoadControls();
    // The control may hold the raw 7 or an already corrected 2; what matters is that it does not
    // show the layout by scene.
    EXPECT_NE(controls.format, SVTagsReportPrefs::kByScene);
    dialog.SaveControls();
    EXPECT_EQ(static_cast<SVTagsReportPrefs&>(*dialog.GetPrefs()).GetReportFormat(), SVTagsReportPrefs::kByTag);
}

// Keeps the list and its selected row apart from Controls, as only this dialog has a character
// list.
class CharacterDialog : public Recording<SVCharacterReportDialog> {
public:
    CharacterDialog(Controls& controls, SVSPDocument& document)
        : Recording(kinds::kCharacterReport, controls, &document) {}
    void SetCharacterList(const std::vector<std::string>& names) override { characters = names; }
    // A name that is not in the list leaves the selection as it was, unlike the popups, which drop
    // to -1. The model has to choose a listed name itself when the stored one is missing.
    void SelectCharacter(const std::string& name) override {
        const int row = Controls::Find(characters, name);
        if (row >= 0)
            selected = row;
    }
    std::string GetSelectedCharacter() const override { return Controls::At(characters, selected); }
    void SetSceneHeadingChk(bool on) override { c.boxes["headings"] = on; }
    bool GetSceneHeadingChk() const override { return c.boxes["headings"]; }
    void SetDialogueChk(bool on) override { c.boxes["dialogue"] = on; }
    bool GetDialogueChk() const override { return c.boxes["dialogue"]; }
    void SetArcBeatsChk(bool on) override { c.boxes["arcBeats"] = on; }
    bool GetArcBeatsChk() const override { return c.boxes["arcBeats"]; }

    std::vector<std::string> characters;
    int selected = -1;
};

// The cast in byte order, the first selected unless the stored character is in the list; new
// preferences have the three parts on; OK stores the list's selection and the boxes.
TEST(SVReportDialogs, TheCharacterListIsTheSortedCastWithTheStoredOneSelected) {
    // The script is built on the text engine, so the engine has to be started first.
    GalleyEngineTestStartUp::Ensure();
    SVScopedPreferences preferences;
    // The characters speak in the order MARY, JOHN, ANNA, so a list that kept the order of the
    // script would not match the sorted one expected below.
    const report_tests::SourceScript script({{"SH", "INT. HOUSE - DAY"}, {"C", "MARY"}, {"D", "Hi."}, {"C", "JOHN"},
                                             {"D", "Hey."}, {"C", "ANNA"}, {"D", "Well."}});
    struct Row {
        const char* stored;
        const char* selected;
    };
    // Covers no stored name, a listed one, an unknown one and one that differs only in case. The
    // last falls back to ANNA, as names are matched byte for byte.
    for (const Row& row : {Row{"", "ANNA"}, Row{"MARY", "MARY"}, Row{"ZED", "ANNA"}, Row{"mary", "ANNA"}}) {
        SCOPED_TRACE(row.stored);
        Controls controls;
        CharacterDialog dialog(controls, script.Document());
        static_cast<SVCharacterReportPrefs&>(*dialog.GetPrefs()).SetCharacterName(row.stored);
        dialog.LoadControls();
        EXPECT_EQ(dialog.characters, (std::vector<std::string>{"ANNA", "JOHN", "MARY"}));
        EXPECT_EQ(dialog.GetSelectedCharacter(), row.selected);
        EXPECT_EQ(controls.boxes, (std::map<std::string, bool>{{"arcBeats", true}, {"dialogue", true}, {"headings", true}}));
    }
    {
        Controls controls;
        CharacterDialog dialog(controls, script.Document());
        dialog.LoadControls();
        // Row 1 of ANNA, JOHN, MARY is JOHN. The row is set after the load, which would otherwise
        // select its own.
        dialog.selected = 1;
        controls.boxes["dialogue"] = false;
        dialog.SaveControls();
    }
    const SVCharacterReportPrefs stored;
    EXPECT_EQ(stored.GetCharacterName(), "JOHN");
    EXPECT_FALSE(stored.GetIncludeDialogue());
    EXPECT_TRUE(stored.GetIncludeSceneHeadings());
    EXPECT_TRUE(stored.GetIncludeArcBeats());
}

} // namespace

namespace {

using CheckList = SVScriptNoteReportDialog::CheckList;

// Holds two check lists, note types and fields, next to the popups. Unlike the sorted dialogs, its
// sort popup has fixed keys that the model provides as a list.
class NotesDialog : public Recording<SVScriptNoteReportDialog> {
public:
    NotesDialog(Controls& controls, SVSPDocument& document) : Recording(kinds::kScriptNoteReport, controls, &document) {
        // The model never adds these keys one by one, so they are put in here, before LoadControls
        // selects one. Assigning replaces the old list, so a Controls used for several dialogs
        // does not collect the keys twice.
        c.sorts = GetSortKeys();
    }
    void SetElementList(const CheckList& list) override { types = list; }
    CheckList GetElementList() const override { return types; }
    // An empty list is ignored and the fields keep their rows.
    void SetFieldList(const CheckList& list) override {
        if (!list.empty())
            fields = list;
    }
    // The boxes' titles are the window's; the model must not take them for the field names.
    CheckList GetFieldList() const override {
        // Only the copy is retitled: {"Title", false} is handed out as {"Titel Title", false}. A
        // save that stored these titles would fail the hidden fields test, so the model has to
        // match the rows by position.
        CheckList titled = fields;
        for (auto& [title, shown] : titled)
            title = "Titel " + title;
        return titled;
    }
    void SelectSortName(const std::string& key) override { c.sort = Controls::Find(c.sorts, key); }
    std::string GetSelectedSortName() const override { return c.Sort(); }

    CheckList types;
    CheckList fields;
};

// The cast is not checked at run time, so the dialog must be one for script notes. The reference
// is to the dialog's own preferences, so changes reach its next LoadControls.
SVScriptNoteReportPrefs& NotePrefs(SVReportDialog& dialog) {
    return static_cast<SVScriptNoteReportPrefs&>(*dialog.GetPrefs());
}

// Keeps the order of the rows, which is what the tests on saved field order rely on.
std::vector<std::string> Unchecked(const CheckList& list) {
    std::vector<std::string> names;
    for (const auto& [name, checked] : list) {
        if (!checked)
            names.push_back(name);
    }
    return names;
}

// Members are built in the order they are declared and destroyed in reverse, so the engine, the
// factory and the preferences are there before the script and outlast it.
class ScriptNoteDialogTest : public ::testing::Test {
protected:
    SVScriptNoteMgr& Notes() const { return *script.Text().GetScriptNoteMgr(); }

    // The text engine before the script.
    struct Engine {
        Engine() { GalleyEngineTestStartUp::Ensure(); }
    } engine;

    // OK writes the report into the factory's documents, which go with it.
    report_tests::ScopedTestFactory installed;
    SVScopedPreferences preferences;
    report_tests::SourceScript script{{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}}};
    Controls controls;
};

// New preferences list every type ("None" first, the rest ignoring case, case twins once as
// first met), show every field and select "Script Order".
TEST_F(ScriptNoteDialogTest, NewPreferencesListEveryTypeWithNoneFirst) {
    // "Idea" comes after "idea" and differs only in case, so it gets no row of its own. "Zeta" is
    // added early but sorts last when case is ignored.
    for (const char* type : {"idea", "Zeta", "Idea", "alpha"})
        Notes().AddTypeName(type);
    NotesDialog dialog(controls, script.Document());
    dialog.LoadControls();
    EXPECT_EQ(dialog.types, (CheckList{{"None", true}, {"alpha", true}, {"idea", true}, {"Zeta", true}}));
    EXPECT_EQ(dialog.fields.size(), 8u);
    EXPECT_TRUE(Unchecked(dialog.fields).empty());
    EXPECT_EQ(controls.Sort(), "Script Order");
    EXPECT_EQ(controls.sorts.front(), "Script Order");
}

// Hidden fields load by membership, whatever order they were stored in, and save in field
// order under the model's names.
TEST_F(ScriptNoteDialogTest, HiddenFieldsLoadByMembershipAndSaveInFieldOrder) {
    // Both orders must give the same result: the first pass matches the order of the fields, the
    // second reverses it.
    for (const std::vector<std::string>& stored :
         {std::vector<std::string>{"Title", "Date Created"}, std::vector<std::string>{"Date Created", "Title"}}) {
        NotesDialog dialog(controls, script.Document());
        NotePrefs(dialog).SetHiddenFields(stored);
        dialog.LoadControls();
        EXPECT_EQ(Unchecked(dialog.fields), (std::vector<std::string>{"Title", "Date Created"}));
        dialog.SaveControls();
        // The names come back without the "Titel " that GetFieldList puts in front, and in field
        // order also for the reversed input.
        EXPECT_EQ(NotePrefs(dialog).GetHiddenFields(), (std::vector<std::string>{"Title", "Date Created"}));
    }
}

// An unchecked type is stored by its row's spelling; a stored type the script no longer has
// loads as nothing and is dropped at the next save; the sort key and the font go with it.
TEST_F(ScriptNoteDialogTest, UncheckedTypesAreStoredAndVanishedOnesDropped) {
    Notes().AddTypeName("Idea");
    {
        NotesDialog dialog(controls, script.Document());
        NotePrefs(dialog).SetExcludedTypes({"Gone", "idea"});
        dialog.LoadControls();
        // "idea" is not "Idea" byte for byte: the row stays listed.
        EXPECT_EQ(dialog.types, (CheckList{{"None", true}, {"Idea", true}}));
        // Row 0 is "None", which can be excluded like a type that was added by name.
        dialog.types[0].second = false;
        controls.sort = 3;
        // This dialog has a document, so unlike in the test over all kinds the report is really
        // made, in the factory of the fixture.
        dialog.Generate();
    }
    const SVScriptNoteReportPrefs stored;
    // Both "Gone" and "idea" have disappeared: the save builds the list from the unchecked rows
    // and does not carry over older entries.
    EXPECT_EQ(stored.GetExcludedTypes(), (std::vector<std::string>{"None"}));
    EXPECT_EQ(stored.GetSortKey(), SVScriptNoteReportDialog::GetSortKeys()[3]);
    // All fields stayed checked, so none may be stored as hidden, even though their titles came
    // back changed.
    EXPECT_TRUE(stored.GetHiddenFields().empty());
}

// A stored key of no item selects none and saves empty.
TEST_F(ScriptNoteDialogTest, AnUnknownSortKeySelectsNoneAndSavesEmpty) {
    NotesDialog dialog(controls, script.Document());
    NotePrefs(dialog).SetSortKey("Nach Seite");
    dialog.LoadControls();
    EXPECT_EQ(controls.sort, -1);
    dialog.SaveControls();
    EXPECT_EQ(NotePrefs(dialog).GetSortKey(), "");
}

// Shows elements as rows of name and included flag. The preferences store the opposite, the
// excluded elements, so the model has to convert in both directions.
class ScriptDialog : public Recording<SVScriptReportDialog> {
public:
    ScriptDialog(Controls& controls, SVSPDocument& document) : Recording(kinds::kScriptReport, controls, &document) {}
    void SetElementList(const ElementRows& list) override { rows = list; }
    void SetReportFormat(int value) override { c.format = value; }
    // Reports only the included names. The save has to work out the excluded elements as those of
    // the script that are missing here.
    std::vector<std::string> GetSelectedElements() const override {
        std::vector<std::string> names;
        for (const auto& [name, included] : rows) {
            if (included)
                names.push_back(name);
        }
        return names;
    }
    bool IsReportFormatScript() const override { return c.format == 0; }
    // Always shown, so the alternates box takes part in loading and saving in these tests.
    bool IsShowDialogueAlt() const override { return true; }
    bool IsDialogueAltChecked() const override { return c.boxes["alternates"]; }
    void SetDialogueAltChecked(bool checked) override { c.boxes["alternates"] = checked; }

    ElementRows rows;
};

std::vector<std::string> Names(const SVElementList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetElement(i)->GetName());
    return names;
}

// Takes over the script and the scoped preferences of the notes fixture, as both dialogs need a
// document.
class ScriptReportDialogTest : public ScriptNoteDialogTest {
protected:
    const SVElementList& Elements() const { return script.Text().GetElementList(); }
};

// New preferences include every element of the script in its order, in script format with
// the alternates on; exclude all stores every element; an element added later comes included.
TEST_F(ScriptReportDialogTest, ExcludedElementsAreStoredAndLaterOnesComeIncluded) {
    const std::vector<std::string> all = Names(Elements());
    // With more than two elements, the first and last rows checked at the end are different ones.
    ASSERT_GT(all.size(), 2u);
    {
        ScriptDialog dialog(controls, script.Document());
        dialog.LoadControls();
        // Stops the test on a different count, as the loop below uses the same index for both
        // lists.
        ASSERT_EQ(dialog.rows.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(dialog.rows[i], std::make_pair(all[i], true));
        EXPECT_EQ(controls.format, 0);
        EXPECT_TRUE(controls.boxes.at("alternates"));
        for (auto& row : dialog.rows)
            row.second = false;
        controls.format = 1;
        controls.boxes["alternates"] = false;
        dialog.Generate();
    }
    {
        const SVScriptReportPrefs stored;
        // Every row was switched off, so the stored list of excluded elements must equal the whole
        // list, in the order of the script.
        EXPECT_EQ(Names(stored.GetElementList()), all);
        EXPECT_EQ(stored.GetReportFormat(), SVScriptReportPrefs::kTextFormat);
        EXPECT_FALSE(stored.GetIncludeDialogueAlternates());
    }
    // As if the last element had come into the script after that save: only the others are
    // stored as excluded.
    {
        SVScriptReportPrefs stored;
        SVElementList earlier;
        // Stops one short of the end: with five elements it copies 0 to 3 and leaves out element
        // 4.
        for (int i = 0; i + 1 < Elements().GetCount(); ++i)
            earlier.Append(*Elements().GetElement(i));
        stored.SetElementList(earlier);
    }
    ScriptDialog dialog(controls, script.Document());
    dialog.LoadControls();
    ASSERT_EQ(dialog.rows.size(), all.size());
    // The last element is not in the stored list, so it must come up included, while the first one
    // is listed and must come up off.
    EXPECT_EQ(dialog.rows.back(), std::make_pair(all.back(), true));
    EXPECT_FALSE(dialog.rows.front().second);
    EXPECT_EQ(controls.format, 1);
}

// One row off stores that element alone.
TEST_F(ScriptReportDialogTest, ARowOffIsStoredAsTheOnlyExcludedElement) {
    ScriptDialog dialog(controls, script.Document());
    dialog.LoadControls();
    ASSERT_FALSE(dialog.rows.empty());
    dialog.rows[1].second = false;
    dialog.SaveControls();
    // All names but that of row 1 are reported as selected, so exactly this one remains to be
    // stored.
    EXPECT_EQ(Names(static_cast<SVScriptReportPrefs&>(*dialog.GetPrefs()).GetElementList()),
              std::vector<std::string>{dialog.rows[1].first});
}

} // namespace
