#pragma once

#include <array>
#include <chrono>
#include <string>

struct curl_slist;

// One libcurl easy handle for one exchange; the response body is collected into a string.
// Operations answer libcurl's result code (0 for success).
//
// The handle speaks https only, with the peer's certificate and host name verified; plain http
// is allowed only to this machine (loopback addresses and "localhost"). Any other address is
// refused before a connection is made. A redirect is followed (by Post and Send only) when it
// stays on the same scheme, host and port; to anywhere else it is not followed and the redirect
// answer stands, so neither the body nor the header lines ever reach another host. Transfers
// block the caller and are refused on the main thread (SVException). Nothing is logged but the
// line "Request timed out" when Get times out.
class cURLEasy {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{300000};
    static constexpr int kMaxRedirects = 5;

    struct Settings {
        std::chrono::milliseconds timeout = kDefaultTimeout; // the whole transfer
        // A PEM file of the certificate authorities to trust in place of the system's; empty
        // for the system's.
        std::string certificateAuthorities;
        std::chrono::milliseconds connectTimeout{0}; // the connection; 0 for libcurl's own
    };

    cURLEasy();
    explicit cURLEasy(const Settings& settings);
    virtual ~cURLEasy();
    cURLEasy(const cURLEasy&) = delete;
    cURLEasy& operator=(const cURLEasy&) = delete;

    // Refuses (CURLE_UNSUPPORTED_PROTOCOL or CURLE_URL_MALFORMAT, and every transfer then answers
    // it) a URL that is not https, or plain http to this machine.
    int SetURL(const std::string& url);
    // Appends one complete header line ("Name: value"); lines are sent in the order added.
    int AddHeader(const std::string& line);

    // Performs a GET; on success copies the body into out.
    int Get(std::string& out);
    // Performs a POST of the data as the body.
    int Post(const std::string& data);
    // Performs a PUT of the data as the body: the data is always the text sent, never a file.
    int Put(const std::string& data);
    // Performs a PUT that uploads the named file: CURLE_READ_ERROR when it cannot be opened,
    // CURLE_UPLOAD_FAILED when it is not a regular file whose size can be read.
    int PutFile(const std::string& path);
    // Performs the request with the given method and the body.
    int Send(const std::string& method, const std::string& body);

    // The body of the last transfer.
    std::string GetResponse() const { return mBody; }
    // The HTTP status of the last transfer: 200 before any transfer, 0 when no answer came.
    long GetResponseCode() const { return mResponseCode; }
    // What went wrong in the last operation that failed; empty when none did.
    const std::string& GetErrorText() const { return mErrorText; }

private:
    int Perform(bool followRedirects);
    void SetMethod(const char* customMethod, const std::string* body, bool upload);
    int Fail(int code, std::string text);
    int RefuseURL(int code, std::string text);

    void* mHandle;
    curl_slist* mHeaders = nullptr;
    std::string mBody;
    long mResponseCode = 200;
    std::string mURL;
    int mURLStatus;
    std::string mURLError;
    std::string mErrorText;
    std::array<char, 256> mErrorBuffer{};
};
