#pragma once

#include <QString>

// Renders the user guide, an HTML file, into a PDF file: A4 pages with the
// page number at the foot, laid out by QTextDocument (headings whose style
// says "page-break-before: always" start a new page). Images named by a
// relative path are looked for in `imageFolder`; a missing image leaves
// an empty space. The PDF is written whole or not at all. Needs a QGuiApplication.
// Returns false with the reason in `error` when the HTML cannot be read
// or the PDF cannot be written (an earlier PDF is then left as it was).
bool writeGuidePdf(const QString &htmlFile, const QString &imageFolder, const QString &pdfFile, QString *error);
