/*
 * Implements the COM side of HostBrowser. It answers interface lookups, deletes itself when the
 * last reference is released, and returns the location through a getter that counts each read and
 * copies the UTF-8 address into a UTF-16 BSTR.
 */
#include "HostBrowser.h"

#include "rankplugin/ComStrings.h"

#include <QString>

namespace rankvue_tools {

HRESULT HostBrowser::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Only IUnknown and IWebBrowser2 are answered, and each returned pointer carries its own
    // reference.
    if (!(riid == IID_IUnknown || riid == IID_IWebBrowser2)) return E_NOINTERFACE;
    *ppv = static_cast<IWebBrowser2*>(this);
    AddRef();
    return S_OK;
}

// A COM object owns itself through its reference count.
ULONG HostBrowser::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT HostBrowser::get_LocationURL(BSTR* url) {
    if (!url) return E_POINTER;
    // The read is counted even when no location is set, so tests see every call.
    ++locationReads_;
    *url = nullptr;
    if (!hasLocation_) return E_FAIL;
    const std::u16string text = QString::fromUtf8(location_).toStdU16String();
    *url = SysAllocStringLen(text.data(), std::uint32_t(text.size()));
    return *url ? S_OK : E_OUTOFMEMORY;
}

}  // namespace rankvue_tools
