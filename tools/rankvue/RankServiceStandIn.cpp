#include "RankServiceStandIn.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace rankvue_tools {
namespace {

// Each poll waits at most 50 ms, so the loops notice stopping_ promptly.
constexpr int kPollMs = 50;
// A head that reaches 64 KiB without its blank line is given up.
constexpr std::size_t kHeadLimit = 65536;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' needs two hex digits after it to be decoded, so "a%2Fb" becomes "a/b", while "%zz"
        // or a trailing "%4" is copied literally.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Takes the target between the first two spaces of a line like "GET /x HTTP/1.1". The site is the
// text between "q=info:" and the last "&ch=", percent-decoded, and the checksum is whatever
// follows "&ch=". For example, "/s?q=info:a.com&ch=12" gives site "a.com" and checksum "12".
// Without both markers in that order, site and checksum stay empty.
RankServiceStandIn::Request ParseRequestLine(const std::string& head) {
    RankServiceStandIn::Request request;
    const std::size_t firstBlank = head.find(' ');
    const std::size_t secondBlank = head.find(' ', firstBlank + 1);
    // A line with fewer than two spaces yields an empty Request.
    if (firstBlank == std::string::npos || secondBlank == std::string::npos) return request;
    request.target = head.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    const std::size_t info = request.target.find("q=info:");
    const std::size_t checksum = request.target.rfind("&ch=");
    if (info != std::string::npos && checksum != std::string::npos && checksum > info) {
        // 7 is the length of "q=info:" and 4 that of "&ch=".
        request.site = PercentDecoded(request.target.substr(info + 7, checksum - info - 7));
        request.checksum = request.target.substr(checksum + 4);
    }
    return request;
}

void SendAll(int connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. Partial sends resume where they
        // stopped, EINTR retries, and any other error or a zero return gives up silently.
        const ssize_t result = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return;
        sent += std::size_t(result);
    }
}

std::string HttpResponse(int status, const std::string& body) {
    // Any status other than 200 gets the reason "Error". "Connection: close" matches Serve closing
    // the socket after one answer.
    const char* reason = status == 200 ? "OK" : "Error";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

RankServiceStandIn::RankServiceStandIn(std::uint16_t port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("stand-in service: no socket");
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Accepts connections from the loopback interface only.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener_);
        throw std::runtime_error("stand-in service: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the listener is bound and port_ is known.
    acceptor_ = std::thread(&RankServiceStandIn::AcceptLoop, this);
}

RankServiceStandIn::~RankServiceStandIn() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The acceptor is joined first, so connections_ no longer grows while the connection threads
    // are joined without the lock.
    acceptor_.join();
    // Each Serve thread ends: reads stop on stopping_, and stalled waits are woken by the notify
    // above.
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

std::string RankServiceStandIn::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

void RankServiceStandIn::RateSite(const std::string& site, int rank) {
    std::lock_guard guard(lock_);
    ratings_[site] = rank;
}

void RankServiceStandIn::AnswerEverySite(const std::string& body) {
    std::lock_guard guard(lock_);
    // Once set, the fixed answer overrides ratings for every request; nothing here clears it.
    fixedAnswer_ = true;
    answer_ = body;
}

void RankServiceStandIn::FailWithStatus(int status) {
    std::lock_guard guard(lock_);
    // A nonzero status takes precedence over both the fixed answer and the ratings.
    failStatus_ = status;
}

void RankServiceStandIn::SetStalled(bool stalled) {
    {
        std::lock_guard guard(lock_);
        stalled_ = stalled;
    }
    // Wakes held Serve threads so they re-check the flag and send their answers.
    changed_.notify_all();
}

std::vector<RankServiceStandIn::Request> RankServiceStandIn::Requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

bool RankServiceStandIn::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock guard(lock_);
    // False if the timeout passes before count requests have been recorded.
    return changed_.wait_for(guard, timeout, [&] { return requests_.size() >= count; });
}

void RankServiceStandIn::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // Timeouts and poll errors loop back to check stopping_.
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard guard(lock_);
        // Each thread is stored under the lock; the destructor joins them all after the acceptor
        // stops.
        connections_.emplace_back(&RankServiceStandIn::Serve, this, connection);
    }
}

void RankServiceStandIn::Serve(int connection) {
    std::string head;
    if (ReadRequestHead(connection, head)) {
        const Request request = Record(head);
        // The request is recorded before any stall, so WaitForRequests sees it even while its
        // answer is held.
        if (WaitWhileStalled()) {
            std::string response;
            {
                std::lock_guard guard(lock_);
                // Built under the lock because ratings and flags can change from other threads;
                // sending happens after release.
                response = ResponseFor(request);
            }
            SendAll(connection, response);
        }
    }
    // The connection is closed in every case, including a failed read or shutdown.
    close(connection);
}

bool RankServiceStandIn::ReadRequestHead(int connection, std::string& head) const {
    char buffer[4096];
    // Reads until the blank line that ends the head, or until kHeadLimit bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kHeadLimit) {
        {
            std::lock_guard guard(lock_);
            if (stopping_) return false;
        }
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR) continue;
        // The peer closed or the read failed.
        if (received <= 0) return false;
        head.append(buffer, std::size_t(received));
    }
    // True only if a complete head arrived; hitting the limit counts as failure.
    return head.find("\r\n\r\n") != std::string::npos;
}

RankServiceStandIn::Request RankServiceStandIn::Record(const std::string& head) {
    // Only the request line is parsed; the headers are ignored.
    Request request = ParseRequestLine(head.substr(0, head.find("\r\n")));
    {
        std::lock_guard guard(lock_);
        requests_.push_back(request);
    }
    changed_.notify_all();
    return request;
}

// False when the service is shutting down while the request is held.
bool RankServiceStandIn::WaitWhileStalled() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return !stalled_ || stopping_; });
    return !stopping_;
}

std::string RankServiceStandIn::ResponseFor(const Request& request) const {
    // Runs with lock_ held by Serve. The checks go in order: fail status, then fixed answer, then
    // the site's rating, and an unknown site gets an empty 200 body. For example,
    // RateSite("a.com", 7) makes a.com answer "Rank_1:1:7\n".
    if (failStatus_ != 0) return HttpResponse(failStatus_, "");
    if (fixedAnswer_) return HttpResponse(200, answer_);
    const auto rating = ratings_.find(request.site);
    if (rating == ratings_.end()) return HttpResponse(200, "");
    return HttpResponse(200, "Rank_1:1:" + std::to_string(rating->second) + "\n");
}

}  // namespace rankvue_tools
