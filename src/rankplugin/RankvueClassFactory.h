#pragma once
// The class factory of the band object. It answers IUnknown and
// IClassFactory, refuses aggregation and does not support LockServer.
#include "rankplugin/ComInterfaces.h"

#include <atomic>

namespace rankvue {

class RankvueClassFactory final : public IClassFactory {
public:
    // A new factory with a reference count of 1; null when out of memory.
    static RankvueClassFactory* Create();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT LockServer(BOOL lock) override;

private:
    RankvueClassFactory();
    ~RankvueClassFactory();

    std::atomic<ULONG> references_{1};
};

}  // namespace rankvue
