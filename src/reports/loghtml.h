#pragma once

#include <QString>

// Pieces shared by the two HTML logs.

// `text` made safe to place into HTML: &, <, > and " become entities, so a
// waypoint named "A&B <X>" shows as typed.
QString logHtmlText(const QString &text);

// "<html>\n", a head that declares the page Latin-1 (kLatin1CharsetMeta),
// "<body>\n" and the header block with the registration and date fields
// the pilot fills in by hand.
QString logHtmlOpening();
