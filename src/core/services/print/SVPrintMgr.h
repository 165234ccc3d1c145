#pragma once

#include <memory>

class SVDocument;
class SVPrintSessionImp;
class SVPrintSpecImp;

// Runs one kind of print job: Setup (the print dialog or whatever the job needs), then DoPrint.
// The manager holds a platform print session on its spec's page setup from construction to
// destruction (none when the spec is not the platform's own).
class SVPrintMgr {
public:
    // The session comes from the print factory (none without one).
    SVPrintMgr(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document);
    virtual ~SVPrintMgr();
    SVPrintMgr(const SVPrintMgr&) = delete;
    SVPrintMgr& operator=(const SVPrintMgr&) = delete;

    // True when the job should go on.
    virtual bool Setup() = 0;
    virtual void DoPrint() = 0;

    // Setup, and DoPrint when it answers true.
    void Print();

    std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const { return mSpec; }
    void SetPrintSpec(std::shared_ptr<SVPrintSpecImp> spec) { mSpec = std::move(spec); }
    SVDocument* GetDocument() const { return mDocument; }
    bool HasSession() const { return mSession != nullptr; }

private:
    std::shared_ptr<SVPrintSpecImp> mSpec;
    std::unique_ptr<SVPrintSessionImp> mSession;
    SVDocument* mDocument;
};
