/*
 * Runs HTTP and HTTPS transfers side by side on one curl multi handle. Send() sets up an easy
 * handle whose callbacks write into a heap-held Request; Step() lets curl move bytes through those
 * callbacks, then collects what changed or finished and reports it. The requests_ map owns each
 * pending Request, and user callbacks may change that map, so Step() works from collected ids and
 * looks each one up again. An easy handle is taken off the multi handle before its Request is
 * destroyed.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Engine {

// Names that differ only in case are equivalent here, so "Content-Type" and "content-type" share
// one map key. The casts matter because tolower is undefined for negative char values.
bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

// Curl holds raw pointers to this object, its body and its errorBuffer, so it lives on the heap
// and must keep its address while the easy handle exists.
struct WebRequests::Request {
    Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    WebResponse response;
    DoneFn onDone;
    ProgressFn onProgress;
    float progress = 0.0f;
    float reported = 0.0f;
    std::size_t maxBody = 0;
    std::size_t headerBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() {
        // The easy handle goes first because it still refers to headerList; body and errorBuffer
        // are destroyed only after this destructor's statements.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Returning fewer bytes than given ends the transfer with a write error.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<Request*>(self);
        const size_t n = size * count;
        // The stored body never exceeds maxBody, so the subtraction cannot wrap. With a cap of 100
        // and 90 bytes held, a chunk of 10 fits and one of 11 ends the transfer.
        if (n > r->maxBody - r->response.body.size()) {
            r->bodyTooLarge = true;
            return 0;
        }
        r->response.body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<Request*>(self);
        const std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            r->response.headers.clear();  // a new response begins (redirect or interim reply)
            r->headerBytes = 0;
        }
        r->headerBytes += line.size();
        if (r->headerBytes > MaxHeaderBytes) {
            r->headersTooLarge = true;
            return 0;
        }
        // Splits at the first colon, so a value may contain more of them; the blank line after the
        // headers has none and is skipped. A status line is left out even if its reason text has a
        // colon. A repeated name overwrites the earlier value.
        if (auto colon = line.find(':'); colon != std::string_view::npos && line.rfind("HTTP/", 0) != 0) {
            r->response.headers[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        return size * count;
    }

    static int OnTransfer(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* r = static_cast<Request*>(self);
        // The total is 0 while the size is unknown, which leaves progress as it was and avoids
        // dividing by zero. 50 of 200 bytes gives 0.25.
        if (dlTotal > 0) {
            r->progress = std::clamp(static_cast<float>(static_cast<double>(dlNow) / static_cast<double>(dlTotal)),
                                     0.0f, 1.0f);
        }
        return 0;
    }
};

WebRequests::WebRequests() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
}

WebRequests::~WebRequests() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Requests still in flight are dropped without any callback; the multi handle goes last.
    for (auto& [id, r] : requests_) curl_multi_remove_handle(multi, r->easy);
    requests_.clear();
    curl_multi_cleanup(multi);
}

WebRequests::Id WebRequests::Send(WebRequestOptions options, DoneFn onDone, ProgressFn onProgress) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->onDone = std::move(onDone);
    r->onProgress = std::move(onProgress);
    r->maxBody = options.maxBodyBytes;
    r->easy = curl_easy_init();
    if (!r->easy) throw std::runtime_error("curl_easy_init failed");
    CURL* e = r->easy;
    curl_easy_setopt(e, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // gzip and deflate only; the body cap applies to the decoded bytes.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // A body that announces a larger size fails before it is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Request::OnTransfer);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, r.get());
    if (options.timeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000.0));
    }
    if (options.stallSeconds > 0) {
        // Less than one byte per second over the period counts as a stall. Curl takes whole
        // seconds: 2.9 becomes 2, and 0.5 is raised to 1 because 0 would turn the check off.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(options.stallSeconds)));
    }
    // Without this a redirect is delivered as it came: a 302 is below 400 and so counts as ok.
    if (options.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    }
    if (options.method == HttpMethod::Post) {
        // Curl does not copy POSTFIELDS, so the bytes move into the Request before their address
        // is taken and must stay unchanged during the transfer.
        r->body = std::move(options.body);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body.size()));
        if (!options.contentType.empty()) {
            r->headerList = curl_slist_append(r->headerList, ("Content-Type: " + options.contentType).c_str());
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        r->headerList = curl_slist_append(r->headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headerList);
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    const Id id = r->id;
    requests_.emplace(id, std::move(r));
    return id;
}

bool WebRequests::Cancel(Id id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return false;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    requests_.erase(it);
    return true;
}

void WebRequests::Wait(double maxSeconds) {
    if (requests_.empty() || !(maxSeconds > 0)) return;
    // The cap keeps the product within int: 0.25 seconds gives 250 ms, 3600 seconds gives 60000
    // ms.
    const int ms = static_cast<int>(std::min(maxSeconds, 60.0) * 1000.0);
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
}

// A callback must not call Step() itself: finished_ and progressed_ are walked while callbacks
// run, and a nested call would clear them.
void WebRequests::Step() {
    if (requests_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    // Collect first, call back afterwards: a callback may send or cancel requests.
    finished_.clear();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Request* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        // The id and result are copied because curl's message does not survive the removal of its
        // handle.
        if (r) finished_.emplace_back(r->id, static_cast<int>(msg->data.result));
    }
    progressed_.clear();
    for (auto& [id, r] : requests_) {
        if (r->onProgress && r->progress != r->reported) progressed_.push_back(id);
    }
    for (Id id : progressed_) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        Request& r = *it->second;
        r.reported = r.progress;
        ProgressFn report = r.onProgress;  // the request may be cancelled inside the call
        report(r.reported);
    }
    for (auto [id, code] : finished_) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;  // cancelled by an earlier callback
        // The entry leaves the map before its completion is reported, so InFlight() no longer
        // counts it and Cancel() returns false for it. The Request and its response live until
        // this iteration ends, after onDone.
        std::unique_ptr<Request> r = std::move(it->second);
        requests_.erase(it);
        curl_multi_remove_handle(multi, r->easy);
        WebResponse& resp = r->response;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &resp.status);
        const auto result = static_cast<CURLcode>(code);
        // A callback that stops the transfer leaves only a generic write error in result, so the
        // flags are tested first to name the real cause.
        if (r->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            resp.ok = false;
            resp.error = "the response body is larger than " + std::to_string(r->maxBody) + " bytes";
        } else if (r->headersTooLarge) {
            resp.ok = false;
            resp.error = "the response headers are larger than " + std::to_string(MaxHeaderBytes) + " bytes";
        } else if (result != CURLE_OK) {
            resp.ok = false;
            resp.error = r->errorBuffer[0] ? std::string(r->errorBuffer) : std::string(curl_easy_strerror(result));
        } else if (resp.status >= 400) {
            resp.ok = false;
            resp.error = "HTTP/1.1 " + std::to_string(resp.status);
        } else {
            resp.ok = true;
            // Brings progress to 1 before onDone when the size was never known or the last report
            // fell short.
            if (r->onProgress && r->reported < 1.0f) r->onProgress(1.0f);
        }
        if (r->onDone) r->onDone(resp);
    }
}

}  // namespace Engine
