#include "core/services/net/cURLEasy.h"

#include "core/kernel/SVException.h"
#include "core/services/loop/SVMainThread.h"
#include "core/strings/SVCase.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>

static_assert(CURL_ERROR_SIZE <= 256, "the error buffer must hold libcurl's longest message");

namespace {

// libcurl's global state is set up once for the process and never torn down while the program
// runs: tearing it down per handle would pull it from under transfers on other threads.
void InitialiseLibcurl() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
            throw SVException("libcurl could not be initialised", 0);
    });
}

CURL* Handle(void* handle) { return static_cast<CURL*>(handle); }

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    try {
        static_cast<std::string*>(target)->append(data, size * count);
        return size * count;
    } catch (...) {
        return 0; // libcurl fails the transfer with CURLE_WRITE_ERROR
    }
}

std::size_t ReadFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    const std::size_t read = std::fread(buffer, size, count, static_cast<std::FILE*>(file));
    if (read == 0 && std::ferror(static_cast<std::FILE*>(file)))
        return CURL_READFUNC_ABORT;
    return read;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

// Splits a URL with libcurl's own parser, the one the transfer uses.
bool ParseOrigin(const std::string& url, Origin& origin) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed)
        throw std::bad_alloc();
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    // A part that is absent (the host of a file URL) is left empty.
    auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) == CURLUE_OK && text) {
            out = text;
            sv::ToLowerASCII(out);
            curl_free(text);
        }
    };
    part(CURLUPART_SCHEME, 0, origin.scheme);
    part(CURLUPART_HOST, 0, origin.host);
    part(CURLUPART_PORT, CURLU_DEFAULT_PORT, origin.port);
    return !origin.scheme.empty();
}

bool IsLoopback(std::string host) {
    if (host == "localhost")
        return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        in6_addr address{};
        return inet_pton(AF_INET6, host.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool IsSameOrigin(const std::string& from, const std::string& to) {
    Origin a;
    Origin b;
    return ParseOrigin(from, a) && ParseOrigin(to, b) && a.scheme == b.scheme && a.host == b.host &&
           a.port == b.port;
}

} // namespace

cURLEasy::cURLEasy() : cURLEasy(Settings{}) {}

cURLEasy::cURLEasy(const Settings& settings)
    : mHandle(nullptr), mURLStatus(CURLE_URL_MALFORMAT), mURLError("No address was given") {
    InitialiseLibcurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        throw SVException("libcurl could not make a transfer handle", 0);
    mHandle = curl;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &mBody);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, mErrorBuffer.data());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    if (settings.connectTimeout.count() > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    // Worker threads must not get libcurl's alarm signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.certificateAuthorities.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.certificateAuthorities.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
}

cURLEasy::~cURLEasy() {
    curl_easy_cleanup(Handle(mHandle));
    curl_slist_free_all(mHeaders);
}

int cURLEasy::Fail(int code, std::string text) {
    mErrorText = std::move(text);
    return code;
}

int cURLEasy::RefuseURL(int code, std::string text) {
    mURLStatus = code;
    mURLError = text;
    return Fail(code, std::move(text));
}

int cURLEasy::SetURL(const std::string& url) {
    Origin origin;
    if (!ParseOrigin(url, origin))
        return RefuseURL(CURLE_URL_MALFORMAT, "The address is not a valid URL");
    const bool plainToThisMachine = origin.scheme == "http" && IsLoopback(origin.host);
    if (origin.scheme != "https" && !plainToThisMachine)
        return RefuseURL(CURLE_UNSUPPORTED_PROTOCOL, "Only https addresses may be reached");
    CURL* curl = Handle(mHandle);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, plainToThisMachine ? "http" : "https");
    // This machine is reached directly, never through a proxy named by the environment.
    if (IsLoopback(origin.host))
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    const CURLcode result = curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (result != CURLE_OK)
        return RefuseURL(result, curl_easy_strerror(result));
    mURL = url;
    mURLStatus = CURLE_OK;
    mURLError.clear();
    return CURLE_OK;
}

int cURLEasy::AddHeader(const std::string& line) {
    curl_slist* extended = curl_slist_append(mHeaders, line.c_str());
    if (!extended)
        return Fail(CURLE_OUT_OF_MEMORY, curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    mHeaders = extended;
    return curl_easy_setopt(Handle(mHandle), CURLOPT_HTTPHEADER, mHeaders);
}

int cURLEasy::Perform(bool followRedirects) {
    if (sv::IsMainThread())
        throw SVException("A network request was made on the main thread", 0);
    if (mURLStatus != CURLE_OK)
        return Fail(mURLStatus, mURLError);
    CURL* curl = Handle(mHandle);
    for (int redirects = 0;; ++redirects) {
        mBody.clear();
        mErrorText.clear();
        mErrorBuffer[0] = '\0';
        const CURLcode result = curl_easy_perform(curl);
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        mResponseCode = code;
        if (result != CURLE_OK)
            return Fail(result, mErrorBuffer[0] ? std::string(mErrorBuffer.data()) : curl_easy_strerror(result));
        if (!followRedirects || code < 300 || code > 399)
            return CURLE_OK;
        char* location = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return CURLE_OK;
        const std::string target = location;
        // Elsewhere the redirect answer stands: the body and the header lines stay here.
        if (!IsSameOrigin(mURL, target))
            return CURLE_OK;
        if (redirects == kMaxRedirects)
            return Fail(CURLE_TOO_MANY_REDIRECTS, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
        mURL = target;
        curl_easy_setopt(curl, CURLOPT_URL, mURL.c_str());
    }
}

void cURLEasy::SetMethod(const char* customMethod, const std::string* body, bool upload) {
    // Every operation sets all of these, so that nothing of an earlier one (a body pointer, a
    // method) is carried into the next.
    CURL* curl = Handle(mHandle);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, customMethod);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, upload ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, static_cast<void*>(nullptr));
    if (body) {
        // libcurl keeps the pointer: the caller's text outlives the transfer, which ends in the
        // call that set it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
    }
}

int cURLEasy::Get(std::string& out) {
    SetMethod(nullptr, nullptr, false);
    const int result = Perform(false);
    if (result == CURLE_OK)
        out = mBody;
    else if (result == CURLE_OPERATION_TIMEDOUT)
        std::cerr << "Request timed out" << std::endl;
    return result;
}

int cURLEasy::Post(const std::string& data) {
    SetMethod(nullptr, &data, false);
    return Perform(true);
}

int cURLEasy::Put(const std::string& data) {
    SetMethod("PUT", &data, false);
    return Perform(false);
}

int cURLEasy::PutFile(const std::string& path) {
    mBody.clear();
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return Fail(CURLE_READ_ERROR, "The file to upload cannot be opened");
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return Fail(CURLE_UPLOAD_FAILED, "The size of the file to upload cannot be read");
    SetMethod(nullptr, nullptr, true);
    CURL* curl = Handle(mHandle);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(status.st_size));
    const int result = Perform(false);
    curl_easy_setopt(curl, CURLOPT_READDATA, static_cast<void*>(nullptr));
    return result;
}

int cURLEasy::Send(const std::string& method, const std::string& body) {
    SetMethod(method.c_str(), &body, false);
    return Perform(true);
}
