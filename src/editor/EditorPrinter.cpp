/*
 * Prints the editor's text with Qt's printing classes and shows the page-setup and print dialogs.
 * Both dialogs use one printer that lives for the whole process. Margins are kept in twips. They
 * are converted to millimetres for the page-setup dialog and to device pixels for the print area.
 * Print sends a viewed file to FileViewPrinter. Otherwise it lays out a clone of the text document
 * at the size of the print area and paints it one page at a time. PrintWithDialog and PrintToPdf
 * both finish by calling Print.
 */
#include "editor/EditorPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

#include "editor/EditorSettings.h"
#include "editor/EditorView.h"
#include "editor/FileViewPrinter.h"
#include "editor/PageGeometry.h"

namespace quorvane {

QPrinter& EditorPrinter::ApplicationPrinter() {
    // This printer is built on the first call and kept for the rest of the run, so PageSetup and
    // PrintWithDialog see the paper and margins chosen in each other's dialogs.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool EditorPrinter::PageSetup(PageMargins& margins, QWidget* parent) {
    QPrinter& printer = ApplicationPrinter();
    // Each margin goes from twips to hundredths of a millimetre, and the division by 100.0 keeps
    // the fraction that the dialog shows.
    auto mm = [](int twips) { return TwipsToHundredthsMm(twips) / 100.0; };
    printer.setPageMargins(QMarginsF(mm(margins.left), mm(margins.top), mm(margins.right), mm(margins.bottom)),
                           QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    // On Cancel the caller's margins are left unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    // The dialog's millimetres are rounded to whole hundredths before they are converted back to
    // twips.
    auto twips = [](qreal millimetres) { return HundredthsMmToTwips(qRound(millimetres * 100.0)); };
    margins = PageMargins{twips(chosen.left()), twips(chosen.top()), twips(chosen.right()), twips(chosen.bottom())};
    return true;
}

bool EditorPrinter::PrintWithDialog(const QPlainTextEdit& text, const PageMargins& margins, QWidget* parent) {
    QPrinter& printer = ApplicationPrinter();
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The result is true only when the dialog was accepted and at least one page was printed. An
    // empty print area or a painter that fails to start gives false.
    return Print(text, margins, printer) > 0;
}

QRect EditorPrinter::PrintArea(const PageMargins& margins, QPrinter& printer) {
    // The whole physical page is the painter's space; the margins alone make the border.
    printer.setFullPage(true);
    QRect page = printer.paperRect(QPrinter::DevicePixel).toRect();
    // The page's width and height in device pixels go in with zero offsets. The result is the
    // target rectangle in twips, which is then scaled to pixels for each axis.
    TwipsRect target = PrintTargetTwips(page.width(), page.height(), 0, 0, printer.logicalDpiX(), printer.logicalDpiY(),
                                        margins);
    // Converts twips to device pixels using the logical dpi of the given axis.
    auto px = [](int twips, int dpi) { return MulDiv(twips, dpi, 1440); };
    // QRect's two-point constructor takes an inclusive bottom-right corner, so subtracting 1 makes
    // the width exactly px(right) minus px(left).
    QRect area(QPoint(px(target.left, printer.logicalDpiX()), px(target.top, printer.logicalDpiY())),
               QPoint(px(target.right, printer.logicalDpiX()) - 1, px(target.bottom, printer.logicalDpiY()) - 1));
    return area;
}

int EditorPrinter::Print(const QPlainTextEdit& text, const PageMargins& margins, QPrinter& printer) {
    // A viewer window prints the file it shows, streamed from the file.
    for (QObject* up = text.parent(); up; up = up->parent())
        if (auto* view = qobject_cast<EditorView*>(up); view && view->ShowsFileModel())
            return FileViewPrinter::Print(*view->Viewport(), margins, printer);
    const QRect area = PrintArea(margins, printer);
    if (area.width() <= 0 || area.height() <= 0) return 0;

    // Only the clone gets the printer as its paint device and the new page size, so the document
    // shown on screen keeps its own layout.
    std::unique_ptr<QTextDocument> document(text.document()->clone());
    document->setDocumentMargin(0);
    document->setDefaultFont(text.font());
    // Laying out against the printer measures the fonts at the printer's resolution, which keeps
    // the page breaks true to the printed output.
    document->documentLayout()->setPaintDevice(&printer);
    document->setPageSize(area.size());
    int pages = document->pageCount();

    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    for (int index = 0; index < pages; ++index) {
        // Each page after the first starts a new sheet. If the printer refuses, the loop stops and
        // the full page count is still returned.
        if (index > 0 && !printer.newPage()) break;
        painter.save();
        // With an area height of 1000 and an index of 2, the clip covers document y 2000 to 3000,
        // and the translation moves y 2000 to area.top().
        painter.translate(area.left(), area.top() - index * area.height());
        QRectF clip(0, index * area.height(), area.width(), area.height());
        document->drawContents(&painter, clip);
        painter.restore();
    }
    painter.end();
    return pages;
}

int EditorPrinter::PrintToPdf(const QPlainTextEdit& text, const PageMargins& margins, const QString& pdfPath) {
    // A local printer is used so that printing to PDF leaves the application printer's settings
    // unchanged.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return Print(text, margins, printer);
}

}  // namespace quorvane
