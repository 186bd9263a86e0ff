#pragma once
// Printing and page setup of the editor: the application's one printer, the
// margins dialog in hundredths of millimetres, and the page loop that lays
// the text out into the page less the margins (a PDF file when no printer is
// chosen).
#include <QRect>
#include <QString>

class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace quorvane {

struct PageMargins;

class EditorPrinter {
public:
    static QPrinter& ApplicationPrinter();
    // The page-setup dialog over margins; true (margins changed) on OK.
    static bool PageSetup(PageMargins& margins, QWidget* parent);
    // The print dialog, then the pages. False when cancelled or nothing printed.
    static bool PrintWithDialog(const QPlainTextEdit& text, const PageMargins& margins, QWidget* parent);
    // Prints every page of text to printer; the number of pages printed.
    static int Print(const QPlainTextEdit& text, const PageMargins& margins, QPrinter& printer);
    static int PrintToPdf(const QPlainTextEdit& text, const PageMargins& margins, const QString& pdfPath);
    // The printable area of the printer's page less the margins, in device
    // pixels, with the whole physical page as the painter's space (empty when
    // the margins leave nothing).
    static QRect PrintArea(const PageMargins& margins, QPrinter& printer);
};

}  // namespace quorvane
