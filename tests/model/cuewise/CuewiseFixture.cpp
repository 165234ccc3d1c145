/*
 * Builds a three-paragraph script and fills the Cuewise lists of its text with known names, which
 * the derived tests then look up, extend or replace. Text and lists are reached through the one
 * ScriptBuilder, so a change made through either accessor is seen by the code under test. Tests
 * that need other paragraphs replace the rows and keep the seeded lists.
 */
#include "model/cuewise/CuewiseFixture.h"

#include "core/strings/SVEncodings.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <vector>

namespace {

void Fill(std::vector<SVNameObject>& list, const std::vector<std::string>& names) {
    list.clear();
    for (const std::string& name : names)
        list.emplace_back(name);
}

} // namespace

CuewiseFixture::CuewiseFixture() : built({{"SH", "INT. HOUSE - DAY"}, {"C", "JOSÉ"}, {"D", "Hello."}}) {
    // The MORE and CONT'D settings of a document that gives none.
    *built.Script().GetMoreContinued() = SVMoreContinued::DocumentDefaults();
    SeedLists();
}

void CuewiseFixture::SeedLists() {
    SVCuewiseLists& lists = Lists();
    // Accented names and the shared start of MARY and MARTHA are there for the case-folding and
    // prefix tests; some tests also rely on MARY being at index 2.
    lists.Characters() = {SVCharacter("JOSÉ"), SVCharacter("ÆON"), SVCharacter("MARY"), SVCharacter("MARTHA")};
    Fill(lists.Names(SVCuewiseListIndex::kExtensions), {"(V.O.)", "(O.S.)"});
    Fill(lists.Names(SVCuewiseListIndex::kSceneIntros), {"INT", "EXT"});
    Fill(lists.Names(SVCuewiseListIndex::kLocations), {"HOUSE", "KITCHEN", "STRAßE", "CAFÉ"});
    Fill(lists.Names(SVCuewiseListIndex::kTimesOfDay), {"DAY", "NIGHT"});
    Fill(lists.Names(SVCuewiseListIndex::kTransitions), {"CUT TO:", "FADE OUT."});
    lists.SetSceneIntroSeparator(". ");
    lists.SetTimeOfDaySeparator(" - ");
}

SVSPText& CuewiseFixture::Text() const { return built.Text(); }

SVCuewiseLists& CuewiseFixture::Lists() const { return built.Text().GetCuewiseLists(); }

int CuewiseFixture::SetParagraph(const std::string& element, const std::string& textWithCaret) {
    std::string text = textWithCaret;
    const std::size_t caret = text.find('|');
    // Text without a caret mark gets one at its end, so the search below finds a mark in either
    // case.
    if (caret == std::string::npos)
        text += '|';
    built.SetRows({{element, text}});
    // Counts UTF-16 units, not bytes: "JOSÉ" without a mark gives 4, though its UTF-8 text takes 5
    // bytes.
    return sv::UTF16Length(text.substr(0, text.find('|')));
}

void CuewiseFixture::ClearLists() {
    SVCuewiseLists& lists = Lists();
    // Characters are full records held apart from the plain name lists, so they are cleared
    // separately. The separators keep their values.
    lists.Characters().clear();
    for (SVCuewiseListIndex index : {SVCuewiseListIndex::kExtensions, SVCuewiseListIndex::kSceneIntros,
                                     SVCuewiseListIndex::kLocations, SVCuewiseListIndex::kTimesOfDay,
                                     SVCuewiseListIndex::kTransitions})
        lists.Names(index).clear();
}
