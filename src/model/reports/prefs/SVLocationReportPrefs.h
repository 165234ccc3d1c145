#pragma once

#include "model/reports/prefs/SVSortedReportPrefs.h"

// The location report's choices ("LorT"): the sort order, a localised option text (string 95
// by default). Stored as the element formats, then the sort order; a record that ends before
// the sort order gives the default one.
class SVLocationReportPrefs : public SVSortedReportPrefs {
public:
    static constexpr int kDefaultSortString = 95;

    SVLocationReportPrefs();
    ~SVLocationReportPrefs() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;
};
