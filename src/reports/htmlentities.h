#pragma once

#include <QString>

// The character a named character reference of HTML 4 (or "apos") stands
// for: "eacute" gives U+00E9. Names are case-sensitive and given without
// "&" and ";". 0 for any other name.
char32_t htmlEntityCodePoint(const QString &name);
