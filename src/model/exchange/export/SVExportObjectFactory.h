#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVCoreExportObject;
class SVDocument;
class SVFileStream;
class SVMemObject;

// Makes the export object of a type identifier (SVAbstractSingleton<SVCoreExportObjectFactory>;
// SVExportObjectFactory on first use). The caller owns the object, and the destination outlives
// it.
class SVCoreExportObjectFactory : public SVAbstractSingleton<SVCoreExportObjectFactory> {
public:
    // The export writing into the open file stream.
    virtual std::unique_ptr<SVCoreExportObject> CreateExportObject(const std::string& type, SVDocument& document,
                                                                   const std::string& name, SVFileStream& destination) = 0;
    // The export writing into the memory block, whose bytes ExportToBuffer hands back.
    virtual std::unique_ptr<SVCoreExportObject> CreateExportObject(const std::string& type, SVDocument& document,
                                                                   const std::string& name, SVMemObject& destination) = 0;

    static std::unique_ptr<SVCoreExportObjectFactory> CreateInstance();
};

// The factory of this program: the rows of sv::exporttypes, compared exactly in order.
class SVExportObjectFactory : public SVCoreExportObjectFactory {
public:
    std::unique_ptr<SVCoreExportObject> CreateExportObject(const std::string& type, SVDocument& document,
                                                           const std::string& name, SVFileStream& destination) override;
    std::unique_ptr<SVCoreExportObject> CreateExportObject(const std::string& type, SVDocument& document,
                                                           const std::string& name, SVMemObject& destination) override;
    // The same operation under its other name.
    std::unique_ptr<SVCoreExportObject> NewExportObject(const std::string& type, SVDocument& document,
                                                        const std::string& name, SVMemObject& destination) {
        return CreateExportObject(type, document, name, destination);
    }
};
