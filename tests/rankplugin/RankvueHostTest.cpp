// Rankvue.so as a host uses it: loaded with dlopen, entry points found by
// name, the band made by the class factory and shown on the host's window,
// with the rank painted from a stand-in service after the band's own poll.
#include "BandPixels.h"
#include "HostBrowser.h"
#include "HostSite.h"
#include "RankServiceStandIn.h"
#include "RankvueLibrary.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using rankvue_tools::RankvueLibrary;

// A class id the library does not serve.
constexpr CLSID kForeignClass = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

class RankvueHostTest : public ::testing::Test {
protected:
    // If dlopen failed, every test stops here with the library's error text.
    void SetUp() override { ASSERT_TRUE(library.IsLoaded()) << library.Error(); }

    // Gets the class factory through the exported GetClassObject; the caller owns the reference it
    // returns.
    IClassFactory* Factory() {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(library.GetClassObject(CLSID_RankvueObj, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        return factory;
    }

    RankvueLibrary library{RANKVUE_LIBRARY_PATH};
};

TEST_F(RankvueHostTest, ForeignClassIsNotAvailable) {
    // The out pointer starts as 1 so the test sees it cleared on failure; a null out pointer gives
    // E_POINTER, and asking the right class for a band interface gives E_NOINTERFACE.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library.GetClassObject(kForeignClass, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(library.GetClassObject(CLSID_RankvueObj, IID_IClassFactory, nullptr), E_POINTER);
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library.GetClassObject(CLSID_RankvueObj, IID_IDeskBand, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // None of these failed calls left a live object, so the library can still unload.
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(RankvueHostTest, CanUnloadOnlyWhenNoFactoryOrBandIsLeft) {
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
    IClassFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    // A live factory alone is enough to keep the library loaded.
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);

    IDeskBand* band = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDeskBand, reinterpret_cast<void**>(&band)), S_OK);
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);  // the band lives on
    EXPECT_EQ(band->Release(), 0u);
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(RankvueHostTest, ClassFactoryAnswers) {
    IClassFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    void* answer = reinterpret_cast<void*>(1);
    // QueryInterface for IUnknown returns the factory's own pointer with a new reference, released
    // just after.
    EXPECT_EQ(factory->QueryInterface(IID_IUnknown, &answer), S_OK);
    EXPECT_EQ(answer, factory);
    static_cast<IUnknown*>(answer)->Release();
    EXPECT_EQ(factory->QueryInterface(IID_IDeskBand, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(factory->LockServer(1), E_NOTIMPL);

    answer = reinterpret_cast<void*>(1);
    // Aggregation is refused, and the out pointer is cleared.
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, &answer), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(answer, nullptr);
    // A band that cannot give the interface asked for is not kept alive.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IServiceProvider, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    factory->Release();
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(RankvueHostTest, BandShowsTheRankOfTheBrowsedSite) {
    rankvue_tools::RankServiceStandIn service;
    service.RateSite("http://rated.example", 7);
    // The variable is set after the service starts so its port is known; the band reads it when it
    // queries.
    setenv("RANKVUE_SERVICE", service.HostAndPort().c_str(), 1);

    QWidget host;
    host.resize(64, 25);
    host.show();
    // The host browser reports the page address the band will poll on its own timer.
    auto* browser = rankvue_tools::HostBrowser::Create();
    browser->SetLocation("http://rated.example/some/page.html");
    auto* site = rankvue_tools::HostSite::Create(&host, browser);

    IDeskBand* band = library.CreateBand();
    ASSERT_NE(band, nullptr);
    IObjectWithSite* withSite = nullptr;
    ASSERT_EQ(band->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)), S_OK);
    ASSERT_EQ(withSite->SetSite(static_cast<IOleWindow*>(site)), S_OK);
    HWND display = nullptr;
    ASSERT_EQ(band->GetWindow(&display), S_OK);
    ASSERT_NE(display, nullptr);
    // The band's window handle is a QWidget here, parented to the host's window.
    EXPECT_EQ(display->parentWidget(), &host);

    auto showsCell = [&](int cell) {
        return rankvue_test::SamePixels(rankvue_test::PaintedRankCell(display), rankvue_test::StripCell(cell));
    };
    // No poll is driven by hand: the band's own timer must find the address, query and paint cell
    // 7 within 15 seconds.
    EXPECT_TRUE(rankvue_test::WaitUntil([&] { return showsCell(7); }, 15s));
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].site, "http://rated.example");

    browser->SetLocation("file:///home/user/page.html");
    // A file address shows cell 11 without any query.
    EXPECT_TRUE(rankvue_test::WaitUntil([&] { return showsCell(11); }, 15s));

    // Clearing the site and releasing every interface leaves the band at no references and the
    // library free to unload.
    EXPECT_EQ(withSite->SetSite(nullptr), S_OK);
    withSite->Release();
    EXPECT_EQ(band->Release(), 0u);
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
    site->Release();
    // The browser back at one reference shows the band let go of it.
    EXPECT_EQ(browser->References(), 1u);
    browser->Release();
    unsetenv("RANKVUE_SERVICE");
}

}  // namespace
