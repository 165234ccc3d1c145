/*
 * Gathers word, speech, scene and profanity statistics of a script in steps. The first DoStep
 * walks the text once and turns its paragraphs into records that already hold speaker, page and
 * words. The steps then count these records into running tallies by character, element name and
 * listed word, and a last call turns the tallies into the results and returns false. Character
 * tallies refer to scenes by their index in mScenes, so the records must be counted once each and
 * in text order.
 */
#include "model/reports/SVStatisticsGetter.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordScanner.h"
#include "model/cast/SVCastList.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/reports/SVReportTexts.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

// Words are matched whole, so inflected forms have entries of their own. The array size must equal
// the number of words: spare elements would be null pointers, and ProfanityIndex takes the length
// of each element it reaches.
const std::array<const char*, 28> SVStatisticsGetter::kProfanityWords = {
    "Fuck",  "Shit",    "Damn",     "Ass",     "Cunt",    "Pussy",   "Cock",     "Dick",      "Dildo",  "Tits",
    "Crap",  "Motherfucker", "Bitch", "Mofo", "Asshole", "Bullshit", "Fart",    "Cum",       "Fucked", "Farted",
    "Damnit", "Crapped", "Piss",    "Pissed",  "Fucking", "Fucker",  "Crapper", "Cocksucker"};

namespace {

bool IsStripped(char16_t unit) {
    return unit == u'!' || unit == u'.' || unit == u'?' || unit == u'\r' || unit == u',' || unit == u';';
}

bool IsASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char UpperASCII(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The listed word is ASCII and as long as the word.
bool EqualASCIIIgnoreCase(const std::string& word, const char* listed) {
    return std::equal(word.begin(), word.end(), listed,
                      [](char a, char b) { return UpperASCII(a) == UpperASCII(b); });
}

SVScript* ScriptOf(const SVSPText& text) { return dynamic_cast<SVScript*>(text.GetScript()); }

} // namespace

SVStatisticsGetter::SVStatisticsGetter(SVSPText* text) : mText(text) {}

std::vector<std::string> SVStatisticsGetter::WordsOf(const std::u16string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && SVWordScanner::IsSeparator(text[i], false))
            ++i;
        std::size_t end = i;
        // A word ends after a return, as the word walk ends it.
        while (end < text.size() && !SVWordScanner::IsSeparator(text[end], false)) {
            ++end;
            if (text[end - 1] == u'\r')
                break;
        }
        // Marks are trimmed from the two ends only, so one inside a word stays. "Wait..." gives
        // "Wait", while a piece made of marks alone, such as "...", gives no word.
        std::size_t first = i;
        std::size_t last = end;
        while (first < last && IsStripped(text[first]))
            ++first;
        while (last > first && IsStripped(text[last - 1]))
            --last;
        if (last > first)
            words.push_back(sv::ToUTF8(text.substr(first, last - first)));
        i = end;
    }
    return words;
}

int SVStatisticsGetter::ProfanityIndex(const std::string& word) {
    const bool ascii = IsASCII(word);
    for (std::size_t i = 0; i < kProfanityWords.size(); ++i) {
        const char* listed = kProfanityWords[i];
        // Comparing the byte lengths first is cheap and also gives EqualASCIIIgnoreCase the equal
        // lengths it needs, since it reads the listed word for as long as the other one runs.
        if (std::char_traits<char>::length(listed) != word.size())
            continue;
        if (ascii ? EqualASCIIIgnoreCase(word, listed) : sv::CompareIgnoreCase(word, listed) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int SVStatisticsGetter::GetTotal() {
    // The unit changes with the first step: before collection the size of the text stands in,
    // afterwards the total is the number of paragraph records, which is what positions count.
    if (!mCollected)
        return mText ? mText->GetTextSize() : 0;
    return static_cast<int>(mParagraphs.size());
}

void SVStatisticsGetter::CollectParagraphs() {
    mParagraphs.clear();
    mCursor = 0;
    // Set before the text is tested, so a getter without a text still counts as collected and ends
    // on its first step.
    mCollected = true;
    if (!mText)
        return;
    std::string runningSpeaker;
    int runningSpeech = 0;
    SVSPText& script = *mText;
    script.VisitNestedElementParagraphs(
        SV::kForward, SVGenericRange<int>(0, script.GetTextSize()),
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& in, SVElement::ClassType type,
            const SVElement& element) {
            Paragraph record;
            record.range = path.back();
            record.elementType = type;
            record.elementName = element.GetName();
            // The page comes from the outermost range, a position in the script itself; the text
            // comes from the innermost one, a range within the text that directly holds the
            // paragraph.
            record.page = script.GetPageIndexAt(SVPositionSpec(path.front().start), 0);
            const std::u16string text = in.GetText16(SVRangeSpec(path.back()), 0, 0, 0, 0);
            // A heading ends the exchange: with the speaker cleared, the first cue of a scene has
            // no previous speaker and makes no partners.
            if (type == SVElement::kSceneHeading) {
                record.previousSpeaker.clear();
                record.speaker.clear();
                record.text = sv::ToUTF8(text);
                while (!record.text.empty() && (record.text.back() == '\r' || record.text.back() == '\n'))
                    record.text.pop_back();
            } else {
                record.previousSpeaker = runningSpeaker;
                if (type == SVElement::kCharacter) {
                    record.speaker = sv::CleanName(sv::ToUTF8(text));
                    sv::ToUpper(record.speaker);
                } else {
                    // Other elements keep the running speaker, so a cue after an action paragraph
                    // still follows on from the cue before it.
                    record.speaker = runningSpeaker;
                }
            }
            runningSpeaker = record.speaker;
            record.dialogue = type == SVElement::kCharacter || type == SVElement::kParenthetical ||
                              type == SVElement::kDialogue;
            record.words = WordsOf(text);
            // speechWords is the length of the speech up to and including this paragraph. Dialogue
            // of 40 words, a parenthetical and dialogue of 30 words give 40, 40 and 70; any other
            // element sets the running length back to 0.
            if (type == SVElement::kDialogue) {
                runningSpeech += static_cast<int>(record.words.size());
                record.speechWords = runningSpeech;
            } else if (type == SVElement::kParenthetical) {
                record.speechWords = runningSpeech;
            } else {
                runningSpeech = 0;
            }
            mParagraphs.push_back(std::move(record));
            return kVisitorContinue;
        },
        false);
}

bool SVStatisticsGetter::DoStep(int& position) {
    if (!mCollected)
        CollectParagraphs();
    // The results are computed in a call of their own, after the step that counted the last
    // record. A text without paragraphs gets here on the first call.
    if (position < 0 || static_cast<std::size_t>(position) >= mParagraphs.size()) {
        ComputeResults();
        return false;
    }
    // The position must come back as the last step left it; an earlier one would count records
    // twice.
    mCursor = static_cast<std::size_t>(position);
    for (int n = 0; n < kRecordsPerStep && mCursor < mParagraphs.size(); ++n)
        Count(mParagraphs[mCursor++]);
    position = static_cast<int>(mCursor);
    return true;
}

void SVStatisticsGetter::Count(const Paragraph& paragraph) {
    const int words = static_cast<int>(paragraph.words.size());
    // The scene is opened before any words are counted, so the heading's own words go to the new
    // scene. mScene is the index of the current scene in mScenes, and negative while there is
    // none.
    if (paragraph.elementType == SVElement::kSceneHeading) {
        ++mScene;
        mScenes.push_back({std::to_string(mScene), paragraph.text, 0, paragraph.page});
        if (SVScript* script = ScriptOf(*mText)) {
            const SVScene scene(mText, paragraph.range.start);
            const SVCastListUtils cast(script);
            // Each cast member is stamped with the scene, which the partner test below relies on.
            // Silent members enter sceneCounts here; speaking ones get there through their cues.
            for (const SVCastMember& member : cast.BuildSceneCastList(scene)) {
                CharacterTally& tally = mCharacters[member.GetName()];
                tally.lastScene = mScene;
                if (!member.IsSpeaking()) {
                    ++tally.nonSpeakingScenes;
                    ++tally.sceneCounts[mScene];
                }
            }
        }
    }
    // Outline paragraphs enter the word and paragraph totals only while hidden text is displayed.
    const bool counted = paragraph.elementType != SVElement::kOutline || mText->ShouldDisplayHiddenText();
    if (counted) {
        ++mCountedParagraphs;
        mTotalWords += words;
        if (mScene >= 0)
            mScenes.back().words += words;
        ++mElementParagraphs[paragraph.elementName];
        mElementWords[paragraph.elementName] += words;
    }
    if (paragraph.elementType == SVElement::kCharacter) {
        CharacterTally& tally = mCharacters[paragraph.speaker];
        ++tally.speeches;
        ++mTotalSpeeches;
        if (mScene >= 0)
            ++tally.sceneCounts[mScene];
        // A change of speaker counts for both sides, provided both were last cast in the same
        // scene. The cues ANNA, BEN, ANNA in one scene give each of them a count of 2 for the
        // other.
        if (!paragraph.previousSpeaker.empty() && paragraph.previousSpeaker != paragraph.speaker) {
            CharacterTally& previous = mCharacters[paragraph.previousSpeaker];
            CharacterTally& speaker = mCharacters[paragraph.speaker];
            if (speaker.lastScene == previous.lastScene) {
                ++speaker.partners[paragraph.previousSpeaker];
                ++previous.partners[paragraph.speaker];
            }
        }
    }
    if (paragraph.elementType == SVElement::kDialogue) {
        CharacterTally& tally = mCharacters[paragraph.speaker];
        tally.dialogueWords += words;
        // The test runs for each dialogue paragraph, so a long speech in several paragraphs can
        // add several pages.
        if (paragraph.speechWords > kLongSpeechWords)
            tally.longSpeechPages.push_back(paragraph.page);
    }
    for (const std::string& word : paragraph.words) {
        const int index = ProfanityIndex(word);
        if (index < 0)
            continue;
        // The key is the listed spelling, so "DAMN" and "damn" share one tally. Speakers are noted
        // only for cues, parentheticals and dialogue, pages for every element.
        ProfanityTally& tally = mProfanity[kProfanityWords[static_cast<std::size_t>(index)]];
        ++tally.occurrences;
        if (paragraph.dialogue)
            tally.speakers.insert(paragraph.speaker);
        tally.pages.insert(paragraph.page);
    }
}

void SVStatisticsGetter::ComputeResults() {
    SVScriptStatistics results;
    results.totalWords = mTotalWords;
    results.paragraphs = mCountedParagraphs;
    if (mText) {
        const SVElementList& elements = mText->GetElementList();
        // Gives one entry for each element of the list, in its order, with 0 for those that did
        // not occur.
        for (int i = 0; i < elements.GetCount(); ++i) {
            const std::string name = elements.GetElement(i)->GetName();
            const auto paragraphs = mElementParagraphs.find(name);
            results.elementParagraphs.push_back(paragraphs == mElementParagraphs.end() ? 0 : paragraphs->second);
            const auto words = mElementWords.find(name);
            const int count = words == mElementWords.end() ? 0 : words->second;
            // Percentages are cut, not rounded: 2 of 3 words give 66. Together they can therefore
            // add up to less than 100.
            results.elementWordPercentages.push_back(
                mTotalWords < 1 ? 0 : static_cast<int>(static_cast<double>(count) / mTotalWords * 100.0));
        }
    }

    const std::string introSeparator = mText ? mText->GetCuewiseLists().GetSceneIntroSeparator() : std::string();
    const std::string timeSeparator = mText ? mText->GetCuewiseLists().GetTimeOfDaySeparator() : std::string();
    std::vector<std::string> locations;
    for (const SceneTally& scene : mScenes)
        locations.push_back(sv::HeadingLocationOf(scene.heading, introSeparator, timeSeparator, true));
    const std::string pageLabel = sv::reports::AdditionalText(kSameLocationPageLabel);
    for (std::size_t i = 0; i < mScenes.size(); ++i) {
        SVSceneStatistics scene;
        scene.heading = mScenes[i].heading;
        scene.words = mScenes[i].words;
        scene.page = mScenes[i].page;
        for (const auto& [name, tally] : mCharacters) {
            const auto count = tally.sceneCounts.find(static_cast<int>(i));
            if (count != tally.sceneCounts.end() && count->second > 0)
                scene.characters.push_back(name);
        }
        for (std::size_t j = 0; j < mScenes.size(); ++j) {
            // Scenes with the very same heading are left out; what remains is the same location
            // under another heading, for instance at another time of day.
            if (j != i && mScenes[j].heading != mScenes[i].heading && locations[j] == locations[i])
                scene.sameLocation.push_back(mScenes[j].heading + " " + pageLabel +
                                             mText->GetPageLabel(mScenes[j].page, 0));
        }
        results.scenes.push_back(std::move(scene));
    }

    for (const auto& [word, tally] : mProfanity)
        results.profanity.push_back({word, tally.occurrences, tally.speakers, tally.pages});

    const auto dialogueWords = mElementWords.find("Dialogue");
    const int allDialogueWords = dialogueWords == mElementWords.end() ? 0 : dialogueWords->second;
    for (const auto& [name, tally] : mCharacters) {
        SVCharacterStatistics character;
        character.name = name;
        character.nonSpeakingScenes = tally.nonSpeakingScenes;
        character.dialogueWords = tally.dialogueWords;
        character.speeches = tally.speeches;
        character.speechPercentage =
            mTotalSpeeches < 1 ? 0 : static_cast<int>(static_cast<double>(tally.speeches) / mTotalSpeeches * 100.0);
        character.dialogueWordPercentage =
            allDialogueWords < 1
                ? 0
                : static_cast<int>(static_cast<double>(tally.dialogueWords) / allDialogueWords * 100.0);
        character.longSpeechPages = tally.longSpeechPages;
        // The partner with the highest count wins. On a tie the one reached first stays, and
        // without partners the name stays as it was created.
        int best = 0;
        for (const auto& [partner, count] : tally.partners) {
            if (count > best) {
                best = count;
                character.partner = partner;
            }
        }
        for (const auto& [scene, count] : tally.sceneCounts) {
            // The scene numbers of the tallies index results.scenes, so the scenes must be filled
            // in before the characters.
            if (count > 0 && scene >= 0 && static_cast<std::size_t>(scene) < results.scenes.size())
                character.scenes.push_back({results.scenes[static_cast<std::size_t>(scene)].heading,
                                            results.scenes[static_cast<std::size_t>(scene)].page, count});
        }
        results.characters.push_back(std::move(character));
    }
    mResults = std::move(results);
}
