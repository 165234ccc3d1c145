/*
 * Runs an export to its end and keeps the script's dual dialogues and modified flag balanced
 * around it. The constructor expands the dialogues and the destructor collapses them, so the steps
 * between read the expanded text. Export drives the steps through the runner or a plain loop, and
 * ExportToBuffer adds the handover of the memory block.
 */
#include "model/exchange/export/SVExportObject.h"

#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocument.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVStringLookup.h"
#include "model/app/SVIncrementalActionRunner.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

namespace {

constexpr int kProgressString = 220;

} // namespace

SVExportObject::SVExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                               std::string name, int kind, const SVMemObject* block)
    : mDocument(document), mText(dynamic_cast<SVMultiPageText*>(text)), mStream(std::move(stream)),
      mName(std::move(name)), mKind(kind), mBlock(block) {
    if (!ExpandsDualDialogues())
        return;
    // The exported document's own state, whichever window is in front.
    mWasModified = mDocument ? mDocument->IsModified() : true;
    // Runs after the flag is read, since the expansion may itself mark the document modified.
    GetScriptText()->ExpandAllDualDialogues();
}

SVExportObject::~SVExportObject() {
    if (ExpandsDualDialogues()) {
        GetScriptText()->CollapseAllDualDialogues();
        // The flag is only ever cleared here; a document that was modified before stays so.
        if (!mWasModified && mDocument)
            mDocument->SetModified(false);
    }
}

SVSPText* SVExportObject::GetScriptText() const { return dynamic_cast<SVSPText*>(mText); }

bool SVExportObject::ExpandsDualDialogues() const { return mKind != kSchedulingKind && GetScriptText() != nullptr; }

std::uint32_t SVExportObject::Export() {
    const std::string message = GetStringResourceText(kProgressString) + mName;
    SVIncrementalActionRunner runner(std::string(), message, *this, true);
    if (runner.HasProgressDialog()) {
        runner.Run();
    } else {
        // Without a dialog nobody shows the progress: the steps post none.
        int progress = 0;
        while (DoStepGuarded(progress)) {
        }
    }
    // Tested after either way of running, so a partial output ends in an exception and
    // SVExportFormat::Write never reaches Close.
    if (IsCancelled())
        throw SVException(kCancelled, 0);
    return 0;
}

std::size_t SVExportObject::ExportToBuffer(const unsigned char*& data) {
    Export();
    // The export has already run by now; without a block only the handover is left out.
    if (!mStream || !mBlock) {
        data = nullptr;
        return 0;
    }
    data = mBlock->GetData();
    return static_cast<std::size_t>(mBlock->GetSize());
}
