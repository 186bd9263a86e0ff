#pragma once
// What one poll of the browser's address calls for: nothing (the same web
// address as last time), a rank query for the site root of a new web
// address, or the no-rank cell for any other address. The last address is
// remembered only once its query has been accepted.
#include <string>
#include <string_view>

namespace rankvue {

struct PollDecision {
    enum class Kind { Nothing, Query, ShowNoRank };
    Kind kind = Kind::Nothing;
    std::string siteRoot;  // for Query
};

class AddressPoll {
public:
    PollDecision Decide(std::string_view address) const;
    void RememberQueried(std::string_view address) { lastAddress_ = address; }
    const std::string& LastAddress() const { return lastAddress_; }

private:
    std::string lastAddress_;
};

}  // namespace rankvue
