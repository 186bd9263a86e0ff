#pragma once
// The host's browser as the band sees it: an IWebBrowser2 whose address is
// whatever the host last set. Reference counted like any COM object.
#include "rankplugin/ComInterfaces.h"

#include <string>

namespace rankvue_tools {

class HostBrowser final : public IWebBrowser2 {
public:
    static HostBrowser* Create() { return new HostBrowser(); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override;
    HRESULT get_LocationURL(BSTR* url) override;

    // UTF-8; an empty address answers as having none when asked to.
    void SetLocation(const std::string& address) { location_ = address; }
    void SetHasLocation(bool hasLocation) { hasLocation_ = hasLocation; }
    ULONG References() const { return references_; }
    int LocationReads() const { return locationReads_; }

private:
    HostBrowser() = default;
    ~HostBrowser() = default;

    ULONG references_ = 1;
    std::string location_;
    bool hasLocation_ = true;
    int locationReads_ = 0;
};

}  // namespace rankvue_tools
