#pragma once

#include <string>

class SVDirectorySpec;
class SVFileSpec;

// The platform object behind an SVFile. Made by the file-system factory; never creates
// anything on disk by being made.
class SVFileImp {
public:
    virtual ~SVFileImp();

    virtual SVDirectorySpec GetDirectorySpec() const = 0; // the folder that holds the file
    // The type by extension (TypeFromPath); a platform may refine an unknown answer.
    virtual int GetType() const;
    virtual bool IsWritable() const = 0;
    // Copies the file into the destination's folder under the destination's name; false when that
    // folder does not exist, when overwrite is off and the name is taken, or on any failure.
    virtual bool CopyTo(const SVFileSpec& destination, bool overwrite) = 0;
    // The content-modification time as "yyyy-MM-dd HH:mm:ss" in UTC; empty when unreadable.
    virtual std::string GetModificationDate() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetPath() const = 0;
    // Opens the file's data for reading, or for reading and writing; 0 on success, otherwise the
    // platform's error number. A file that does not exist is not created.
    virtual int Open(bool writable) = 0;
    virtual bool IsSame(const SVFileImp& other) const = 0;
    // The content-modification time in UTC with a Unicode date pattern ("MM-dd-yyyy" when the
    // pattern is empty); empty when the time cannot be read.
    virtual std::string GetModificationDate(const std::string& pattern) const = 0;
    virtual bool MakeReadOnly() = 0; // permission bits 0444
    virtual void Close() = 0;        // closes what Open opened; nothing when nothing is open

    // The type of a path by the extension of its last component: the text after the last "." of
    // the name, lower-cased (ASCII) and looked up in the file-type map; 29 without a ".".
    static int TypeFromPath(const std::string& path);

protected:
    SVFileImp() = default;
    SVFileImp(const SVFileImp&) = delete;
    SVFileImp& operator=(const SVFileImp&) = delete;
};
