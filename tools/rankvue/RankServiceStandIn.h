#pragma once
// A stand-in for the rank service on 127.0.0.1, for the tests and the demo.
// It answers the band's request
//   GET /search?client=navclient-auto&features=Rank:&q=info:<site>&ch=<checksum>
// with "Rank_1:1:<rank>" for a rated site and an empty answer otherwise,
// records every request, and can answer with a fixed text, an HTTP error, or
// hold requests unanswered to play a stalled service.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rankvue_tools {

class RankServiceStandIn {
public:
    struct Request {
        std::string target;    // as it came in the request line
        std::string site;      // the "info:" value, percent-decoded
        std::string checksum;  // the "ch" value
    };

    // Listens on 127.0.0.1 (port 0: any free port); throws std::runtime_error
    // when it cannot.
    explicit RankServiceStandIn(std::uint16_t port = 0);
    ~RankServiceStandIn();
    RankServiceStandIn(const RankServiceStandIn&) = delete;
    RankServiceStandIn& operator=(const RankServiceStandIn&) = delete;

    std::uint16_t Port() const { return port_; }
    // The value for RANKVUE_SERVICE.
    std::string HostAndPort() const;

    void RateSite(const std::string& site, int rank);
    // Answers every request with this body instead of the ratings.
    void AnswerEverySite(const std::string& body);
    // Answers with this HTTP status and no body (0: back to normal).
    void FailWithStatus(int status);
    // While stalled, requests are read and recorded but not answered.
    void SetStalled(bool stalled);

    std::vector<Request> Requests() const;
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void AcceptLoop();
    void Serve(int connection);
    bool ReadRequestHead(int connection, std::string& head) const;
    Request Record(const std::string& head);
    bool WaitWhileStalled();
    std::string ResponseFor(const Request& request) const;

    int listener_ = -1;
    std::uint16_t port_ = 0;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool stalled_ = false;
    int failStatus_ = 0;
    bool fixedAnswer_ = false;
    std::string answer_;
    std::map<std::string, int> ratings_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace rankvue_tools
