#pragma once

#include "core/services/print/SVPrintSpecImp.h"

#include <memory>

class SCPrintRecord;

// A print spec over a print record: the shared record of the application's page setup, a
// document's own record, or a fresh record of its own (index-card and outline jobs start from an
// empty page setup that the platform fills with its defaults when a session opens on it).
class SCPrintSpec : public SVPrintSpecImp {
public:
    // Over a record that outlives the spec and its contexts (the shared one, a document's).
    explicit SCPrintSpec(SCPrintRecord& record);
    // Over a record the spec shares with its contexts.
    explicit SCPrintSpec(std::shared_ptr<SCPrintRecord> record);
    // A spec over a fresh record of its own.
    static std::shared_ptr<SCPrintSpec> CreateWithOwnRecord();

    // A context of the record (SCPrintContext).
    std::unique_ptr<SVPrintContextImp> CreatePrintContext() override;
    // The stored range when there is one; else empty when the settings' first and last pages
    // cover every page, or "first-last".
    std::string GetPageRange() const override;
    // Turns the page format to landscape (made from the paper when the record has none),
    // validated by the record's session when one is open; the rectangles follow.
    void SetLandscape() override;
    // A paper of exactly that size in whole points, without margins, in the orientation the
    // record has (a landscape format turns it); the rectangles follow.
    void SetPaperSize(double widthInches, double heightInches) override;
    // The settings' first and last page; 0 without settings.
    int GetFirstPage() const;
    int GetLastPage() const;

    SCPrintRecord& GetRecord() const { return *mRecord; }
    const std::shared_ptr<SCPrintRecord>& GetSharedRecord() const { return mRecord; }

private:
    std::shared_ptr<SCPrintRecord> mRecord;
};

namespace sv::platform {
// Installs a paper of exactly width × height points (a standard paper of that size, else a
// custom one; papers here need no identifier or name of the program's own) with zero margins in
// the record, keeping its orientation; validates it against
// the record's session when one is open and refreshes the rectangles. Sizes that are not
// positive change nothing.
void InstallExactPaper(SCPrintRecord& record, double widthPoints, double heightPoints);
} // namespace sv::platform
