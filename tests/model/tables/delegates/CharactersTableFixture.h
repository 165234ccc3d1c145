#pragma once

#include "model/tables/SceneTableFixture.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// A dialog factory with scripted answers: alerts answer the queued buttons (0 when none is left)
// and input dialogs the queued texts (cancelled when none is left). Every alert and dialog is
// recorded; an alert with a don't-ask-again key whose box was ticked (tickDontAskAgain) is not
// shown again and answers its first button, as the platform's does.
class CharactersTableDialogs : public SVDialogFactory {
public:
    struct Alert {
        std::string message;
        std::string informative;
        int buttons = 0;
        int style = -1;
        std::string first;
        std::string second;
        std::string key;
    };
    struct Input {
        std::string prompt;
        std::string title;
        std::string initial;
        std::string button;
    };

    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& type, SVWindow*, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& key) override
    {
        if (!key.empty() && suppressed.contains(key))
            return 0;
        alerts.push_back({message, informative, buttonSet, type ? type->GetKind() : -1, firstTitle, secondTitle, key});
        if (!key.empty() && tickDontAskAgain)
            suppressed.insert(key);
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title, const std::string& initial,
                                     const std::string& button, const Filter* filter) override
    {
        inputs.push_back({prompt, title, initial, button});
        if (texts.empty())
            return InputDialogResult(true, initial);
        const std::string text = texts.front();
        texts.erase(texts.begin());
        // The platform dialog stays open while the filter refuses; a refused text cancels here.
        if (filter && !filter->Validate(std::string(), 0, 0, text, true))
            return InputDialogResult(true, initial);
        return InputDialogResult(false, text);
    }

    std::vector<int> answers;
    std::vector<std::string> texts;
    std::vector<Alert> alerts;
    std::vector<Input> inputs;
    std::set<std::string> suppressed;
    bool tickDontAskAgain = false;
};

// Twelve characters over four scenes: ANNA speaks twice in the kitchen (once as "ANNA (V.O.)")
// and on the roof, BOB in the kitchen and (not speaking) in the hall, "Straße" (upper-cased
// STRASSE) and a lower-case "Carl" cue in the garden, eight more in the hall and on the roof, and
// KIM only in cast lists (kitchen and hall). Traits: Gender and Age for some of them.
class CharactersTableFixture : public SceneTableFixture {
protected:
    using Delegate = SVCharactersDynamicTableDelegate;
    using Strings = std::vector<std::string>;

    static std::vector<ScriptRow> CastRows()
    {
        return {{"SH", "INT. KITCHEN - DAY"}, {"C", "ANNA"}, {"D", "Soup."}, {"C", "BOB"}, {"D", "Hi."},
                {"C", "ANNA (V.O.)"},         {"D", "Later."},
                {"SH", "EXT. GARDEN - NIGHT"}, {"C", "Straße"}, {"D", "Ja."}, {"C", "Carl"}, {"D", "Yo."},
                {"SH", "INT. HALL - DAY"},     {"C", "DANA"}, {"D", "One."}, {"C", "ELI"}, {"D", "Two."},
                {"C", "FAY"},                  {"D", "Three."}, {"C", "GUS"}, {"D", "Four."},
                {"SH", "INT. ROOF - DAY"},     {"C", "HAL"}, {"D", "Five."}, {"C", "IVY"}, {"D", "Six."},
                {"C", "JO"},                   {"D", "Seven."}, {"C", "ANNA"}, {"D", "Eight."}};
    }

    CharactersTableFixture() : SceneTableFixture(CastRows())
    {
        const SVCastListUtils cast(&Script());
        cast.AddNonSpeakingCharacter("KIM", Script().GetScene(0));
        cast.AddNonSpeakingCharacter("KIM", Script().GetScene(2));
        cast.AddNonSpeakingCharacter("BOB", Script().GetScene(2));
        SVCharacterTraits& traits = Traits();
        traits.AddTrait("Gender");
        traits.AddTrait("Age");
        for (const auto& [name, gender] : std::vector<std::pair<std::string, std::string>>{
                 {"ANNA", "Female"}, {"BOB", "Male"}, {"DANA", "Female"}, {"ELI", "Male"}, {"KIM", "Female"}})
            traits.SetCharacterValue(gender, "Gender", name);
        traits.SetCharacterValue("30", "Age", "ANNA");
        auto dialogs = std::make_unique<CharactersTableDialogs>();
        this->dialogs = dialogs.get();
        SVDialogFactory::GetInstance(std::move(dialogs));
    }
    ~CharactersTableFixture() override
    {
        SVDialogFactory::Reset();
        Delegate::ClearRowCaches();
    }

    SVCharacterTraits& Traits() { return *Script().GetCharacterTraits(); }

    // A characters table showing the columns (the defaults when none are given), built.
    std::unique_ptr<TestDynamicTable> MakeCharactersTable(const Strings& columns = {}, Delegate** delegate = nullptr)
    {
        auto* made = new Delegate();
        if (delegate)
            *delegate = made;
        auto table = std::make_unique<TestDynamicTable>("Char", made);
        table->sortColumn = Delegate::kCharacter;
        if (columns.empty())
            table->ApplyColumns();
        else
            table->Show(columns);
        table->Update();
        return table;
    }
    // The row of the character as the table shows it.
    static SVTableTypes::Row RowOf(const TestDynamicTable& table, const std::string& name)
    {
        for (int row = 0; row < table.GetRowCountShown(); ++row)
            if (table.GetRowRef(row).GetIdentifier() == name)
                return table.GetRowRef(row);
        return {};
    }
    static int DisplayRowOf(const TestDynamicTable& table, const std::string& name)
    {
        for (int row = 0; row < table.GetRowCountShown(); ++row)
            if (table.GetRowRef(row).GetIdentifier() == name)
                return row;
        return -1;
    }

    CharactersTableDialogs* dialogs = nullptr;
};
