#pragma once

#include <memory>
#include <string>
#include <vector>

class SVDocument;
class SVFileSpec;

// One file format a document can be saved or exported in.
class SVSaveAsFormatImp {
public:
    SVSaveAsFormatImp() = default;
    SVSaveAsFormatImp(const SVSaveAsFormatImp&) = delete;
    SVSaveAsFormatImp& operator=(const SVSaveAsFormatImp&) = delete;
    virtual ~SVSaveAsFormatImp() = default;

    // The file extension without a dot ("svx" for the native format).
    virtual std::string GetExtension() const = 0;
    // The text shown in the save panel's list of formats.
    virtual std::string GetDescription() const = 0;
    // Writes the document to the destination; writeCopy leaves the document's own file alone.
    virtual void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) = 0;

    // Writes through the format only when its extension and its description are both non-empty,
    // and answers whether it wrote; a format without them writes nothing and answers false, so
    // that no caller reports a file it never wrote. Failures of Write pass on.
    static bool Save(SVSaveAsFormatImp& format, SVDocument& document, const SVFileSpec& destination, bool writeCopy);

    // The one null format of the process, against which lookups compare what they found.
    static const std::shared_ptr<SVSaveAsFormatImp>& GetNullFormat();
};

// The format of nothing: empty extension and description, and it writes nothing.
class SVNullSaveAsFormat : public SVSaveAsFormatImp {
public:
    std::string GetExtension() const override { return {}; }
    std::string GetDescription() const override { return {}; }
    void Write(SVDocument&, const SVFileSpec&, bool) override {}
};

// A value holder of a save-as format; a default holder holds the null format.
class SVSaveAsFormat {
public:
    SVSaveAsFormat();
    explicit SVSaveAsFormat(std::shared_ptr<SVSaveAsFormatImp> format);

    std::string GetExtension() const { return mFormat->GetExtension(); }
    std::string GetDescription() const { return mFormat->GetDescription(); }
    bool Save(SVDocument& document, const SVFileSpec& destination, bool writeCopy) const;

    bool IsNull() const { return mFormat == SVSaveAsFormatImp::GetNullFormat(); }
    const std::shared_ptr<SVSaveAsFormatImp>& GetImp() const { return mFormat; }

private:
    std::shared_ptr<SVSaveAsFormatImp> mFormat;
};

using SVSaveAsFormatList = std::vector<SVSaveAsFormat>;
