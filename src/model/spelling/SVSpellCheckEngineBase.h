#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVSpellCheckEngineImp.h"
#include "model/spelling/SVSpellingOptionsStore.h"

#include <memory>
#include <string>

// The part of every spell-check engine that is the program's own: the three spelling options,
// stored as one record (SVStreamObject: an unused text, then check capitalisation, check repeated
// words, check as you type), and the spelling language, the preference "Spelling Language",
// which only ever holds one of the seventeen codes.
//
// Every setter saves the record at once, and so does the application's stop step (SaveOptions);
// nothing is saved on destruction, when the preferences may be gone.
class SVSpellCheckEngineBase : public SVSpellCheckEngineImp, public SVStreamObject {
public:
    static constexpr char kOptionsChanged[] = "Spelling Options Changed";
    static constexpr char kLanguageKey[] = "Spelling Language";

    // Loads the record from the store (defaults when it has none or it is damaged).
    void SetOptionsStore(std::unique_ptr<SVSpellingOptionsStore> store);
    void SaveOptions();

    bool GetCheckAsYouType() override;
    void SetCheckAsYouType(bool on) override;
    bool GetCheckRepeatedWords() override { return mCheckRepeatedWords; }
    void SetCheckRepeatedWords(bool on) override;
    bool GetCheckCapitalization() override { return mCheckCapitalization; }
    void SetCheckCapitalization(bool on) override;
    // The stored language when it is one of the seventeen codes, else "en".
    std::string GetSpellingLanguage() override;
    // A code outside the seventeen, or the current one, changes nothing. Otherwise the engine
    // stops, the preference is stored, the engine starts again in the new language and
    // "Spelling Options Changed" is posted.
    void SetSpellingLanguage(const std::string& language) override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    void ResetOptions();
    void OptionsChanged();

    bool mCheckAsYouType = true;
    bool mCheckRepeatedWords = true;
    bool mCheckCapitalization = true;
    std::unique_ptr<SVSpellingOptionsStore> mStore;
};
