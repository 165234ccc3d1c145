#pragma once

#include "core/services/print/SVPrintContextImp.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A print context that draws into recording graphics and writes each job call as one line of its
// log ("begin <name>", "page 1", "end page", "end"). It can refuse to begin, and it can throw from
// CreateGraphics while page `throwOnPage` (counted from 1) is open, as a failing printer would.
class SVRecordingPrintContext : public SVPrintContextImp {
public:
    explicit SVRecordingPrintContext(std::shared_ptr<std::vector<std::string>> log =
                                         std::make_shared<std::vector<std::string>>())
        : mLog(std::move(log)), mGraphics(std::make_shared<SVRecordingGraphicsImp>()) {}

    bool BeginDocument(const std::string& jobName) override {
        mLog->push_back("begin " + jobName);
        return canBegin;
    }
    bool EndDocument() override {
        mLog->push_back("end");
        return canEnd;
    }
    void BeginPage() override { mLog->push_back("page " + std::to_string(++mPages)); }
    void EndPage() override { mLog->push_back("end page"); }
    SVGraphics CreateGraphics() override {
        if (throwOnPage > 0 && mPages == throwOnPage)
            throw std::runtime_error("the printer went away");
        mGraphics->SetBounds(paper);
        return SVGraphics(mGraphics);
    }
    SVGenericRect<int> GetPageBounds() override { return GetPaperRect(); }
    SVGenericRect<int> GetPaperRect() override { return paper; }
    SVGenericPoint<int> GetOrigin() override { return origin; }
    void SetPaperSize(const SVGenericRect<int>& rect) override { paper = rect; }
    bool IsFileDestination() override { return true; }

    const std::vector<std::string>& GetLog() const { return *mLog; }
    const std::shared_ptr<SVRecordingGraphicsImp>& GetGraphicsImp() const { return mGraphics; }
    int GetPagesBegun() const { return mPages; }

    bool canBegin = true;
    bool canEnd = true;
    int throwOnPage = 0;
    SVGenericRect<int> paper{0, 0, 612, 792};
    SVGenericPoint<int> origin{0, 0};

private:
    std::shared_ptr<std::vector<std::string>> mLog;
    std::shared_ptr<SVRecordingGraphicsImp> mGraphics;
    int mPages = 0;
};
