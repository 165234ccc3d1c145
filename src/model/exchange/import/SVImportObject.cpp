/*
 * Runs an import under the incremental-action runner, framed by the opening and finished-opening
 * notifications, and records whether it was cancelled. Callers then use ConsumedAll, which
 * combines that flag with the stream's position, to decide whether to keep the document.
 */
#include "model/exchange/import/SVImportObject.h"

#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVStringLookup.h"
#include "model/app/SVIncrementalActionRunner.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <utility>

namespace {

// Posts "document has finished opening" when the run leaves its scope, however it leaves.
class FinishedOpening {
public:
    explicit FinishedOpening(SVSubject* sender) : mSender(sender) {}
    ~FinishedOpening() {
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyDocument::kDocumentHasFinishedOpening, mSender);
    }
    FinishedOpening(const FinishedOpening&) = delete;
    FinishedOpening& operator=(const FinishedOpening&) = delete;

private:
    SVSubject* mSender;
};

// A static inside the function is built at first use, so a maker can be installed at any point of
// start-up. Until then it is empty and tests false.
SVImportObject::ProgressMaker& InstalledProgressMaker() {
    static SVImportObject::ProgressMaker maker;
    return maker;
}

} // namespace

SVImportObject::SVImportObject(SVGalleyText* text, SVIStream* source, std::string name)
    : mText(text), mSource(source), mName(std::move(name)) {}

void SVImportObject::SetProgressMaker(ProgressMaker maker) { InstalledProgressMaker() = std::move(maker); }

int SVImportObject::Run(SVImportObject& import, bool showProgress) {
    // Callers compare the result with this class's constant, so the build stops if the runner's
    // value ever differs.
    static_assert(kCancelled == SVIncrementalActionRunner::kCancelled);
    const std::string message = GetStringResourceText(kImportCaption) + import.GetName();
    SVSubject* sender = import.GetText();
    // The installed maker is used only when progress is wanted. Without one, showProgress goes to
    // the runner, which then gets the caption as its own argument.
    const ProgressMaker& maker = InstalledProgressMaker();
    SVIncrementalActionRunner runner = showProgress && maker
                                           ? SVIncrementalActionRunner(message, import, maker(message))
                                           : SVIncrementalActionRunner(std::string(), message, import, showProgress);
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyDocument::kDocumentIsBeingOpened, sender);
    // Announced before the runner closes its dialog.
    const FinishedOpening finished(sender);
    const int result = runner.Run();
    import.mCancelled = runner.WasCancelled();
    return result;
}

// An import without a source never counts as consumed.
bool SVImportObject::ConsumedAll() const { return !mCancelled && mSource && IsReadToEnd(*mSource); }

// An empty stream counts as read to its end, since position and size are both 0.
bool IsReadToEnd(const SVIStream& stream) { return stream.GetPosition() == stream.GetSize(); }
