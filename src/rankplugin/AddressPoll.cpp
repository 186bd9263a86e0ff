#include "rankplugin/AddressPoll.h"

#include "rankplugin/SiteAddress.h"

namespace rankvue {

PollDecision AddressPoll::Decide(std::string_view address) const {
    if (!IsWebAddress(address)) return {PollDecision::Kind::ShowNoRank, {}};
    if (address.empty() || address == lastAddress_) return {};
    return {PollDecision::Kind::Query, SiteRootOf(address)};
}

}  // namespace rankvue
