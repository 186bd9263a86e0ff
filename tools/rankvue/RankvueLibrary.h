#pragma once
// Rankvue.so as a host loads it: dlopen, the two entry points by name, and
// the band created through the class factory. The library is unloaded at
// the end only when it says it can be.
#include "rankplugin/RankvueExports.h"

#include <string>

namespace rankvue_tools {

class RankvueLibrary {
public:
    explicit RankvueLibrary(const std::string& path);
    ~RankvueLibrary();
    RankvueLibrary(const RankvueLibrary&) = delete;
    RankvueLibrary& operator=(const RankvueLibrary&) = delete;

    bool IsLoaded() const { return getClassObject_ && canUnloadNow_; }
    const std::string& Error() const { return error_; }

    HRESULT GetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) const;
    HRESULT CanUnloadNow() const;
    // A new band's IDeskBand (reference count 1), or null with the result in
    // *result when given.
    IDeskBand* CreateBand(HRESULT* result = nullptr) const;

private:
    void* handle_ = nullptr;
    DllGetClassObjectFunction getClassObject_ = nullptr;
    DllCanUnloadNowFunction canUnloadNow_ = nullptr;
    std::string error_;
};

}  // namespace rankvue_tools
