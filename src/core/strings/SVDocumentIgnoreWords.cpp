/*
 * Feeds one word to the ignore set in four spellings, each recased in place from the one before.
 */
#include "core/strings/SVDocumentIgnoreWords.h"

#include "core/strings/SVCase.h"

void IgnoreWordInAnyCase(std::string word, SVDocumentIgnoreWords& ignoreWords)
{
    ignoreWords.IgnoreWord(word);
    sv::ToUpper(word);
    ignoreWords.IgnoreWord(word);
    sv::ToTitleCase(word, 1);
    ignoreWords.IgnoreWord(word);
    sv::ToLower(word);
    ignoreWords.IgnoreWord(word);
}
