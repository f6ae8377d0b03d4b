#pragma once

class QPrinter;
class QTextDocument;

// Prints `document` on `printer` in pages. The body of each page lies
// 2 cm (the printer's vertical resolution times 0.7874...) in from every
// edge of the paper, so the printer should cover the full page. The
// document is laid out at the body's width with the default font and blue
// links, and cut into pages of the body's height without splitting a line
// of text; below each body, right-aligned with its right edge, the page
// number. A document of exactly one body height takes one page; an empty
// one prints one blank numbered page. Returns the number of pages printed,
// 0 when the printer cannot be painted on. The document is not changed
// (a copy is laid out, whose resources come from `document`'s parent).
int printDocumentPages(const QTextDocument &document, QPrinter &printer);
