#pragma once
// Printing of a file shown by the viewer: its rows (text or dump) are read,
// laid out and printed one at a time, so a file of any size prints in little
// memory, with the font and tab stops of the view and the page margins.
#include <QString>

class QPrinter;

namespace quorvane {

class FileViewport;
struct PageMargins;

class FileViewPrinter {
public:
    // The number of pages printed.
    static int Print(const FileViewport& view, const PageMargins& margins, QPrinter& printer);
    static int PrintToPdf(const FileViewport& view, const PageMargins& margins, const QString& pdfPath);
};

}  // namespace quorvane
