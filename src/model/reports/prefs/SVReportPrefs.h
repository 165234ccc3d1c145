/*
 * Keeps one element-format object and hands it out by reference, so the font name accessors and
 * edits made through GetElementPrefs act on the same state that derived classes stream and reset.
 */
#pragma once

#include "model/reports/prefs/SVReportElementPrefs.h"

#include <string>

// What every report kind's preferences share: the formats the report writes in.
class SVReportPrefs {
public:
    // Deleting the copy operations leaves each object the sole holder of its choices.
    SVReportPrefs() = default;
    virtual ~SVReportPrefs() = default;
    SVReportPrefs(const SVReportPrefs&) = delete;
    SVReportPrefs& operator=(const SVReportPrefs&) = delete;

    SVReportElementPrefs& GetElementPrefs() { return mElementPrefs; }
    const SVReportElementPrefs& GetElementPrefs() const { return mElementPrefs; }
    std::string GetFontName() const { return mElementPrefs.GetFontName(); }
    void SetFontName(const std::string& name) { mElementPrefs.SetFontName(name); }

protected:
    SVReportElementPrefs mElementPrefs;
};
