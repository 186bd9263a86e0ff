// The library's only two exports, with C linkage, for hosts that look them
// up with dlsym.
#include "rankplugin/LiveObjects.h"
#include "rankplugin/RankvueClassFactory.h"
#include "rankplugin/RankvueExports.h"

#define RANKVUE_EXPORT __attribute__((visibility("default")))

extern "C" RANKVUE_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(rclsid == CLSID_RankvueObj)) return CLASS_E_CLASSNOTAVAILABLE;
    rankvue::RankvueClassFactory* factory = rankvue::RankvueClassFactory::Create();
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT answered = factory->QueryInterface(riid, ppv);
    factory->Release();
    return answered;
}

extern "C" RANKVUE_EXPORT HRESULT DllCanUnloadNow() {
    return rankvue::LiveObjects::NoneLeft() ? S_OK : S_FALSE;
}
