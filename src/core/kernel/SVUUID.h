#pragma once

#include <boost/uuid/uuid.hpp>

#include <string>
#include <string_view>

// A 16-byte identifier. The default constructor makes a new random (version 4) value;
// Nil() is the all-zero one. The text form is 36 lower-case hexadecimal characters in the
// groups 8-4-4-4-12; it is also the stored form.
class SVUUID : public boost::uuids::uuid {
public:
    SVUUID();                                        // a new random value, logged when logging is on
    explicit SVUUID(const boost::uuids::uuid& bytes);
    explicit SVUUID(const std::string& text);        // empty or unparsable text gives nil
    explicit SVUUID(const char* text) : SVUUID(std::string(text ? text : "")) {}
    virtual ~SVUUID() = default;

    SVUUID(const SVUUID&) = default;
    SVUUID& operator=(const SVUUID&) = default;

    static SVUUID Nil();
    static SVUUID Generate(); // a random value, never logged
    // The value whose 32 digits are all the given character; nil when it is not a hex digit.
    static SVUUID Repeated(char digit);

    std::string ToString() const;
    std::string ToStringCopy() const { return ToString(); }
    void ToStringInto(std::string& out) const;

    // Parses 32 hex digits (either case) with hyphens after the 4th, 6th, 8th and 10th byte;
    // characters after the 36th are ignored. Unparsable text leaves the target unchanged.
    // Answers whether the text parsed. With logIt the result is logged (when logging is on).
    static bool FromString(std::string_view text, SVUUID& target, bool logIt = false);

    // The process-wide log of generated values, off at start.
    static void SetLogging(bool on, bool clear);
    static void ClearLog();
    static bool IsLogging();
    static int GetLogCount();
    static SVUUID FromLog(int index); // nil when out of range

private:
    struct NilTag {};
    explicit SVUUID(NilTag);
    static void Log(const SVUUID& value);
};

struct SVUUIDHash {
    std::size_t operator()(const SVUUID& id) const noexcept;
};
