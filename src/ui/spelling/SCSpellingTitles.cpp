#include "ui/spelling/SCSpellingTitles.h"

#include "core/strings/SVSpellResult.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <QCoreApplication>

namespace sv::ui::spelling {
namespace {

// The labels' entries of the script layers' string set, in the order of the problem kinds; the
// last one stands for every other kind.
constexpr int kMisspelledLabel = 548;
constexpr int kRepeatedLabel = 549;
constexpr int kCapitalizationLabel = 550;
constexpr int kNoProblemLabel = 551;

std::string Localized(const char* title) {
    return QCoreApplication::translate("Scrivora", title).toStdString();
}

} // namespace

std::string StartSkipTitle(const std::string& errorWord) {
    return Localized(errorWord.empty() ? "Start" : "Ignore");
}

std::string ReplaceTitle(int problemKind) {
    return Localized(problemKind == kSpellRepeatedWord ? "Delete" : "Replace");
}

std::string ProblemLabel(int problemKind) {
    int entry = kNoProblemLabel;
    switch (problemKind) {
    case kSpellMisspelled:
        entry = kMisspelledLabel;
        break;
    case kSpellRepeatedWord:
        entry = kRepeatedLabel;
        break;
    case kSpellCapitalization:
        entry = kCapitalizationLabel;
        break;
    default:
        break;
    }
    return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, entry));
}

} // namespace sv::ui::spelling
