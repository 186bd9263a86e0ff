/*
 * Implements the COM class factory that creates band objects, and reports its own creation and
 * destruction to LiveObjects. Its reference count is atomic, and it deletes itself when the count
 * reaches zero.
 */
#include "rankplugin/RankvueClassFactory.h"

#include "rankplugin/LiveObjects.h"
#include "rankplugin/RankvueObj.h"

#include <new>

namespace rankvue {

RankvueClassFactory* RankvueClassFactory::Create() { return new (std::nothrow) RankvueClassFactory(); }

RankvueClassFactory::RankvueClassFactory() { LiveObjects::FactoryCreated(); }

RankvueClassFactory::~RankvueClassFactory() { LiveObjects::FactoryDestroyed(); }

HRESULT RankvueClassFactory::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Any interface other than IUnknown and IClassFactory is refused, leaving *ppv null.
    if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG RankvueClassFactory::AddRef() { return ++references_; }

// A COM object owns itself through its reference count.
ULONG RankvueClassFactory::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT RankvueClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    RankvueObj* band = RankvueObj::Create();
    if (!band) return E_OUTOFMEMORY;
    // The new band starts with one reference, and a successful query adds one for the caller. The
    // Release then drops the creation reference, so a failed query destroys the band.
    const HRESULT answered = band->QueryInterface(riid, ppv);
    band->Release();
    return answered;
}

HRESULT RankvueClassFactory::LockServer(BOOL) { return E_NOTIMPL; }

}  // namespace rankvue
