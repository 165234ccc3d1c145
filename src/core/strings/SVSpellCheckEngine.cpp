/*
 * Passes spelling calls on to the engine held by the singleton. The facade stores no pointer: each
 * operation asks Engine() again and has to cope with null. Operations with a result go through
 * Forward, which takes the answer for a missing engine as its first argument; those without a
 * result do nothing in that case. GetSpellCheckEngine hands out the shared facade and initialises
 * the engine on its first call, so the engine has to be installed before that.
 */
#include "core/strings/SVSpellCheckEngine.h"

namespace {

// The pointer is borrowed from the singleton and used within one call; null means that no engine
// is installed.
SVSpellCheckEngineImp* Engine() { return SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance().get(); }

// What the facade answers while no engine is installed.
template <class Result, class Call>
Result Forward(Result none, Call call) {
    // Result is deduced from the fallback, so its type must be the one the caller wants back. A
    // void call has no fallback value, which is why those operations test the pointer themselves.
    SVSpellCheckEngineImp* engine = Engine();
    return engine ? call(*engine) : none;
}

} // namespace

SVSpellCheckEngine* GetSpellCheckEngine() {
    static SVSpellCheckEngine facade;
    // A static initialiser runs once, even with several threads calling. It counts as done when no
    // engine was there, so later calls do not initialise an engine installed afterwards; that
    // takes a call of Initialize.
    static const bool initialized = [] {
        if (SVSpellCheckEngineImp* engine = Engine())
            engine->Initialize();
        return true;
    }();
    (void)initialized;
    return &facade;
}

// Goes through GetSpellCheckEngine, so even this question triggers the first initialisation before
// the engine is asked.
bool IsSpellCheckEngineAvailable() { return GetSpellCheckEngine()->IsSpellCheckEngineAvailable(); }

void SVSpellCheckEngine::CloseDocument(Tag tag) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->CloseDocument(tag);
}
SVSpellCheckEngine::Tag SVSpellCheckEngine::GetDocumentTag() {
    // Tag is named because a plain 0 would make Result an int and narrow the engine's long tag.
    return Forward<Tag>(0, [](SVSpellCheckEngineImp& e) { return e.GetDocumentTag(); });
}
bool SVSpellCheckEngine::IgnoreWord(const std::string& word, Tag tag) {
    return Forward(false, [&](SVSpellCheckEngineImp& e) { return e.IgnoreWord(word, tag); });
}
bool SVSpellCheckEngine::IsIgnored(const std::string& word, Tag tag) {
    return Forward(false, [&](SVSpellCheckEngineImp& e) { return e.IsIgnored(word, tag); });
}
bool SVSpellCheckEngine::LearnWord(const std::string& word) {
    return Forward(false, [&](SVSpellCheckEngineImp& e) { return e.LearnWord(word); });
}
bool SVSpellCheckEngine::UnlearnWord(const std::string& word) {
    return Forward(false, [&](SVSpellCheckEngineImp& e) { return e.UnlearnWord(word); });
}
// True without an engine: no word is ignored then, so the wanted state already holds.
bool SVSpellCheckEngine::UnignoreWord(const std::string& word, Tag tag) {
    return Forward(true, [&](SVSpellCheckEngineImp& e) { return e.UnignoreWord(word, tag); });
}
bool SVSpellCheckEngine::UnignoreOccurrence(const std::string& word, const SVGenericRange<int>& range, Tag tag) {
    return Forward(true, [&](SVSpellCheckEngineImp& e) { return e.UnignoreOccurrence(word, range, tag); });
}
void SVSpellCheckEngine::ClearIgnoredWords(Tag tag) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->ClearIgnoredWords(tag);
}
void SVSpellCheckEngine::IgnoreListWord(const std::string& word, Tag tag) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->IgnoreListWord(word, tag);
}
void SVSpellCheckEngine::ClearListWords(Tag tag) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->ClearListWords(tag);
}
// Independent of the one-time step in GetSpellCheckEngine: each call reaches the engine.
void SVSpellCheckEngine::Initialize() {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->Initialize();
}
// Does not rearm the one-time step, so GetSpellCheckEngine will not initialise the engine again
// after this; Initialize has to be called.
void SVSpellCheckEngine::Terminate() {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->Terminate();
}
// False covers both a missing engine and an installed one that reports itself unavailable.
bool SVSpellCheckEngine::IsSpellCheckEngineAvailable() {
    return Forward(false, [](SVSpellCheckEngineImp& e) { return e.IsAvailable(); });
}
bool SVSpellCheckEngine::HasThesaurus() {
    return Forward(false, [](SVSpellCheckEngineImp& e) { return e.HasThesaurus(); });
}
void SVSpellCheckEngine::BeginCheck(int fromStart, SVSpellCheckContext context) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->BeginCheck(fromStart, context);
}
std::vector<std::string> SVSpellCheckEngine::GetLanguages() {
    return Forward(std::vector<std::string>(), [](SVSpellCheckEngineImp& e) { return e.GetLanguages(); });
}
std::vector<std::string> SVSpellCheckEngine::GetGuesses(const std::string& word, Tag tag) {
    return Forward(std::vector<std::string>(), [&](SVSpellCheckEngineImp& e) { return e.GetGuesses(word, tag); });
}
void SVSpellCheckEngine::ResetContext(int context) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->ResetContext(context);
}
// Without an engine each word counts as misspelled, whereas CheckString then reports no findings.
// A caller that must tell a real misspelling from a missing engine has to ask
// IsSpellCheckEngineAvailable.
SVSpellProblemKind SVSpellCheckEngine::CheckWord(const std::string& word, SVSpellCheckContext context, Tag tag) {
    return Forward(kSpellMisspelled, [&](SVSpellCheckEngineImp& e) { return e.CheckWord(word, context, tag); });
}
SVThesaurusResult SVSpellCheckEngine::GetSynonyms(const std::string& word) {
    return Forward(SVThesaurusResult(), [&](SVSpellCheckEngineImp& e) { return e.GetSynonyms(word); });
}
std::vector<SVSpellResult> SVSpellCheckEngine::CheckString(const std::string& text, SVSpellCheckContext context, Tag tag) {
    return Forward(std::vector<SVSpellResult>(),
                   [&](SVSpellCheckEngineImp& e) { return e.CheckString(text, context, tag); });
}
// The fallbacks of the three options equal the defaults in SVSpellCheckEngineImp. Nothing is
// remembered here: without an engine, setting false is dropped and the getter still answers true.
bool SVSpellCheckEngine::GetCheckAsYouType() {
    return Forward(true, [](SVSpellCheckEngineImp& e) { return e.GetCheckAsYouType(); });
}
void SVSpellCheckEngine::SetCheckAsYouType(bool on) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->SetCheckAsYouType(on);
}
bool SVSpellCheckEngine::GetCheckRepeatedWords() {
    return Forward(true, [](SVSpellCheckEngineImp& e) { return e.GetCheckRepeatedWords(); });
}
void SVSpellCheckEngine::SetCheckRepeatedWords(bool on) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->SetCheckRepeatedWords(on);
}
bool SVSpellCheckEngine::GetCheckCapitalization() {
    return Forward(true, [](SVSpellCheckEngineImp& e) { return e.GetCheckCapitalization(); });
}
void SVSpellCheckEngine::SetCheckCapitalization(bool on) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->SetCheckCapitalization(on);
}
std::string SVSpellCheckEngine::GetSpellingLanguage() {
    // Has to be a std::string; a bare literal would make Result a character pointer, to which the
    // engine's answer does not convert.
    return Forward(std::string("en"), [](SVSpellCheckEngineImp& e) { return e.GetSpellingLanguage(); });
}
void SVSpellCheckEngine::SetSpellingLanguage(const std::string& language) {
    if (SVSpellCheckEngineImp* engine = Engine())
        engine->SetSpellingLanguage(language);
}
std::string SVSpellCheckEngine::GetThesaurusLanguage() {
    return Forward(std::string("en"), [](SVSpellCheckEngineImp& e) { return e.GetThesaurusLanguage(); });
}
