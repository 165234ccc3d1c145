#pragma once

#include <cstdint>
#include <string>

// The writer's last choices in the script print dialog, kept in the application preferences.
// Every access opens its own preference accessor; every write is stored at once.
class SCPrintOptions {
public:
    // Resets every field and loads the stored values.
    SCPrintOptions();

    // The process-wide record, loaded on first use.
    static SCPrintOptions& GetInstance();

    // Every flag false, both numbers 0, both texts empty.
    void Reset();
    // Reset, then the ten stored fields; an absent key keeps the reset value.
    void Load();
    // Stores the ten fields.
    void Save() const;

    const std::string& GetCharacterSides() const { return characterSides; }
    void SetCharacterSides(const std::string& sides) { characterSides = sides; }
    // Empties the text and stores the empty text at once.
    void ClearCharacterSides();
    bool GetSceneRange() const { return sceneRange; }
    void SetSceneRange(bool value) { sceneRange = value; }

    // 1 for 1, 2 for 2, 0 for anything else (the odd-or-even pop-up's index).
    static int WhichPagesFromMenuIndex(int index);
    // Read and written on their own: true, true and false when absent.
    static bool GetRunFormatAssistant();
    static void SetRunFormatAssistant(bool value);
    static bool GetRunFormatAssistantAsk();
    static void SetRunFormatAssistantAsk(bool value);
    static bool GetKeepColorsSuppressAsk();
    static void SetKeepColorsSuppressAsk(bool value);

    bool printBackwards = false;
    bool colouredRevisionText = false;
    bool colouredRevisionPages = false;
    bool preserveColors = false;
    std::int32_t whichPages = 0;
    std::int32_t revisionSet = 0;
    std::string revisionName; // in memory only
    bool titlePage = false;
    bool colouredText = false;
    bool colouredBackground = false;
    std::string characterSides;
    bool topOfPage = false;  // in memory only
    bool sceneRange = false; // in memory only
};
