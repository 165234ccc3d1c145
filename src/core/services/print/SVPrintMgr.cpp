/*
 * Opens the platform's session while the manager is constructed, then runs a job in two steps,
 * where a false from Setup skips DoPrint.
 */
#include "core/services/print/SVPrintMgr.h"

#include "core/services/print/SVPrintFactory.h"
#include "core/services/print/SVPrintSessionImp.h"
#include "core/services/print/SVPrintSpecImp.h"

SVPrintMgr::SVPrintMgr(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document)
    : mSpec(std::move(spec)), mDocument(document) {
    if (const SVPrintFactory::Holder& factory = SVPrintFactory::GetInstance(); factory && mSpec)
        mSession = factory->CreatePrintSession(mSpec);
}

// Defined here because destroying mSession needs the complete SVPrintSessionImp.
SVPrintMgr::~SVPrintMgr() = default;

void SVPrintMgr::Print() {
    if (Setup())
        DoPrint();
}
