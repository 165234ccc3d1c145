#include "model/reports/extracts/SVScriptNoteReport.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "model/documents/SVReportKinds.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/ReportSourceScript.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "support/scoped/SVTempHome.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace pt = boost::posix_time;
using report_tests::SourceScript;

struct NoteSpec {
    std::string title;
    std::string type;
    int row = -1; // the anchor's paragraph; -1 for none
    int minute = 0;
    std::string body = "Body.";
};

pt::ptime At(int minute) { return pt::ptime(boost::gregorian::date(2023, 7, 4), pt::hours(15) + pt::minutes(minute)); }

class SVScriptNoteReportTest : public ::testing::Test {
protected:
    SVScriptNoteReportTest() {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
        SVExtractReports::Register();
        script.Script().SetScriptLoaded();
    }

    SVScriptNoteMgr& Notes() const { return *script.Text().GetScriptNoteMgr(); }

    // Registers the notes in order (IDs 1, 2, …) and numbers them.
    std::vector<std::shared_ptr<SVScriptNote>> Add(const std::vector<NoteSpec>& specs) {
        std::vector<std::shared_ptr<SVScriptNote>> made;
        int id = 1;
        for (const NoteSpec& spec : specs) {
            auto note = std::make_shared<SVScriptNote>(id++);
            const SVGenericRange<int> anchor = spec.row < 0 ? SVGenericRange<int>(-1, -1)
                                                            : SVGenericRange<int>(script.Start(spec.row), script.Start(spec.row) + 2);
            if (spec.row < 0) {
                note->SetTypeValue(spec.type);
                Notes().AddUnanchoredNote(note);
                note->SetName(spec.title);
            } else {
                Notes().RegisterScriptNote(note, anchor, note->GetRefID(), spec.title, SVColor(), spec.type,
                                           SVWriter("Kim", SVColor(), "k1"), At(spec.minute), At(spec.minute + 1),
                                           true, SVUUID::Nil());
            }
            note->SetCreated(At(spec.minute));
            note->SetModified(At(60 - spec.minute));
            note->SetWriter(SVWriter("Kim", SVColor(), "k1"));
            if (note->GetBody())
                note->GetBody()->InsertText(spec.body, SVRangeSpec(0), false, false);
            made.push_back(note);
        }
        Notes().RenumberNotes();
        return made;
    }

    // The report's text after its title block.
    std::string Report() {
        const SVReportDocument made = script.Generate(*installed.factory, sv::reports::kScriptNoteReport, prefs);
        EXPECT_EQ(made.document->GetName(), "Pilot - <383>");
        const std::string text = report_tests::PlainText(*made.document->GetMultiPageText());
        const std::string title = "Pilot<209>\r\r";
        EXPECT_EQ(text.substr(0, title.size()), title);
        return text.substr(std::min(title.size(), text.size()));
    }
    // The titles of the notes in the order written (each block's first line).
    std::vector<std::string> Order() {
        prefs->SetHiddenFields({"Type", "Scene #", "Page", "Writer", "Date Created", "Date Modified", "Body"});
        std::vector<std::string> titles;
        std::string text = Report();
        std::size_t at = 0;
        while ((at = text.find('\r', at)) != std::string::npos) {
            const std::size_t end = text.find('\r', at + 1);
            titles.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
            at = end;
        }
        return titles;
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedTimeZone zone{"UTC"};
    report_tests::ScopedTestFactory installed;
    report_tests::ScopedPlatformGraphics graphics;
    SourceScript script{std::vector<ScriptRow>{{"SH", "INT. A - DAY"}, {"A", "One."}, {"SH", "INT. B - DAY"}, {"A", "Two."}}};
    std::shared_ptr<SVScriptNoteReportPrefs> prefs = std::make_shared<SVScriptNoteReportPrefs>();
};

// Without notes the report is its title block (and its page header and footer).
TEST_F(SVScriptNoteReportTest, AScriptWithoutNotesGivesTheTitleOnly) {
    EXPECT_EQ(Report(), "");
    SVScriptNoteReport report("Pilot.svx", &script.Text(), nullptr, prefs.get());
    int step = 0;
    EXPECT_FALSE(report.DoStep(step));
}

// A note with every field: the heading line with the scene and page, the writer and the times in
// the detail format, then the body.
TEST_F(SVScriptNoteReportTest, EveryFieldOfANote) {
    const auto notes = Add({{"Call", "Idea", 3, 5, "Ring her."}});
    notes[0]->SetSceneNumber("12");
    notes[0]->SetPageNumber("7");
    EXPECT_EQ(Report(), "\rCall - Idea\tScene 12 Pg 7\r\rWriter:   Kim\rCreated:  07/04/23, 3:05 PM\r"
                        "Modified: 07/04/23, 3:55 PM\r\rRing her.\r");
}

// The fields hidden, and the prefixes that go with them.
TEST_F(SVScriptNoteReportTest, HiddenFieldsDropOutWithTheirPrefixes) {
    const auto notes = Add({{"Call", "Idea", 3, 5, "Ring her."}});
    notes[0]->SetSceneNumber("12");
    notes[0]->SetPageNumber("7");
    struct Case {
        std::vector<std::string> shown;
        std::string text;
    } cases[] = {
        {{"Writer", "Date Created"}, "\r\r\rWriter:   Kim\rCreated:  07/04/23, 3:05 PM"},
        {{"Title", "Type", "Scene #", "Page", "Writer", "Date Modified", "Body"},
         "\rCall - Idea\tScene 12 Pg 7\r\rWriter:   Kim\rModified: 07/04/23, 3:55 PM\r\rRing her.\r"},
        {{"Body"}, "\r\r\rRing her.\r"},
        {{"Title"}, "\rCall"},
        {{"Title", "Type"}, "\rCall - Idea"},
        {{"Date Created", "Date Modified"}, "\r\rCreated:  07/04/23, 3:05 PM\rModified: 07/04/23, 3:55 PM"},
        {{"Scene #"}, "\r\tScene 12"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> hidden;
        for (const char* field : SVScriptNoteReport::kFieldNames)
            if (std::find(c.shown.begin(), c.shown.end(), field) == c.shown.end())
                hidden.push_back(field);
        prefs->SetHiddenFields(hidden);
        EXPECT_EQ(Report(), c.text) << c.text;
    }
}

// A note without an anchor has no scene or page, and its heading line still ends in the tab.
TEST_F(SVScriptNoteReportTest, ANoteWithoutAnchorShowsNoSceneOrPage) {
    Add({{"Loose", "", -1}});
    prefs->SetHiddenFields({"Writer", "Date Created", "Date Modified", "Body"});
    EXPECT_EQ(Report(), "\rLoose\t");
}

// "Script Order" lists the notes without an anchor first, each group in ascending ID.
TEST_F(SVScriptNoteReportTest, ScriptOrderPutsTheUnanchoredFirst) {
    Add({{"n1", "", 3}, {"n2", "", -1}, {"n3", "", 1}, {"n4", "", -1}});
    EXPECT_EQ(Order(), (std::vector<std::string>{"n2", "n4", "n1", "n3"}));
}

// The sorted orders: pages by their number first, equal titles where the halving puts them, and
// a key that names no order sorts by modification time.
TEST_F(SVScriptNoteReportTest, SortedOrders) {
    const auto notes = Add({{"ten", "b", 1, 10}, {"nine", "A", 1, 20}, {"two", "c", 3, 30}});
    notes[0]->SetPageNumber("10");
    notes[1]->SetPageNumber("9");
    notes[2]->SetPageNumber("2A");
    prefs->SetSortKey("Page");
    EXPECT_EQ(Order(), (std::vector<std::string>{"two", "nine", "ten"}));
    prefs->SetSortKey("Type");
    EXPECT_EQ(Order(), (std::vector<std::string>{"nine", "ten", "two"}));
    prefs->SetSortKey("Date Created");
    EXPECT_EQ(Order(), (std::vector<std::string>{"ten", "nine", "two"}));
    for (const char* key : {"Body", "Writer", "Date Modified"}) {
        prefs->SetSortKey(key);
        EXPECT_EQ(Order(), (std::vector<std::string>{"two", "nine", "ten"})) << key;
    }
}

// Five equal keys inserted in ID order come out as 2, 4, 5, 3, 1; equal titles in any case are
// all listed.
TEST_F(SVScriptNoteReportTest, EqualTitlesAreAllListed) {
    Add({{"same", "", 1}, {"same", "", 1}, {"Same", "", 3}, {"same", "", 3}, {"SAME", "", 3}});
    std::vector<std::shared_ptr<SVScriptNote>> list;
    const auto equal = [](const SVScriptNote&, const SVScriptNote&) { return false; };
    for (int i = 0; i < Notes().GetNoteCount(); ++i)
        SVScriptNoteReport::InsertSorted(list, Notes().GetScriptNoteAt(i), equal, 0, static_cast<int>(list.size()));
    std::vector<int> ids;
    for (const auto& note : list)
        ids.push_back(note->GetID());
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 5, 3, 1}));

    for (int i = 0; i < Notes().GetNoteCount(); ++i)
        Notes().GetScriptNoteAt(i)->SetName(i % 2 ? "Same" : "same");
    prefs->SetSortKey("Title");
    // IDs 2, 4, 5, 3, 1 again: 2 and 4 are the ones spelled "Same".
    EXPECT_EQ(Order(), (std::vector<std::string>{"Same", "Same", "same", "same", "same"}));
}

// The halving always sorts, whatever the keys.
TEST_F(SVScriptNoteReportTest, InsertionSorts) {
    std::vector<std::shared_ptr<SVScriptNote>> list;
    const auto byTitle = SVScriptNoteReport::ComparatorOf("Title");
    unsigned seed = 7;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto note = std::make_shared<SVScriptNote>(i + 1);
        note->SetName(std::to_string((seed >> 16) % 50));
        SVScriptNoteReport::InsertSorted(list, note, byTitle, 0, static_cast<int>(list.size()));
    }
    ASSERT_EQ(list.size(), 200u);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_FALSE(byTitle(*list[i], *list[i - 1])) << i;
}

// "None" stands for the notes without a type, and for a type of that name.
TEST_F(SVScriptNoteReportTest, NoneExcludesTheUntypedNotes) {
    Add({{"plain", "", 1}, {"named", "None", 1}, {"idea", "Idea", 3}});
    prefs->SetExcludedTypes({"None"});
    EXPECT_EQ(Order(), (std::vector<std::string>{"idea"}));
    prefs->SetExcludedTypes({"Idea"});
    EXPECT_EQ(Order(), (std::vector<std::string>{"plain", "named"}));
}

// A long AM/PM word from the formatter is written whole; one that does not fit gives no time,
// never the bytes of a buffer left unwritten.
TEST_F(SVScriptNoteReportTest, ALongAmPmWordNeverGivesGarbage) {
    Add({{"Call", "", 1, 5}});
    prefs->SetHiddenFields({"Title", "Type", "Scene #", "Page", "Writer", "Date Modified", "Body"});
    for (const std::size_t length : {30u, 60u}) {
        const std::string word(length, 'M');
        report_tests::TestReportFactory& factory = *installed.factory;
        const SVReportDocument made = factory.CreateTextDocument();
        auto report = std::make_shared<SVScriptNoteReport>("Pilot.svx", &script.Text(),
                                                           made.document->GetMultiPageText(), prefs.get());
        report->SetTimeFormatter([word](char* buffer, std::size_t size, const char*, const std::tm& fields) {
            char head[32];
            const std::size_t used = std::strftime(head, sizeof head, "%m/%d/%y, %I:%M ", &fields);
            const std::string text = std::string(head, used) + word;
            if (text.size() >= size) {
                std::fill(buffer, buffer + size, '#');
                return std::size_t{0};
            }
            text.copy(buffer, text.size());
            return text.size();
        });
        SVReportFactory::RunReport(report);
        report.reset();
        const std::string text = report_tests::PlainText(*made.document->GetMultiPageText());
        const std::string expected = length == 30u ? "Created:  07/04/23, 3:05 " + word : "Created:  ";
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << length;
        EXPECT_EQ(text.find('#'), std::string::npos);
    }
}

} // namespace
