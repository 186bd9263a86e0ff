#pragma once
// The band object: a reference-counted COM object with two interface
// pointers, IDeskBand (with IDockingWindow, IOleWindow, IUnknown) and
// IObjectWithSite. Its first site with a window gets the display window,
// the pictures, the query engine and the poll timer; every 2000 ms it reads
// the browser's address and asks for the rank of a new site.
#include "rankplugin/AddressPoll.h"
#include "rankplugin/ComInterfaces.h"
#include "rankplugin/DisplayText.h"
#include "rankplugin/RankDisplayHandler.h"
#include "rankplugin/RankDisplaySink.h"
#include "rankplugin/RankDisplayWindow.h"
#include "rankplugin/RankPictures.h"
#include "rankplugin/RankQuery.h"

#include <QPointer>
#include <atomic>

namespace rankvue {

class RankvueObj final : public IDeskBand,
                         public IObjectWithSite,
                         public RankDisplayHandler,
                         private RankDisplaySink {
public:
    // A new band with a reference count of 1; null when out of memory.
    static RankvueObj* Create();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetWindow(HWND* phwnd) override;
    HRESULT ContextSensitiveHelp(BOOL enterMode) override;
    HRESULT ShowDW(BOOL show) override;
    HRESULT CloseDW(DWORD reserved) override;
    HRESULT ResizeBorderDW(const RECT* border, IUnknown* site, BOOL reserved) override;
    HRESULT GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* pdbi) override;

    HRESULT SetSite(IUnknown* site) override;
    HRESULT GetSite(REFIID riid, void** ppv) override;

    void PaintDisplay(QPainter& painter, const QRect& clientRect) override;
    void PollBrowserAddress() override;
    void DisplayDestroyed() override;

    std::string DisplayedText() const { return displayText_.Get(); }
    DWORD BandId() const { return bandId_; }

private:
    RankvueObj();
    ~RankvueObj();

    void InvalidateDisplay() override;
    HRESULT CreateDisplay(IUnknown* site);
    HRESULT TakeBrowserFrom(IUnknown* site);
    void ReleaseBrowser();
    void ShowNoRank();

    std::atomic<ULONG> references_{1};
    // The host may destroy the window after SetSite(null) has detached it,
    // when the window can no longer tell the band: the pointer follows it.
    QPointer<RankDisplayWindow> display_;
    IWebBrowser2* browser_ = nullptr;
    DWORD bandId_ = 0;
    DisplayText displayText_;
    AddressPoll poll_;
    RankPictures pictures_;
    RankQuery query_;
};

}  // namespace rankvue
