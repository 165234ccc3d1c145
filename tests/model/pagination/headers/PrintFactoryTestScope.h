#pragma once

#include "core/kernel/SVException.h"
#include "model/pagination/headers/SVPrintAreaInfo.h"
#include "model/pagination/headers/SVPrintFactory.h"

#include <memory>

// A print factory whose shared page setup and current printer are fields.
class FakePrintFactory : public SVPrintFactory {
public:
    SVGenericRect<int> paperRect;
    SVGenericRect<int> pageRect;
    SVGenericDimension<double> printerPaper{612.0, 792.0};
    bool hasPrinter = true;
    int refreshes = 0;

    std::unique_ptr<SVPrintAreaImp> CreatePrintAreaImp() override { return std::make_unique<Imp>(*this); }
    SVGenericDimension<double> GetCurrentPrinterPaperSize() override {
        if (!hasPrinter)
            throw SVNoDefaultPrinterException();
        return printerPaper;
    }

private:
    class Imp : public SVPrintAreaImp {
    public:
        explicit Imp(FakePrintFactory& factory) : mFactory(factory) {}
        void Refresh(SVGenericRect<int>& paper, SVGenericRect<int>& page) override {
            ++mFactory.refreshes;
            paper = mFactory.paperRect;
            page = mFactory.pageRect;
        }

    private:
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
    ~PrintFactoryTestScope() {
        SVPrintFactory::Reset();
        SVPrintAreaInfo().ForgetPaperRect();
    }
    PrintFactoryTestScope(const PrintFactoryTestScope&) = delete;
    PrintFactoryTestScope& operator=(const PrintFactoryTestScope&) = delete;
};
