/*
 * Implements HostSite, a COM site that holds the host window and a counted reference to a
 * HostBrowser. Offers controls which interfaces QueryInterface answers and whether QueryService
 * hands out the browser. Create returns the site with one reference. The destructor, reached only
 * when Release drops the count to zero, releases the browser.
 */
#include "HostSite.h"

#include "HostBrowser.h"

namespace rankvue_tools {

HostSite* HostSite::Create(HWND window, HostBrowser* browser, Offers offers) {
    return new HostSite(window, browser, offers);
}

HostSite::HostSite(HWND window, HostBrowser* browser, Offers offers)
    : window_(window), browser_(browser), offers_(offers) {
    if (browser_) browser_->AddRef();
}

HostSite::~HostSite() {
    if (browser_) browser_->Release();
}

HRESULT HostSite::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IUnknown resolves to the IOleWindow base even when window is off, so every IUnknown query
    // gets the same identity pointer.
    if (riid == IID_IUnknown || (riid == IID_IOleWindow && offers_.window))
        *ppv = static_cast<IOleWindow*>(this);
    else if (riid == IID_IServiceProvider && offers_.services)
        *ppv = static_cast<IServiceProvider*>(this);
    else
        return E_NOINTERFACE;
    // Each pointer handed out carries its own reference for the caller to release.
    AddRef();
    return S_OK;
}

// A COM object owns itself through its reference count.
ULONG HostSite::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT HostSite::GetWindow(HWND* phwnd) {
    if (!phwnd) return E_INVALIDARG;
    *phwnd = window_;
    return S_OK;
}

HRESULT HostSite::QueryService(REFGUID service, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The browser is handed out only for SID_SWebBrowserApp, with browserService on and a browser
    // present; the browser's own QueryInterface adds the reference.
    if (!(service == SID_SWebBrowserApp) || !offers_.browserService || !browser_) return E_NOINTERFACE;
    return browser_->QueryInterface(riid, ppv);
}

}  // namespace rankvue_tools
