/*
 * Prints what a FileViewport shows, streaming its rows one at a time from FirstRow through NextRow
 * until IsLastRow, so memory stays small for any file size. Each row is laid out with the view's
 * font, mapped onto the printer device, and wrapped to the width of the print area. Its wrapped
 * lines are then drawn down the page, and a new page starts whenever the next line would not fit.
 * PrintToPdf sets up a high-resolution PDF printer and hands it to Print.
 */
#include "editor/FileViewPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <vector>

#include "editor/EditorPrinter.h"
#include "editor/FileViewport.h"

namespace quorvane {

int FileViewPrinter::Print(const FileViewport& view, const PageMargins& margins, QPrinter& printer) {
    const QRect area = EditorPrinter::PrintArea(margins, printer);
    // Margins that leave no printable area print nothing and report zero pages.
    if (area.width() <= 0 || area.height() <= 0) return 0;
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QFont font(view.ShownFont(), &printer);
    const qreal lineHeight = QFontMetricsF(font, &printer).lineSpacing();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The view's tab distance is scaled by the printer's horizontal dpi over 96.
    if (view.TabStop() > 0) option.setTabStopDistance(view.TabStop() * printer.logicalDpiX() / 96.0);
    int pages = 1;
    qreal y = 0;
    FileRow file;
    std::vector<std::uint32_t> units;
    for (std::uint64_t row = view.FirstRow();; row = view.NextRow(row)) {
        QTextLayout layout(view.ShownText(row, &file, &units), font, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, line.lineNumber() * lineHeight));
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            if (y + lineHeight > area.height()) {
                // A failed new page ends printing early and reports the pages started so far.
                if (!printer.newPage()) return pages;
                ++pages;
                y = 0;
            }
            const QTextLine line = layout.lineAt(i);
            // Subtracting line.y() cancels the line's position inside its layout, so every line
            // lands at the running y below the area's top edge.
            line.draw(&painter, QPointF(area.left(), area.top() + y - line.y()));
            y += lineHeight;
        }
        if (view.IsLastRow(row)) break;
    }
    painter.end();
    return pages;
}

int FileViewPrinter::PrintToPdf(const FileViewport& view, const PageMargins& margins, const QString& pdfPath) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return Print(view, margins, printer);
}

}  // namespace quorvane
