#pragma once

#include "core/services/print/SVPrintSessionImp.h"
#include "platform/print/SCPrintRecord.h"

#include <memory>

// The print session a print manager holds: a session on the default printer opened on the
// spec's record (SCPrintSessionScope) for the object's life, released and cleared at its end.
// (SCPrintSession is the job on the printer itself.)
class SCPrintSessionImp : public SVPrintSessionImp {
public:
    explicit SCPrintSessionImp(std::shared_ptr<SCPrintRecord> record)
        : mRecord(std::move(record)), mScope(*mRecord) {}

    int GetStatus() const { return mScope.GetStatus(); }

private:
    std::shared_ptr<SCPrintRecord> mRecord;
    SCPrintSessionScope mScope;
};
