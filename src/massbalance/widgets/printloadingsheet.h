#pragma once

class MassBalanceGadget;
class QPainter;

// Prints a loading sheet onto the page `painter` is open on (a printer's,
// a PDF file's, an image's): the envelope of the sheet's panel (on a page
// wider than 500 units in the square of side w / 2 set in by w / 4 from
// the left and top edges), then, in "Courier" 9 points, the heading line
// for Units 0 ("ITEM", "ARM mm", "WEIGHT kg") or 1 ("ITEM", "ARM inches",
// "WEIGHT lbs") and one line per station with its name, arm and weight as
// the sheet shows them, at a quarter, a half and three quarters of the page
// width. A weight above its station's maximum is printed in red. Other
// units, or a sheet that has loaded no aircraft, print no heading line.
void printLoadingSheet(QPainter &painter, MassBalanceGadget &sheet);
