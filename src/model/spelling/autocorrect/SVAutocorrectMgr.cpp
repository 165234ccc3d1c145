/*
 * Turns a typed word into its correction in matching case. The word's case pattern is noted first,
 * the lower-cased word goes to the autocorrect database, and the pattern is then applied to the
 * answer. Case is judged on ASCII bytes alone, so the result does not depend on the locale.
 */
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"

#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include <algorithm>

namespace {

bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsLetter(char byte) { return IsUpper(byte) || IsLower(byte); }

bool IsLetters(const std::string& word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsLetter); }
bool IsLowerCaseWord(const std::string& word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsLower); }
bool IsUpperCaseWord(const std::string& word) { return !word.empty() && std::all_of(word.begin(), word.end(), IsUpper); }
// IsLetters goes first because it rejects an empty word, for which front() and begin() + 1 would
// be invalid.
bool IsCapitalizedWord(const std::string& word) {
    return IsLetters(word) && IsUpper(word.front()) && std::all_of(word.begin() + 1, word.end(), IsLower);
}

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 characters stay intact.
std::string LowerCaseBytes(std::string text) {
    for (char& byte : text)
        if (IsUpper(byte))
            byte = static_cast<char>(byte - 'A' + 'a');
    return text;
}

std::string UpperCaseBytes(std::string text) {
    for (char& byte : text)
        if (IsLower(byte))
            byte = static_cast<char>(byte - 'a' + 'A');
    return text;
}

} // namespace

SVAutocorrectMgr& SVAutocorrectMgr::GetInstance() {
    static SVAutocorrectMgr instance;
    return instance;
}

void SVAutocorrectMgr::InstallInScriptText() {
    // The local static installs the hook once, however often this is called.
    static const SVSPTextAutocorrectHook::Installation installation(GetInstance());
}

// With "teh" stored as "the", "Teh" gives "The", "TEH" gives "THE" and "tEh" gives "the".
std::string SVAutocorrectMgr::GetAutocorrection(const std::string& word) const {
    const bool capitalized = IsCapitalizedWord(word);
    // One letter in upper case ("I") is capitalised and upper case alike; capitalised goes first.
    const bool upperCase = !capitalized && IsUpperCaseWord(word);
    std::string correction = SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrection(LowerCaseBytes(word));
    // A correction such as "don't" has a byte that is not a lower-case letter and is returned as
    // stored, even for a capitalised word.
    if (correction.empty() || !IsLowerCaseWord(correction))
        return correction;
    if (capitalized)
        correction.front() = UpperCaseBytes(std::string(1, correction.front())).front();
    else if (upperCase)
        correction = UpperCaseBytes(std::move(correction));
    return correction;
}

std::shared_ptr<SVAutocorrections> SVAutocorrectMgr::GetAutocorrections() const {
    return SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrections();
}
