/*
 * Keeps the script's note type names and its note definitions usable, and carries a type chosen
 * for a note through to the note itself. ChangeNoteType is the longest path: it normalises the
 * choice, asks for a new name through AskForNewType when needed, and lets the note store the
 * result. The current definition is an index that is checked when read and when set.
 */
#include "model/notes/SVScriptNoteMgr.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVStringLookup.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <string_view>

namespace {

// The string resource of the name a script's first note definition gets.
constexpr int kDefaultDefinitionString = 7201;
// The marker of that definition: "!".
constexpr int kDefaultDefinitionMarker = 33;

// Tab, carriage return, blank, the ellipsis "…" and "." off both ends.
std::string TrimTypeName(std::string text)
{
    // The ellipsis is three bytes in UTF-8, so it has to be matched and erased as a whole, while
    // the other characters go one at a time. For example "\t… Cut.. " becomes "Cut", and a text of
    // nothing but these characters becomes empty.
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    const auto strip = [&text, kEllipsis](bool front) {
        while (!text.empty()) {
            const char c = front ? text.front() : text.back();
            if (c == '\t' || c == '\r' || c == ' ' || c == '.') {
                if (front)
                    text.erase(0, 1);
                else
                    text.pop_back();
            } else if (front && text.starts_with(kEllipsis)) {
                text.erase(0, kEllipsis.size());
            } else if (!front && text.ends_with(kEllipsis)) {
                text.erase(text.size() - kEllipsis.size());
            } else {
                break;
            }
        }
    };
    strip(true);
    strip(false);
    return text;
}

} // namespace

bool SVScriptNoteMgr::TypeNameLess::operator()(const std::string& a, const std::string& b) const
{
    const bool aNone = a == kNoType;
    const bool bNone = b == kNoType;
    if (aNone || bNone)
        return aNone && !bNone;
    return sv::CompareIgnoreCase(a, b) < 0;
}

void SVScriptNoteMgr::AddTypeName(const std::string& name)
{
    if (!name.empty())
        mTypeNames.insert(name);
}

void SVScriptNoteMgr::RemoveTypeName(const std::string& name)
{
    // The kNoType entry stays in the list, whoever asks for its removal.
    if (name.empty() || name == kNoType)
        return;
    mTypeNames.erase(name);
}

// The pointer leads into mDefinitions, so don't keep it across a change to that list.
const SVNoteMarker* SVScriptNoteMgr::FindDefinition(int id) const
{
    const auto at = std::find_if(mDefinitions.begin(), mDefinitions.end(),
                                 [id](const SVNoteMarker& definition) { return definition.GetID() == id; });
    return at == mDefinitions.end() ? nullptr : &*at;
}

// Not const, because it repairs what it finds: an empty list gets the default definition with ID
// 1, and an index out of range goes back to 0. The returned index can therefore be used on
// mDefinitions directly.
int SVScriptNoteMgr::GetCurrentDefinitionIndex()
{
    if (mCurrentDefinition >= 0 && mCurrentDefinition < static_cast<int>(mDefinitions.size()))
        return mCurrentDefinition;
    if (mDefinitions.empty()) {
        SVNoteMarker definition(GetStringResourceText(kDefaultDefinitionString));
        definition.SetMarker(kDefaultDefinitionMarker);
        definition.SetID(1);
        mDefinitions.push_back(definition);
    }
    mCurrentDefinition = 0;
    return 0;
}

void SVScriptNoteMgr::SetCurrentDefinitionIndex(int index)
{
    if (index >= 0 && index < static_cast<int>(mDefinitions.size()))
        mCurrentDefinition = index;
}

bool SVScriptNoteMgr::AskForNewType(std::string& out) const
{
    const InputDialogResult answer = ShowInputDialog("Enter Type:", "New ScriptNote Type", "", "OK", Filter(Filter::kText));
    if (answer.IsCancelled())
        return false;
    std::string name = TrimTypeName(answer.GetText());
    if (name.empty())
        return false;
    // Written on success only; a cancelled dialog and a name that trims to nothing both leave out
    // as it was.
    out = std::move(name);
    return true;
}

bool SVScriptNoteMgr::ChangeNoteType(SVScriptNote& note, std::string& type)
{
    if (!mText)
        return false;
    const std::string previous = GetTypeNameOrDefault(note.GetType());
    // Both names pass through the same function, so the comparison below sees them in the same
    // form. The caller's type is overwritten even when the answer is then false.
    type = GetTypeNameOrDefault(type);
    if (type == previous)
        return false;
    // A note without a type is stored with an empty token, not with the kNoType text.
    if (type == kNoType)
        type.clear();
    if (type == kNewType) {
        std::string asked;
        if (!AskForNewType(asked))
            return false;
        type = asked;
    }
    // A refused token changes nothing and is answered as such.
    return note.SetType(*mText, type, SVWriter::GetCurrentWriter());
}
