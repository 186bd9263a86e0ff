/*
 * Builds a Qt main window that plays a browser: an address field plus a fixed-size widget in the
 * tool bar that the band is given as its parent. The constructor makes the browser object first,
 * then CreateBand gets an IDeskBand from the library, sizes the widget to the band's minimum size,
 * hands the band a HostSite through IObjectWithSite and shows it. Any failure leaves band_ null
 * with a reason in problem_. ShowAddress passes typed text to the browser object, and the
 * destructor unsites and closes the band before releasing site and browser.
 */
#include "RankvueHostWindow.h"

#include "HostBrowser.h"
#include "HostSite.h"
#include "RankvueLibrary.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace rankvue_tools {

RankvueHostWindow::RankvueHostWindow(const RankvueLibrary& library) {
    setWindowTitle("Rankvue host");
    QToolBar* bar = addToolBar("Address");
    bar->setMovable(false);
    address_ = new QLineEdit(bar);
    address_->setPlaceholderText("Type an address and press Return");
    address_->setMinimumWidth(360);
    bar->addWidget(address_);
    bandParent_ = new QWidget(bar);
    bar->addWidget(bandParent_);
    setCentralWidget(new QLabel("The band at the right of the tool bar shows the rank of the site typed.", this));
    connect(address_, &QLineEdit::returnPressed, this, [this] { ShowAddress(address_->text()); });
    // Created before CreateBand because the HostSite made there is given this browser.
    browser_ = HostBrowser::Create();
    CreateBand(library);
}

RankvueHostWindow::~RankvueHostWindow() {
    if (band_) {
        IObjectWithSite* withSite = nullptr;
        if (SUCCEEDED(band_->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)))) {
            // Clearing the band's site comes before CloseDW and Release, while site_ is still
            // alive.
            withSite->SetSite(nullptr);
            withSite->Release();
        }
        band_->CloseDW(0);
        band_->Release();
    }
    if (site_) site_->Release();
    browser_->Release();
}

void RankvueHostWindow::CreateBand(const RankvueLibrary& library) {
    HRESULT result = S_OK;
    band_ = library.CreateBand(&result);
    if (!band_) {
        // The code is printed as eight zero-padded hex digits, so E_NOINTERFACE shows as 80004002.
        problem_ = QString("The band could not be created (0x%1).").arg(quint32(result), 8, 16, QChar('0'));
        return;
    }
    DESKBANDINFO info{};
    info.dwMask = DBIM_MINSIZE;
    // The result is ignored; info was zeroed, so a band that reports nothing gets a 0 by 0 parent.
    band_->GetBandInfo(0, 0, &info);
    bandParent_->setFixedSize(info.ptMinSize.x, info.ptMinSize.y);
    site_ = HostSite::Create(bandParent_, browser_);
    IObjectWithSite* withSite = nullptr;
    result = band_->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite));
    if (SUCCEEDED(result)) {
        result = withSite->SetSite(static_cast<IOleWindow*>(site_));
        withSite->Release();
    }
    // result holds whichever step failed last: QueryInterface or SetSite.
    if (FAILED(result)) {
        problem_ = QString("The band refused its site (0x%1).").arg(quint32(result), 8, 16, QChar('0'));
        // Nulling band_ makes HasBand false and keeps the destructor off it; site_ is still
        // released there.
        band_->Release();
        band_ = nullptr;
        return;
    }
    band_->ShowDW(1);
}

void RankvueHostWindow::ShowAddress(const QString& address) {
    address_->setText(address);
    browser_->SetLocation(address.toStdString());
}

}  // namespace rankvue_tools
