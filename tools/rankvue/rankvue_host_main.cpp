// rankvue-host: loads Rankvue.so like a browser would and shows its band.
//   rankvue-host [--library PATH] [--stand-in [--rate SITE=RANK]...]
//                [--address URL] [--grab FILE.png [--wait-ms N]]
// --stand-in starts a stand-in rank service on 127.0.0.1 for this run;
// --grab saves a picture of the band after the wait and quits.
#include "RankServiceStandIn.h"
#include "RankvueHostWindow.h"
#include "RankvueLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Splits at the last '=', so "a=b=3" rates "a=b" as 3; an entry without '=' or starting with it is
// skipped, and a rank that is not a number becomes 0.
void RateSites(rankvue_tools::RankServiceStandIn& service, const QStringList& ratings) {
    for (const QString& rating : ratings) {
        const qsizetype equals = rating.lastIndexOf('=');
        if (equals > 0) service.RateSite(rating.left(equals).toStdString(), rating.mid(equals + 1).toInt());
    }
}

void GrabLater(rankvue_tools::RankvueHostWindow& window, const QString& file, int waitMs) {
    // The timer is parented to the window, and capturing the window by reference holds because
    // main keeps it alive until exec returns.
    QTimer::singleShot(waitMs, &window, [&window, file] {
        const bool saved = window.BandWindow()->grab().save(file, "PNG");
        std::fprintf(stderr, saved ? "band saved to %s\n" : "cannot save %s\n", qPrintable(file));
        // The 0 or 1 given here becomes exec's result, which main returns.
        QApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"library", "Rankvue.so to load.", "path", RANKVUE_DEFAULT_LIBRARY},
                       {"stand-in", "Start a stand-in rank service on 127.0.0.1."},
                       {"rate", "Let the stand-in rate SITE (a site root) as RANK.", "SITE=RANK"},
                       {"address", "The address the browser shows at first.", "url"},
                       {"grab", "Save the band as a PNG picture and quit.", "file"},
                       {"wait-ms", "How long to wait before --grab.", "ms", "5000"}});
    parser.process(application);

    std::unique_ptr<rankvue_tools::RankServiceStandIn> service;
    if (parser.isSet("stand-in")) {
        service = std::make_unique<rankvue_tools::RankServiceStandIn>();
        RateSites(*service, parser.values("rate"));
        // Set before the library is loaded and the band created, replacing any value already in
        // the environment.
        setenv("RANKVUE_SERVICE", service->HostAndPort().c_str(), 1);
        std::fprintf(stderr, "stand-in rank service on %s\n", service->HostAndPort().c_str());
    }
    rankvue_tools::RankvueLibrary library(parser.value("library").toStdString());
    if (!library.IsLoaded()) {
        std::fprintf(stderr, "rankvue-host: %s\n", library.Error().c_str());
        return 1;
    }
    int result = 0;
    {
        rankvue_tools::RankvueHostWindow window(library);
        if (!window.HasBand()) {
            std::fprintf(stderr, "rankvue-host: %s\n", qPrintable(window.Problem()));
            return 1;
        }
        if (parser.isSet("address")) window.ShowAddress(parser.value("address"));
        // wait-ms defaults to 5000; a value that is not a number gives 0.
        if (parser.isSet("grab")) GrabLater(window, parser.value("grab"), parser.value("wait-ms").toInt());
        window.show();
        result = application.exec();
    }
    return result;
}
