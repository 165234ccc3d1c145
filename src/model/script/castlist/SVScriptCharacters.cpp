// A character renamed across what the script keeps by character name (the text's highlighting
// list, the navigator tables' columns, the character traits, the observers of the rename), and
// the highlighting entries of the script's speaking characters.

#include "model/script/SVScript.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/strings/SVCase.h"
#include "model/cast/SVCastList.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr char kSceneTableKey[] = "NavDynScenes";
constexpr char kTagTableKey[] = "NavDynTags";
constexpr const char* kCharacterColumnTypes[] = {"CharacterColumnType", "CharacterArcColumnType"};

// A byte that may belong to a name's letters: an ASCII letter or digit, or any byte of a
// character beyond ASCII.
bool IsNameByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 || std::isalnum(value) != 0;
}

// The first place where the name stands whole in the text (no name byte touching it on either
// side); npos when none.
std::size_t FindWholeName(const std::string& text, const std::string& name)
{
    if (name.empty())
        return std::string::npos;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool startsWhole = at == 0 || !IsNameByte(text[at - 1]);
        const std::size_t end = at + name.size();
        const bool endsWhole = end == text.size() || !IsNameByte(text[end]);
        if (startsWhole && endsWhole)
            return at;
    }
    return std::string::npos;
}

} // namespace

void SVScript::RenameCharacter(const std::string& oldName, const std::string& newName)
{
    std::string oldUpper = oldName;
    std::string newUpper = newName;
    sv::ToUpper(oldUpper);
    sv::ToUpper(newUpper);
    RenameHighlightedCharacter(oldUpper, newUpper);
    // A column named by the character, or naming it among other words (a character's arc, a
    // trait): another character whose name only contains the old one keeps its columns.
    for (SVTableSettings& settings : mTableSettings) {
        if (settings.mTableKey != kSceneTableKey && settings.mTableKey != kTagTableKey)
            continue;
        for (SCTableColumnInfo& column : settings.mColumns) {
            if (column.mName == oldUpper) {
                column.mName = newUpper;
            } else if (const std::size_t at = FindWholeName(column.mName, oldUpper); at != std::string::npos) {
                column.mName.replace(at, oldUpper.size(), newUpper);
            }
        }
    }
    if (mCharacterTraits)
        mCharacterTraits->RenameCharacter(oldUpper, newUpper);
    const SVCharacterNameChangeMessage message(oldUpper, newUpper);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, this));
}

void SVScript::RenameCharacterColumns(const std::string& oldName, std::string& newName)
{
    sv::ToUpper(newName);
    SCTableColumnList columns = GetTableColumns(kSceneTableKey);
    for (const char* type : kCharacterColumnTypes) {
        const auto found = std::find_if(columns.begin(), columns.end(), [&](const SCTableColumnInfo& column) {
            return column.mName == oldName && column.mUserType == type;
        });
        if (found == columns.end())
            continue;
        const SCTableColumnInfo moved(newName, found->mWidth, found->mUserType);
        columns.erase(found);
        columns.push_back(moved);
    }
    SetTableColumns(kSceneTableKey, std::move(columns));
}

// ---- highlighting ----

SVCharacterHighlightList SVScript::GetCharacterHighlights()
{
    SVCharacterHighlightList highlights;
    if (!mText)
        return highlights;
    SVCastList castList = SVCastListUtils(this).GetScriptCastList();
    SVCastListUtils::SortAlphabetically(castList);
    SVCharacterHighlightList& kept = mText->GetCharacterHighlightList();
    for (const SVCastMember& member : castList) {
        if (!member.IsSpeaking())
            continue;
        const CharacterHighlightInfo entry = kept.FindOrAdd(member.GetName());
        highlights.Append(entry.name, entry.visible, entry.colour);
    }
    return highlights;
}

void SVScript::SetCharacterHighlights(const SVCharacterHighlightList& highlights)
{
    if (mText)
        mText->SetCharacterHighlightList(highlights);
}

void SVScript::RenameHighlightedCharacter(const std::string& oldName, const std::string& newName)
{
    if (mText)
        mText->GetCharacterHighlightList().Rename(oldName, newName);
}
