#pragma once

#include "core/db/Statement.h"
#include "model/productivity/SVScrivoraDatabaseMgr.h"

#include <memory>
#include <string>
#include <vector>

class SVAutocorrection;
class SVAutocorrections;

// "autocorrect.db" in the program's "Data" folder, shared by every document: the table
// "autocorrections" (misspelling, built-in correction, the writer's correction). A new table is
// filled with the built-in pairs; an existing one is never refilled, so what the writer removed
// or changed stays as stored. The effective correction of a row is the writer's when it is not
// NULL, else the built-in one; an empty one means "do not correct".
class SVAutocorrectDatabaseMgr : public SVScrivoraDatabaseMgr {
public:
    static constexpr const char* kFileName = "autocorrect.db";
    static constexpr const char* kTable = "autocorrections";
    static constexpr const char* kMisspelling = "Misspelling";
    static constexpr const char* kDefaultCorrection = "DefaultCorrection";
    static constexpr const char* kUserCorrection = "UserCorrection";

    static SVAutocorrectDatabaseMgr& GetInstance();

    // Settles the version, then registers the table, filling it with the built-in pairs when it
    // had to be created. False when the file cannot be opened or set up.
    bool Initialize() override;
    // Drops the kept lookup statement with the connection.
    bool Close() override;

    std::string GetFileName() const override { return kFileName; }
    int GetSchemaVersion() const override { return 1; }
    // The schema has one version: nothing to do, and the stored number stays as it is.
    bool Upgrade(int storedVersion, int currentVersion) override;

    // The effective correction of the row whose misspelling equals the word byte for byte; empty
    // without such a row or a connection.
    std::string GetAutocorrection(const std::string& misspelling);
    // Every row that has a correction, sorted; empty without a connection.
    std::shared_ptr<SVAutocorrections> GetAutocorrections();
    // Stores the writer's edits in one transaction: the changed rows' user corrections (NULL for
    // none), the added rows (an existing misspelling takes the new user correction), the removed
    // rows deleted. Nothing runs for three empty lists. False, with the reason logged and nothing
    // stored, when the transaction fails or there is no connection.
    bool UpdateAutocorrections(const std::vector<SVAutocorrection>& changed, const std::vector<SVAutocorrection>& added,
                               const std::vector<SVAutocorrection>& removed);

private:
    bool FillDefaults();

    sv::db::Statement mLookup;
};
