#pragma once

class SVTagManager;

// Tag data read from a document's older tagger vocabulary, waiting for the end of loading. The
// reader of that vocabulary hands it to the manager (SVTagManager::SetTaggerImportData), and
// FinishLoading applies it once.
class SVTaggerImportData {
public:
    SVTaggerImportData() = default;
    SVTaggerImportData(const SVTaggerImportData&) = delete;
    SVTaggerImportData& operator=(const SVTaggerImportData&) = delete;
    virtual ~SVTaggerImportData() = default;

    // Converts the data into categories, definitions and tagged text of the manager.
    virtual void Apply(SVTagManager& manager) = 0;
};
