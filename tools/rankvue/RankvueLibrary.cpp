/*
 * Loads the shared library with dlopen and looks up its two COM entry points by name; it counts as
 * loaded only when both are found, otherwise error_ holds why. Calls through a missing entry point
 * answer E_FAIL or S_FALSE instead. CreateBand gets the class factory, asks it for an IDeskBand
 * and releases the factory either way.
 */
#include "RankvueLibrary.h"

#include <dlfcn.h>

namespace rankvue_tools {

RankvueLibrary::RankvueLibrary(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        // dlerror can return null, so a plain message is used then.
        error_ = reason ? reason : "cannot load " + path;
        return;
    }
    getClassObject_ = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle_, kDllGetClassObjectName));
    canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle_, kDllCanUnloadNowName));
    if (!IsLoaded()) error_ = path + " lacks the COM entry points";
}

RankvueLibrary::~RankvueLibrary() {
    // Without a CanUnloadNow entry the library is closed; with one, only an S_OK answer closes it,
    // otherwise it stays mapped.
    if (handle_ && (!canUnloadNow_ || canUnloadNow_() == S_OK)) dlclose(handle_);
}

HRESULT RankvueLibrary::GetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) const {
    return getClassObject_ ? getClassObject_(rclsid, riid, ppv) : E_FAIL;
}

HRESULT RankvueLibrary::CanUnloadNow() const { return canUnloadNow_ ? canUnloadNow_() : S_FALSE; }

IDeskBand* RankvueLibrary::CreateBand(HRESULT* result) const {
    IClassFactory* factory = nullptr;
    HRESULT answered = GetClassObject(CLSID_RankvueObj, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    IDeskBand* band = nullptr;
    if (SUCCEEDED(answered)) {
        answered = factory->CreateInstance(nullptr, IID_IDeskBand, reinterpret_cast<void**>(&band));
        factory->Release();
    }
    if (result) *result = answered;
    return SUCCEEDED(answered) ? band : nullptr;
}

}  // namespace rankvue_tools
