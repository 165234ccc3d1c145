#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

// The program's exception vocabulary. Every failure of the core is one of these (or a
// std::runtime_error); what() answers the message so that generic handlers report it.
class SVException : public std::exception {
public:
    SVException(std::string message, int code);
    ~SVException() override;

    const char* what() const noexcept override;
    virtual std::string GetMessage() const;
    virtual int GetCode() const;

private:
    std::string mMessage;
    int mCode;
};

// An impossible state detected at a known source place.
class SVAssert : public SVException {
public:
    SVAssert(int line, const char* file);
    const char* GetFile() const { return mFile; }
    int GetLine() const { return mLine; }

private:
    const char* mFile;
    int mLine;
};

#define SV_ASSERT(condition)                         \
    do {                                             \
        if (!(condition))                            \
            throw SVAssert(__LINE__, __FILE__);      \
    } while (false)

class SVUnimplementedException : public SVException {
public:
    explicit SVUnimplementedException(std::string text);
};

class SVFileException : public SVException {
public:
    explicit SVFileException(int code);            // "File error" with the platform's error number
    explicit SVFileException(std::string message); // the message, code 0
    explicit SVFileException(const char* message);
};

class SVPathNotFoundException : public SVFileException {
public:
    using SVFileException::SVFileException;
};

class SVDiskFullException : public SVFileException {
public:
    explicit SVDiskFullException(int code) : SVFileException(code) {}
};

class SVFileVersionException : public SVFileException {
public:
    SVFileVersionException();                  // "File version error"
    explicit SVFileVersionException(int code); // "File error" with the code
};

class SVNotAScrivoraFileException : public SVException {
public:
    SVNotAScrivoraFileException();
};

class SVTextToSpeechException : public SVException {
public:
    SVTextToSpeechException();
};

// An exception told apart by its type; GetCode answers N.
template <unsigned N>
class SVRuntimeException : public SVException {
public:
    SVRuntimeException() : SVException("error", 0) {}
    int GetCode() const override { return static_cast<int>(N); }
};

// Not an SVException: printing code catches it on its own.
class SVNoDefaultPrinterException : public std::logic_error {
public:
    SVNoDefaultPrinterException();
};

// Fills name and detail from the exception being handled; leaves both unchanged when none is.
void DescribeCurrentException(std::string& name, std::string& detail);

// For a failure that is swallowed where it may not escape (destructors, shut-down and timer
// steps): writes "where: what" of the exception being handled to the error stream.
void ReportCurrentException(const std::string& where) noexcept;
