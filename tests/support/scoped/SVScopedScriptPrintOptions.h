/*
 * Installs a process-wide source of script print options that works directly on a public member.
 * The test sets or checks that member, while the code under test goes through the source. Both see
 * the same values, because the source holds a reference to it.
 */
#pragma once

// Header only: the test executables of the model include it.
#include "core/services/print/SVScriptPrintOptions.h"

#include <memory>

// The script print options a test's jobs and dialogs read and store, installed while it lives.
class SVScopedScriptPrintOptions {
public:
    class Source : public SVScriptPrintOptionsSource {
    public:
        explicit Source(SVScriptPrintOptions& options) : mOptions(options) {}
        // Returns a copy, so changing the result does not change the stored options.
        SVScriptPrintOptions GetOptions() override { return mOptions; }
        void ClearCharacterSides() override { mOptions.characterSides.clear(); }
        void ReloadCharacterSides() override {}
        void SetFormatAssistantChecks(bool run, bool ask) override
        {
            mOptions.runFormatAssistant = run;
            mOptions.runFormatAssistantAsk = ask;
        }
        // Puts defaults in place, except for the two format assistant flags, and returns a
        // function that brings everything back, dropping changes made meanwhile. It captures this,
        // so it must run while the source lives.
        std::function<void()> SetAside() override {
            SVScriptPrintOptions kept = mOptions;
            SVScriptPrintOptions defaults;
            defaults.runFormatAssistant = kept.runFormatAssistant;
            defaults.runFormatAssistantAsk = kept.runFormatAssistantAsk;
            mOptions = defaults;
            return [this, kept] { mOptions = kept; };
        }

    private:
        SVScriptPrintOptions& mOptions;
    };

    SVScopedScriptPrintOptions() { SVScriptPrintOptionsSource::GetInstance(std::make_unique<Source>(options)); }
    ~SVScopedScriptPrintOptions() { SVScriptPrintOptionsSource::Reset(); }
    SVScopedScriptPrintOptions(const SVScopedScriptPrintOptions&) = delete;
    SVScopedScriptPrintOptions& operator=(const SVScopedScriptPrintOptions&) = delete;

    SVScriptPrintOptions options;
};
