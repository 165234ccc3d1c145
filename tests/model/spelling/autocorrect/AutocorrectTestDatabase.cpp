/*
 * Ties the shared database manager to this object's lifetime: the temporary home is built before
 * the constructor body opens the manager, and destroyed after the destructor body closes it.
 */
#include "AutocorrectTestDatabase.h"

#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"

AutocorrectTestDatabase::AutocorrectTestDatabase() { SVAutocorrectDatabaseMgr::GetInstance().Initialize(); }

AutocorrectTestDatabase::~AutocorrectTestDatabase() { SVAutocorrectDatabaseMgr::GetInstance().Close(); }

bool AutocorrectTestDatabase::Relaunch() {
    SVAutocorrectDatabaseMgr::GetInstance().Close();
    return SVAutocorrectDatabaseMgr::GetInstance().Initialize();
}

std::string AutocorrectTestDatabase::Path() const { return SVAutocorrectDatabaseMgr::GetInstance().GetPath(); }
