// The collaboration session's veto of one command, as every validation asks it: the active
// document is the session's, this writer is a guest and a text is in front, so every list is
// searched.
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "model/app/SVScrivoraApp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

class BenchDocument : public SVDocument {
public:
    BenchDocument() : SVDocument(nullptr) {}
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
    int CountPages() override { return 1; }
    SVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override { return nullptr; }
};

class VetoApp : public SVScrivoraApp {
public:
    VetoApp() { SetInstance(this); }
    SVDocument* GetActiveDocument() override { return document.get(); }
    std::shared_ptr<SVDocument> GetActiveDocumentShared() override { return document; }
    bool OpenDocumentFile(const SVFileSpec&) override { return false; }
    std::shared_ptr<SVDocument> document = std::make_shared<BenchDocument>();
};

class GuestSession : public SVCollabFactory {
public:
    explicit GuestSession(const SVDocument* document) : mDocument(document) {}
    bool IsSessionDocument(const SVDocument* document) const override { return document == mDocument; }
    bool IsInSession() const override { return true; }

private:
    const SVDocument* mDocument;
};

class FrontText : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    bool HasFrontTextDisplay() const override { return true; }
};

void BM_VetoCommandInSession(benchmark::State& state) {
    VetoApp app;
    SVCollabFactory::GetInstance(std::make_unique<GuestSession>(app.document.get()));
    SVDisplayMgr::GetInstance(std::make_unique<FrontText>());
    if (!app.IsCommandBlocked(1211) || app.IsCommandBlocked(1402))
        throw std::runtime_error("the session veto does not answer as a guest's");
    int id = 1400;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.IsCommandBlocked(id));
        id = id == 1400 ? 1402 : 1400;  // one id of no list, one of the last list
    }
    SVCollabFactory::Reset();
    SVDisplayMgr::Reset();
}

} // namespace

BENCHMARK(BM_VetoCommandInSession)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
