#pragma once
// The site a host gives the band: IOleWindow with the host's window for the
// band, and IServiceProvider handing out the browser as SID_SWebBrowserApp.
// Each part can be left out, as some hosts do.
#include "rankplugin/ComInterfaces.h"

namespace rankvue_tools {

class HostBrowser;

class HostSite final : public IOleWindow, public IServiceProvider {
public:
    struct Offers {
        bool window = true;            // answers IOleWindow
        bool services = true;          // answers IServiceProvider
        bool browserService = true;    // QueryService finds the browser
    };

    // The site holds a reference to the browser (may be null).
    static HostSite* Create(HWND window, HostBrowser* browser, Offers offers);
    static HostSite* Create(HWND window, HostBrowser* browser) { return Create(window, browser, Offers{}); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override;
    HRESULT GetWindow(HWND* phwnd) override;
    HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
    HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override;

    ULONG References() const { return references_; }

private:
    HostSite(HWND window, HostBrowser* browser, Offers offers);
    ~HostSite();

    ULONG references_ = 1;
    HWND window_;
    HostBrowser* browser_;
    Offers offers_;
};

}  // namespace rankvue_tools
