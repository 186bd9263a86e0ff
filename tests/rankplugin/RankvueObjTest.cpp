// The band object on a host window: its interfaces and their answers, its
// site, the display window, polling the browser's address and the painted
// rank. Polls are driven by calling the timer's handler.
#include "BandPixels.h"
#include "HostBrowser.h"
#include "HostSite.h"
#include "RankServiceStandIn.h"
#include "rankplugin/RankDisplayWindow.h"
#include "rankplugin/RankPictures.h"
#include "rankplugin/RankvueObj.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace std::chrono_literals;
using rankvue::RankvueObj;
using rankvue_test::WaitUntil;
using rankvue_tools::HostBrowser;
using rankvue_tools::HostSite;

// Each test gets a fresh band, an unsited browser and a shown 100 × 25 host window.
class RankvueObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("RANKVUE_SERVICE", service.HostAndPort().c_str(), 1);
        host.resize(100, 25);  // room for the label and the rank cell side by side
        host.show();
        browser = HostBrowser::Create();
        band = RankvueObj::Create();
    }
    // A test that releases the band itself sets it to null so it is not released twice; the
    // browser is released last.
    void TearDown() override {
        if (band) band->Release();
        browser->Release();
        unsetenv("RANKVUE_SERVICE");
    }

    // Builds a site over the host, or the given window, offering what offers asks for, passes it
    // to SetSite, then drops the test's own reference so only what the band kept holds the site.
    HRESULT Site(RankvueObj* target, HostSite::Offers offers = {}, HWND window = nullptr) {
        HostSite* site = HostSite::Create(window ? window : &host, browser, offers);
        const HRESULT result = target->SetSite(static_cast<IOleWindow*>(site));
        site->Release();
        return result;
    }
    QWidget* Display(RankvueObj* target) {
        HWND window = nullptr;
        // GetWindow's result is ignored; a band with no window leaves the handle null.
        target->GetWindow(&window);
        return window;
    }
    // Shows the address and polls until the band has an answer for it.
    bool Browse(const std::string& address, const std::string& expectedText) {
        browser->SetLocation(address);
        // One direct poll stands in for the band's timer.
        band->PollBrowserAddress();
        return WaitUntil([&] { return band->DisplayedText() == expectedText; }, 10s);
    }

    rankvue_tools::RankServiceStandIn service;
    QWidget host;
    HostBrowser* browser = nullptr;
    RankvueObj* band = nullptr;
};

TEST(RankPictures, LabelAndStripHaveTheBandsSizes) {
    EXPECT_EQ(rankvue_test::LabelPicture().size(), QSize(60, 16));
    EXPECT_EQ(rankvue_test::StripPicture().size(), QSize(12 * 19, 16));
    rankvue::RankPictures pictures;
    pictures.Load();
    EXPECT_TRUE(pictures.HasLabel());
    EXPECT_EQ(pictures.CellWidth(), 19);
    // For a 100 × 25 window the rank cell sits at x = 100 - 2 - 19 = 79 and y = (25 - 16) / 2 = 4.
    EXPECT_EQ(pictures.RankCellRect(QRect(0, 0, 100, 25)), QRect(100 - 2 - 19, (25 - 16) / 2, 19, 16));
}

TEST_F(RankvueObjTest, QueryInterfaceAnswers) {
    void* deskBand = nullptr;
    ASSERT_EQ(band->QueryInterface(IID_IDeskBand, &deskBand), S_OK);
    struct Case {
        const IID* iid;
        HRESULT result;
        bool sameAsDeskBand;
    };
    // IUnknown, IOleWindow, IDockingWindow and IDeskBand come back as the same pointer,
    // IObjectWithSite as another, and unrelated interfaces are refused.
    const Case cases[] = {
        {&IID_IUnknown, S_OK, true},          {&IID_IOleWindow, S_OK, true},
        {&IID_IDockingWindow, S_OK, true},    {&IID_IDeskBand, S_OK, true},
        {&IID_IObjectWithSite, S_OK, false},  {&IID_IClassFactory, E_NOINTERFACE, false},
        {&IID_IServiceProvider, E_NOINTERFACE, false}, {&IID_IWebBrowser2, E_NOINTERFACE, false},
    };
    for (const Case& c : cases) {
        // Seeded with 1 so a refusal is seen to clear the out pointer.
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(band->QueryInterface(*c.iid, &answer), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(answer == deskBand, c.sameAsDeskBand);
            static_cast<IUnknown*>(answer)->Release();
        } else {
            EXPECT_EQ(answer, nullptr);
        }
    }
    // The second interface pointer belongs to the same object.
    IObjectWithSite* withSite = nullptr;
    ASSERT_EQ(band->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)), S_OK);
    void* identity = nullptr;
    ASSERT_EQ(withSite->QueryInterface(IID_IUnknown, &identity), S_OK);
    EXPECT_EQ(identity, deskBand);
    static_cast<IUnknown*>(identity)->Release();
    withSite->Release();
    static_cast<IUnknown*>(deskBand)->Release();
    EXPECT_EQ(band->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // After every pointer taken here is released, AddRef gives 2: only the reference from Create
    // remains.
    EXPECT_EQ(band->AddRef(), 2u);
    EXPECT_EQ(band->Release(), 1u);
}

TEST_F(RankvueObjTest, GetBandInfoFillsOnlyWhatTheMaskAsks) {
    const DWORD masks[] = {DBIM_MINSIZE, DBIM_MAXSIZE, DBIM_ACTUAL, DBIM_TITLE, DBIM_MODEFLAGS,
                           DBIM_INTEGRAL | DBIM_BKCOLOR, 0x7F};
    for (DWORD mask : masks) {
        DESKBANDINFO info;
        // The 0x55 pattern shows which fields were written: only those whose bit is in the mask
        // change.
        std::memset(&info, 0x55, sizeof info);
        DESKBANDINFO untouched = info;
        info.dwMask = untouched.dwMask = mask;
        ASSERT_EQ(band->GetBandInfo(7, 0, &info), S_OK);
        auto same = [](const POINTL& a, const POINTL& b) { return a.x == b.x && a.y == b.y; };
        auto expect = [&](DWORD bit, bool filled, bool untouchedField) {
            EXPECT_EQ(filled, (mask & bit) != 0) << "mask " << mask << " bit " << bit;
            if (!(mask & bit)) {
                EXPECT_TRUE(untouchedField) << "mask " << mask << " bit " << bit;
            }
        };
        // Minimum 64 × 25, maximum width 0 and height 25, actual 50 × 25, an empty title and
        // USECHEVRON mode.
        expect(DBIM_MINSIZE, info.ptMinSize.x == 64 && info.ptMinSize.y == 25, same(info.ptMinSize, untouched.ptMinSize));
        expect(DBIM_MAXSIZE, info.ptMaxSize.x == 0 && info.ptMaxSize.y == 25, same(info.ptMaxSize, untouched.ptMaxSize));
        expect(DBIM_ACTUAL, info.ptActual.x == 50 && info.ptActual.y == 25, same(info.ptActual, untouched.ptActual));
        expect(DBIM_TITLE, info.wszTitle[0] == 0, info.wszTitle[0] == untouched.wszTitle[0]);
        expect(DBIM_MODEFLAGS, info.dwModeFlags == DBIMF_USECHEVRON, info.dwModeFlags == untouched.dwModeFlags);
        // The integral and background colour are left untouched even when asked for.
        EXPECT_TRUE(same(info.ptIntegral, untouched.ptIntegral));
        EXPECT_EQ(info.crBkgnd, untouched.crBkgnd);
    }
    // The band id is recorded on every call, even when info is null.
    EXPECT_EQ(band->BandId(), 7u);
    EXPECT_EQ(band->GetBandInfo(9, 0, nullptr), S_OK);
    EXPECT_EQ(band->BandId(), 9u);
}

TEST_F(RankvueObjTest, WindowInterfaceAnswers) {
    // Before any site the band has no window, GetWindow with a null out pointer gives
    // E_INVALIDARG, and GetSite fails with its out pointer cleared.
    EXPECT_EQ(band->GetWindow(nullptr), E_INVALIDARG);
    EXPECT_EQ(Display(band), nullptr);
    EXPECT_EQ(band->ContextSensitiveHelp(1), S_OK);
    EXPECT_EQ(band->CloseDW(0), S_OK);
    EXPECT_EQ(band->ResizeBorderDW(nullptr, nullptr, 0), E_NOTIMPL);
    void* site = reinterpret_cast<void*>(1);
    EXPECT_EQ(band->GetSite(IID_IUnknown, &site), E_FAIL);
    EXPECT_EQ(site, nullptr);

    ASSERT_EQ(Site(band), S_OK);
    QWidget* display = Display(band);
    ASSERT_NE(display, nullptr);
    // ShowDW hides the display window for 0 and shows it for nonzero.
    EXPECT_EQ(band->ShowDW(0), S_OK);
    EXPECT_FALSE(display->isVisible());
    EXPECT_EQ(band->ShowDW(1), S_OK);
    EXPECT_TRUE(display->isVisible());
}

TEST_F(RankvueObjTest, SetSiteResults) {
    struct Case {
        const char* name;
        HostSite::Offers offers;
        HRESULT result;
        bool display;
    };
    // The offers are window, service provider and browser service in that order: no window fails
    // with no display, no service provider still succeeds, and no browser service fails yet keeps
    // the display it made.
    const Case cases[] = {
        {"no window", {false, true, true}, E_FAIL, false},
        {"no service provider", {true, false, false}, S_OK, true},
        {"no browser service", {true, true, false}, E_FAIL, true},
        {"full site", {true, true, true}, S_OK, true},
    };
    for (const Case& c : cases) {
        RankvueObj* fresh = RankvueObj::Create();
        EXPECT_EQ(Site(fresh, c.offers), c.result) << c.name;
        EXPECT_EQ(Display(fresh) != nullptr, c.display) << c.name;
        fresh->Release();
    }
    // Back at one reference, the browser shows that every band let go of it, including those whose
    // SetSite failed.
    EXPECT_EQ(browser->References(), 1u);  // every band let go of it

    // A site whose window is null gives the band nowhere to live.
    RankvueObj* fresh = RankvueObj::Create();
    HostSite* windowless = HostSite::Create(nullptr, browser);
    EXPECT_EQ(fresh->SetSite(static_cast<IOleWindow*>(windowless)), E_FAIL);
    windowless->Release();
    fresh->Release();
}

TEST_F(RankvueObjTest, SiteWithoutBrowserNeverPolls) {
    // The site offers a window but no service provider, so the band never reads the location and
    // its text stays empty.
    ASSERT_EQ(Site(band, {true, false, false}), S_OK);
    browser->SetLocation("http://alpha.example/");
    band->PollBrowserAddress();
    EXPECT_EQ(browser->LocationReads(), 0);
    EXPECT_EQ(band->DisplayedText(), "");
}

TEST_F(RankvueObjTest, DisplayWindowCoversTheHostsWindow) {
    ASSERT_EQ(Site(band), S_OK);
    QWidget* display = Display(band);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->parentWidget(), &host);
    EXPECT_EQ(display->objectName(), "Rankvue");
    // The display fills the host window and carries the WNDCLASS_PTR property while sited.
    EXPECT_EQ(display->geometry(), host.rect());
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(display->property("WNDCLASS_PTR").isValid());
    // A second site keeps the window and swaps the browser.
    ASSERT_EQ(Site(band), S_OK);
    EXPECT_EQ(Display(band), display);
    // Two references are the test's and the band's: the second site replaced the band's browser
    // reference rather than adding one.
    EXPECT_EQ(browser->References(), 2u);
}

TEST_F(RankvueObjTest, ClearingTheSiteDetachesTheBand) {
    ASSERT_EQ(Site(band), S_OK);
    EXPECT_EQ(browser->References(), 2u);
    // Clearing the site releases the browser and keeps the window but drops its WNDCLASS_PTR
    // property, and polls then read no address.
    EXPECT_EQ(band->SetSite(nullptr), S_OK);
    EXPECT_EQ(browser->References(), 1u);
    QWidget* display = Display(band);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->property("WNDCLASS_PTR").isValid());
    browser->SetLocation("http://alpha.example/");
    band->PollBrowserAddress();
    EXPECT_EQ(browser->LocationReads(), 0);
}

TEST_F(RankvueObjTest, ReleasingTheBandFreesItsBrowserAndWindow) {
    ASSERT_EQ(Site(band), S_OK);
    // Releasing the band deletes its display window from the host and releases the browser.
    band->Release();
    band = nullptr;
    EXPECT_EQ(browser->References(), 1u);
    EXPECT_EQ(host.findChild<QWidget*>("Rankvue"), nullptr);
}

TEST_F(RankvueObjTest, HostDestroyingTheWindowStopsTheBand) {
    auto* owner = new QWidget;
    owner->resize(80, 25);
    HostSite* site = HostSite::Create(owner, browser);
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site)), S_OK);
    site->Release();
    // Deleting the host deletes its child display, and the band learns of it: no window, no query,
    // the text still "...".
    delete owner;
    EXPECT_EQ(Display(band), nullptr);
    browser->SetLocation("http://alpha.example/page");
    band->PollBrowserAddress();  // the engine has stopped: no query
    EXPECT_EQ(band->DisplayedText(), "...");
    EXPECT_EQ(service.Requests().size(), 0u);
}

TEST_F(RankvueObjTest, HostDestroyingTheWindowAfterClearingTheSiteLeavesNoDanglingWindow) {
    auto* owner = new QWidget;
    owner->resize(80, 25);
    HostSite* site = HostSite::Create(owner, browser);
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site)), S_OK);
    site->Release();
    ASSERT_EQ(band->SetSite(nullptr), S_OK);
    delete owner;  // the detached window cannot tell the band
    // The band still knows its window is gone, and ShowDW with no window succeeds.
    EXPECT_EQ(Display(band), nullptr);
    EXPECT_EQ(band->ShowDW(1), S_OK);
    band->Release();  // must not delete the window a second time
    band = nullptr;
}

TEST_F(RankvueObjTest, PollingAsksOncePerNewPageForTheSiteRoot) {
    service.RateSite("http://alpha.example", 7);
    ASSERT_EQ(Site(band), S_OK);
    ASSERT_TRUE(Browse("http://alpha.example/one.html", "Rank_1:1:7\n"));
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].site, "http://alpha.example");

    // Same address as before, so the poll decides Nothing and sends no request.
    band->PollBrowserAddress();  // the same address: nothing
    EXPECT_EQ(band->DisplayedText(), "Rank_1:1:7\n");
    EXPECT_EQ(service.Requests().size(), 1u);

    // A new page of the same site is asked for again with the same root, and the text stays the
    // same answer.
    ASSERT_TRUE(Browse("http://alpha.example/two.html", "Rank_1:1:7\n"));
    ASSERT_TRUE(service.WaitForRequests(2, 10s));
    EXPECT_EQ(service.Requests()[1].site, "http://alpha.example");
}

TEST_F(RankvueObjTest, PaintsTheCellOfTheAnswer) {
    struct Case {
        const char* answer;
        int cell;
    };
    // Each case browses a new site so every poll queries; an answer with no colon gives cell 11.
    const Case cases[] = {{"Rank_1:1:7\n", 7}, {"no rank known\n", 11}, {"Rank_1:1:0\n", 0}, {"Rank_1:1:10\n", 10}};
    ASSERT_EQ(Site(band), S_OK);
    int page = 0;
    for (const Case& c : cases) {
        service.AnswerEverySite(c.answer);
        ASSERT_TRUE(Browse("http://site" + std::to_string(page++) + ".example/", c.answer)) << c.answer;
        QWidget* display = Display(band);
        EXPECT_TRUE(rankvue_test::SamePixels(rankvue_test::PaintedRankCell(display), rankvue_test::StripCell(c.cell)))
            << c.answer;
        // The label is painted unchanged beside every rank cell.
        EXPECT_TRUE(rankvue_test::SamePixels(rankvue_test::PaintedLabel(display), rankvue_test::LabelPicture()));
    }
}

TEST_F(RankvueObjTest, NonWebAddressShowsTheNoRankCellAtOnce) {
    service.RateSite("http://alpha.example", 7);
    ASSERT_EQ(Site(band), S_OK);
    ASSERT_TRUE(Browse("http://alpha.example/", "Rank_1:1:7\n"));
    // A file address resets the text to "..." and paints cell 11 at once, with no new request.
    browser->SetLocation("file:///home/user/page.html");
    band->PollBrowserAddress();
    EXPECT_EQ(band->DisplayedText(), "...");
    EXPECT_TRUE(rankvue_test::SamePixels(rankvue_test::PaintedRankCell(Display(band)), rankvue_test::StripCell(11)));
    EXPECT_EQ(service.Requests().size(), 1u);
}

TEST_F(RankvueObjTest, PageLeftDuringAQueryIsAskedForAtALaterPoll) {
    service.RateSite("http://alpha.example", 3);
    service.RateSite("http://beta.example", 9);
    service.SetStalled(true);
    ASSERT_EQ(Site(band), S_OK);
    browser->SetLocation("http://alpha.example/");
    band->PollBrowserAddress();
    ASSERT_TRUE(service.WaitForRequests(1, 10s));
    browser->SetLocation("http://beta.example/");
    // The refused address is not remembered, so a later poll asks for it again.
    band->PollBrowserAddress();  // refused: the worker is busy
    service.SetStalled(false);
    // Polls keep being driven until the engine, free again, accepts the beta site's request.
    ASSERT_TRUE(WaitUntil([&] {
        band->PollBrowserAddress();
        return service.Requests().size() == 2;
    }, 10s));
    EXPECT_EQ(service.Requests()[1].site, "http://beta.example");
    ASSERT_TRUE(WaitUntil([&] { return band->DisplayedText() == "Rank_1:1:9\n"; }, 10s));
    // Once the beta site was asked for, it is remembered and this poll sends nothing.
    band->PollBrowserAddress();
    EXPECT_EQ(service.Requests().size(), 2u);
}

}  // namespace
