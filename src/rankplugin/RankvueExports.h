#pragma once
// What a host needs to create the Rankvue band: its class identifier, its
// programmatic identifiers and the two entry points Rankvue.so exports
// (look them up with dlsym by these names).
#include "rankplugin/ComInterfaces.h"

inline constexpr CLSID CLSID_RankvueObj = {0xB55C7DD1, 0x22D0, 0x4B4A, {0x80, 0xCB, 0x06, 0x6D, 0xC4, 0x7A, 0x12, 0xF2}};
inline constexpr const char* kRankvueProgId = "Rankvue.RankvueObj.1";
inline constexpr const char* kRankvueVersionIndependentProgId = "Rankvue.RankvueObj";

inline constexpr const char* kDllGetClassObjectName = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNowName = "DllCanUnloadNow";

extern "C" {
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
using DllCanUnloadNowFunction = HRESULT (*)();
}
