#pragma once

#include <set>
#include <string>
#include <vector>

// The figures of a measured script (SVStatisticsGetter::GetStatistics).

// A character's speeches in one scene.
struct SVSceneCharacterCount {
    std::string heading;
    int page = 0;
    int count = 0;
};

struct SVCharacterStatistics {
    std::string name;
    int nonSpeakingScenes = 0;
    int dialogueWords = 0;
    int speeches = 0;
    int speechPercentage = 0;
    int dialogueWordPercentage = 0;
    std::vector<SVSceneCharacterCount> scenes;
    // The page of every Dialogue paragraph past the 100th word of its speech.
    std::vector<int> longSpeechPages;
    // The name the character most often exchanges speeches with; empty when none.
    std::string partner;
};

struct SVSceneStatistics {
    std::string heading;
    int words = 0;
    std::vector<std::string> characters;
    int page = 0;
    // Each other scene at the same location: its heading, the label and its page label.
    std::vector<std::string> sameLocation;
};

struct SVProfanityStatistics {
    std::string word;
    int occurrences = 0;
    std::set<std::string> speakers;
    std::set<int> pages;
};

struct SVScriptStatistics {
    int totalWords = 0;
    int paragraphs = 0;
    // One entry per element of the script's element list, in list order.
    std::vector<int> elementParagraphs;
    std::vector<int> elementWordPercentages;
    std::vector<SVCharacterStatistics> characters; // by name, in byte order
    std::vector<SVSceneStatistics> scenes;         // in script order
    std::vector<SVProfanityStatistics> profanity;  // by listed word, in byte order
};
