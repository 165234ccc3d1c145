/*
 * Gives the exception types their messages and codes, and turns the exception being handled into
 * text. The two functions at the end work inside a catch block: each rethrows the current
 * exception locally to learn its type.
 */
#include "core/kernel/SVException.h"

#include <exception>
#include <iostream>
#include <utility>

SVException::SVException(std::string message, int code) : mMessage(std::move(message)), mCode(code) {}

SVException::~SVException() = default;

// Does not go through GetMessage, so an override of that does not show here.
const char* SVException::what() const noexcept { return mMessage.c_str(); }

std::string SVException::GetMessage() const { return mMessage; }

int SVException::GetCode() const { return mCode; }

// Keeps the pointer, not a copy, so the file name must outlive the exception; __FILE__ does.
SVAssert::SVAssert(int line, const char* file) : SVException("Assertion failed", 0), mFile(file), mLine(line) {}

SVUnimplementedException::SVUnimplementedException(std::string text) : SVException(std::move(text), 0) {}

SVFileException::SVFileException(int code) : SVException("File error", code) {}

SVFileException::SVFileException(std::string message) : SVException(std::move(message), 0) {}

SVFileException::SVFileException(const char* message) : SVException(std::string(message), 0) {}

SVFileVersionException::SVFileVersionException() : SVFileException(std::string("File version error")) {}

SVFileVersionException::SVFileVersionException(int code) : SVFileException(code) {}

SVNotAScrivoraFileException::SVNotAScrivoraFileException()
    : SVException("File header indicates that this is not a Scrivora file.", 0) {}

SVTextToSpeechException::SVTextToSpeechException() : SVException("error", 0) {}

namespace {
const std::string& NoDefaultPrinterText() {
    static const std::string text = "Missing default printer.";
    return text;
}
} // namespace

SVNoDefaultPrinterException::SVNoDefaultPrinterException() : std::logic_error(NoDefaultPrinterText()) {}

void DescribeCurrentException(std::string& name, std::string& detail) {
    std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        std::rethrow_exception(current);
    } catch (const SVException& e) {
        // This handler stands before the one for std::exception, its base, or the code would never
        // be reported. GetCode is virtual, so an SVRuntimeException<7> gives " (code: 7)".
        name = e.GetMessage();
        detail = " (code: " + std::to_string(e.GetCode()) + ")";
    } catch (const std::exception& e) {
        // The detail keeps what the caller put in it.
        name = e.what();
    } catch (...) {
        // Nothing readable: both stay as they were.
    }
}

void ReportCurrentException(const std::string& where) noexcept {
    // A bare throw with nothing being handled would end the program.
    if (!std::current_exception())
        return;
    // The outer try keeps a failure of the writing itself from leaving a noexcept function.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            std::cerr << where << ": " << e.what() << std::endl;
        } catch (...) {
            std::cerr << where << ": unknown exception" << std::endl;
        }
    } catch (...) {
        // Nothing is left to report with.
    }
}
