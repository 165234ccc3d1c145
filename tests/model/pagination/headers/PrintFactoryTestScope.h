/*
 * Lets a test decide what the process-wide print factory reports about paper, page and printer. A
 * print area made by the fake keeps a reference to it and reads its fields at each call, so a
 * rectangle changed later shows up in areas that already exist. The scope moves the factory into
 * SVPrintFactory, so a test sets the fields first or keeps a raw pointer. The remembered paper
 * rectangle is dropped at both ends, because one computed under another factory would otherwise
 * still answer.
 */
#pragma once

#include "core/kernel/SVException.h"
#include "core/services/print/SVPrintAreaImp.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/services/print/SVPrintFactory.h"
#include "core/services/print/SVPrintSessionImp.h"
#include "core/services/print/SVPrintSpecImp.h"

#include <memory>

// A print factory whose shared page setup and current printer are fields. Its specs are null
// specs, and it opens no sessions.
class FakePrintFactory : public SVPrintFactory {
public:
    SVGenericRect<int> paperRect;
    SVGenericRect<int> pageRect;
    SVGenericDimension<double> printerPaper{612.0, 792.0};
    bool hasPrinter = true;
    int refreshes = 0;

    std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() override { return std::make_unique<Imp>(*this); }
    std::shared_ptr<SVPrintSpecImp> CreatePrintSpec() override { return std::make_shared<SVNullPrintSpecImp>(); }
    std::unique_ptr<SVPrintSessionImp> CreatePrintSession(const std::shared_ptr<SVPrintSpecImp>&) override {
        return nullptr;
    }
    SVGenericDimension<double> GetCurrentPrinterPaperSize() override {
        // Takes the exception path, so callers meet a missing printer as an error and not as an
        // empty paper size.
        if (!hasPrinter)
            throw SVNoDefaultPrinterException();
        return printerPaper;
    }

private:
    class Imp : public SVPrintAreaImp {
    public:
        explicit Imp(FakePrintFactory& factory) : mFactory(factory) {}
        SVGenericRect<int> GetPaperRect() override { return mFactory.paperRect; }
        SVGenericRect<int> GetPrintableRect() override { return SVPrintAreaInfo::InsetRect(mFactory.paperRect); }
        SVGenericRect<int> GetDocumentPageRect(SVDocument*) override { return mFactory.pageRect; }
        int GetTopMargin(SVPrintContextImp&) override { return mFactory.pageRect.y; }
        int GetBottomMargin(SVPrintContextImp&) override {
            // What the sheet has left below the page: paper height 842 with a page at y 36 and
            // height 770 gives 842 - 806 = 36.
            return mFactory.paperRect.height - (mFactory.pageRect.y + mFactory.pageRect.height);
        }
        SVGenericRect<int> GetPaperRect(SVPrintContextImp&) override { return mFactory.paperRect; }
        SVGenericRect<int> GetPrintableRect(SVPrintContextImp&) override {
            return SVPrintAreaInfo::InsetRect(mFactory.paperRect);
        }
        SVGenericRect<int> GetPageRect(SVPrintContextImp&) override { return mFactory.pageRect; }
        void Refresh(SVGenericRect<int>& paper, SVGenericRect<int>& page) override {
            ++mFactory.refreshes;
            paper = mFactory.paperRect;
            page = mFactory.pageRect;
        }

    private:
        // Not owned: the factory must outlive the areas it created.
        FakePrintFactory& mFactory;
    };
};

// Installs the factory (none for null) with a paper cache to be computed afresh, and leaves no
// factory and a cache to be computed afresh behind.
class PrintFactoryTestScope {
public:
    explicit PrintFactoryTestScope(std::unique_ptr<SVPrintFactory> factory) {
        if (factory)
            SVPrintFactory::GetInstance(std::move(factory));
        else
            SVPrintFactory::Reset();
        SVPrintAreaInfo().ForgetPaperRect();
    }
    // After an inner scope ends there is no factory, even if an outer scope had installed one.
    ~PrintFactoryTestScope() {
        SVPrintFactory::Reset();
        SVPrintAreaInfo().ForgetPaperRect();
    }
    PrintFactoryTestScope(const PrintFactoryTestScope&) = delete;
    PrintFactoryTestScope& operator=(const PrintFactoryTestScope&) = delete;
};
