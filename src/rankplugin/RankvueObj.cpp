/*
 * Implements the band object: its COM identity and reference count, the docking-window calls from
 * the host, and the site handshake that builds its display. The first SetSite with a windowed site
 * creates the display window, loads the pictures, starts the query engine and begins polling. Each
 * poll reads the browser's address and lets AddressPoll decide, which may hand a request to the
 * worker. The worker writes the answer into displayText_ and posts a repaint. SetSite(null),
 * DisplayDestroyed and the destructor all stop the engine.
 */
#include "rankplugin/RankvueObj.h"

#include "rankplugin/AnsiText.h"
#include "rankplugin/ComStrings.h"
#include "rankplugin/LiveObjects.h"
#include "rankplugin/RankCell.h"
#include "rankplugin/RankDisplayWindow.h"

#include <QApplication>
#include <QPainter>
#include <new>

namespace rankvue {
namespace {

constexpr LONG kBandHeight = 25;
constexpr const char* kPendingText = "...";

void FillBandInfo(DESKBANDINFO& info) {
    // Only the fields that the host named in dwMask are written, and each size uses the fixed
    // height of 25.
    if (info.dwMask & DBIM_MINSIZE) info.ptMinSize = {64, kBandHeight};
    if (info.dwMask & DBIM_MAXSIZE) info.ptMaxSize = {0, kBandHeight};
    if (info.dwMask & DBIM_ACTUAL) info.ptActual = {50, kBandHeight};
    if (info.dwMask & DBIM_TITLE) info.wszTitle[0] = 0;
    if (info.dwMask & DBIM_MODEFLAGS) info.dwModeFlags = DBIMF_USECHEVRON;
}

}  // namespace

RankvueObj* RankvueObj::Create() { return new (std::nothrow) RankvueObj(); }

RankvueObj::RankvueObj() { LiveObjects::BandCreated(); }

// The display window cannot work without its band, so it goes with it.
RankvueObj::~RankvueObj() {
    // The engine stops first so that the worker can no longer write into displayText_ or post to
    // the window while they are torn down.
    query_.Stop();
    ReleaseBrowser();
    if (display_) {
        // The window is detached before it is deleted, so its deletion does not report back to a
        // band that is being destroyed.
        display_->Detach();
        delete display_.data();
    }
    LiveObjects::BandDestroyed();
}

HRESULT RankvueObj::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IUnknown and the IDeskBand family all map to the IDeskBand base, so every IUnknown query
    // yields the same pointer.
    if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IDockingWindow || riid == IID_IDeskBand)
        *ppv = static_cast<IDeskBand*>(this);
    else if (riid == IID_IObjectWithSite)
        *ppv = static_cast<IObjectWithSite*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG RankvueObj::AddRef() { return ++references_; }

// A COM object owns itself through its reference count.
ULONG RankvueObj::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT RankvueObj::GetWindow(HWND* phwnd) {
    if (!phwnd) return E_INVALIDARG;
    *phwnd = display_;
    return S_OK;
}

HRESULT RankvueObj::ContextSensitiveHelp(BOOL) { return S_OK; }

HRESULT RankvueObj::ShowDW(BOOL show) {
    if (display_) display_->setVisible(show != 0);
    return S_OK;
}

HRESULT RankvueObj::CloseDW(DWORD) { return S_OK; }

HRESULT RankvueObj::ResizeBorderDW(const RECT*, IUnknown*, BOOL) { return E_NOTIMPL; }

HRESULT RankvueObj::GetBandInfo(DWORD bandId, DWORD, DESKBANDINFO* pdbi) {
    // The band id is stored on every call so that BandId can return it.
    bandId_ = bandId;
    if (pdbi) FillBandInfo(*pdbi);
    return S_OK;
}

HRESULT RankvueObj::SetSite(IUnknown* site) {
    // A null site releases the browser, stops the engine, empties the pictures and detaches the
    // window. The window is not deleted, and the host may still destroy it later.
    if (!site) {
        ReleaseBrowser();
        query_.Stop();
        pictures_.Release();
        if (display_) display_->Detach();
        return S_OK;
    }
    if (!display_) {
        const HRESULT created = CreateDisplay(site);
        if (FAILED(created)) return created;
    }
    // A new site replaces any browser taken from the previous one.
    ReleaseBrowser();
    return TakeBrowserFrom(site);
}

HRESULT RankvueObj::GetSite(REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return E_FAIL;
}

HRESULT RankvueObj::CreateDisplay(IUnknown* site) {
    IOleWindow* oleWindow = nullptr;
    if (FAILED(site->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&oleWindow))) || !oleWindow)
        return E_FAIL;
    HWND parent = nullptr;
    const HRESULT answered = oleWindow->GetWindow(&parent);
    oleWindow->Release();
    // The display is a Qt widget, so the host process must already run a QApplication. Without
    // one, or without a parent window, SetSite fails.
    if (FAILED(answered) || !parent || !qobject_cast<QApplication*>(QCoreApplication::instance())) return E_FAIL;
    // Attaching comes before the engine starts and polling begins, so the first poll finds the
    // pictures loaded and a running worker.
    display_ = new RankDisplayWindow(parent);
    display_->Attach(this);
    pictures_.Load();
    query_.Start();
    display_->StartPolling();
    return S_OK;
}

// A site without a service provider leaves the band without a browser; any
// other failure to answer is the site's error.
HRESULT RankvueObj::TakeBrowserFrom(IUnknown* site) {
    IServiceProvider* provider = nullptr;
    const HRESULT asked = site->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider));
    // A successful query that still returns a null pointer is treated like a missing interface.
    if (asked == E_NOINTERFACE || (SUCCEEDED(asked) && !provider)) return S_OK;
    if (FAILED(asked)) return asked;
    const HRESULT served =
        provider->QueryService(SID_SWebBrowserApp, IID_IWebBrowser2, reinterpret_cast<void**>(&browser_));
    provider->Release();
    if (SUCCEEDED(served) && browser_) return S_OK;
    // browser_ is reset so that a failed or null answer leaves the band with no browser.
    browser_ = nullptr;
    return E_FAIL;
}

void RankvueObj::ReleaseBrowser() {
    if (browser_) browser_->Release();
    browser_ = nullptr;
}

void RankvueObj::PollBrowserAddress() {
    if (!browser_) return;
    BSTR location = nullptr;
    if (FAILED(browser_->get_LocationURL(&location)) || !location) return;
    // The BSTR's length comes from SysStringLen rather than a terminator, and the text is
    // converted to UTF-8 before the poll decides.
    const std::string address = Utf16ToUtf8(std::u16string_view(location, SysStringLen(location)));
    SysFreeString(location);
    const PollDecision decision = poll_.Decide(address);
    if (decision.kind == PollDecision::Kind::ShowNoRank) {
        ShowNoRank();
    } else if (decision.kind == PollDecision::Kind::Query) {
        // The pending text is set even if the request below is refused. displayText_ is also the
        // object the worker later overwrites with the answer line.
        displayText_.Set(kPendingText);
        // A refused request (the worker is busy) is tried again at the next poll.
        if (query_.Request(&displayText_, decision.siteRoot, this)) poll_.RememberQueried(address);
    }
}

void RankvueObj::ShowNoRank() {
    displayText_.Set(kPendingText);
    if (display_) display_->update();
}

void RankvueObj::PaintDisplay(QPainter& painter, const QRect& clientRect) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(display_ ? display_->window()->font() : QApplication::font());
    // RankCellOf turns the current text, whether pending or an answer line, into the index of the
    // strip cell to draw.
    pictures_.Paint(painter, clientRect, RankCellOf(displayText_.Get()));
    painter.restore();
}

void RankvueObj::DisplayDestroyed() {
    query_.Stop();
    pictures_.Release();
    // The engine is stopped before the pointer is cleared, since the worker posts repaints through
    // display_.
    display_ = nullptr;
}

// On the worker thread, under the engine's lock: the display exists, since
// it stops the engine before it goes. Only a repaint is posted.
void RankvueObj::InvalidateDisplay() {
    RankDisplayWindow* window = display_.data();
    // The repaint is queued to the window's thread instead of being called here on the worker
    // thread. The lambda captures the raw pointer read once above.
    if (window) QMetaObject::invokeMethod(window, [window] { window->update(); }, Qt::QueuedConnection);
}

}  // namespace rankvue
