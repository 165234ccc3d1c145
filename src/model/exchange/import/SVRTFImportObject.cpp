/*
 * Feeds RTF from the source through a reader in steps of limited size, and sends the result to one
 * of two places. With an output stream the reader is built on that stream; without one the reader
 * collects formatted text, which is applied to the target in a single go after the last token. The
 * constructor used decides the mode.
 */
#include "model/exchange/import/SVRTFImportObject.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVStringLookup.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

namespace {

// A null text or one that is not a script gives null, so the reader gets no element list.
const SVElementList* RTFTargetElements(SVGalleyText* text) {
    const auto* script = dynamic_cast<const SVSPText*>(text);
    return script ? &script->GetElementList() : nullptr;
}

} // namespace

SVRTFImportObject::SVRTFImportObject(SVGalleyText* text, SVIStream* source, std::string name,
                                     SVRTFTextApplier::Options options)
    : SVImportObject(text, source, std::move(name)), mOptions(options) {
    if (source)
        mReader = std::make_unique<SVRTFReader>(*source, RTFTargetElements(text));
}

// If the file does not open, neither output nor reader is made, and the first step ends the import
// with the source unread.
SVRTFImportObject::SVRTFImportObject(SVGalleyText* text, SVIStream* source, std::string name, const SVFile& destination)
    : SVImportObject(text, source, std::move(name)), mFile(std::make_unique<SVFileStream>(destination, 1)) {
    if (mFile->IsOpen())
        mOutput = std::make_unique<SVOTextStream>(*mFile);
    if (source && mOutput)
        mReader = std::make_unique<SVRTFReader>(*source, *mOutput);
}

SVRTFImportObject::SVRTFImportObject(SVGalleyText* text, SVIStream* source, SVMemObject& destination, std::string name)
    : SVImportObject(text, source, std::move(name)), mOutput(std::make_unique<SVOTextStream>(destination)) {
    if (source)
        mReader = std::make_unique<SVRTFReader>(*source, *mOutput);
}

// Defined here, where the types the header only declares are complete, as the unique_ptr members
// require. They are destroyed in reverse order: reader, output, file.
SVRTFImportObject::~SVRTFImportObject() = default;

int SVRTFImportObject::GetTotal() {
    if (mTotal != 0)
        return mTotal;
    // The extra 1 keeps the total above zero even for an empty source; 100 bytes give 101.
    return GetSource() ? GetSource()->GetSize() + 1 : 1;
}

bool SVRTFImportObject::DoStep(int& progress) {
    if (!mReader || mRefused)
        return false;
    if (!mStarted) {
        mStarted = true;
        mStart = GetSource()->GetPosition();
        if (mTotal == 0)
            mTotal = GetSource()->GetSize() + 1;
        if (!mReader->StartsLikeRTF()) {
            mRefused = true;
            GetSource()->SetPosition(mStart);
            ShowAlert(GetStringResourceText(kNotRTFMessage), std::string(), 0);
            return false;
        }
    }
    const bool more = mReader->ReadTokens(kTokensPerStep);
    progress = mReader->GetConsumed();
    // Applied only after the last token, so a step that throws earlier leaves the text untouched.
    if (!more && GetText() && !mOutput)
        SVRTFTextApplier(*GetText(), mOptions).Apply(mReader->GetText());
    return more;
}
