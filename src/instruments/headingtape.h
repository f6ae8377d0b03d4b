#pragma once

#include <QString>

// The heading tape across the top of the head-up display. Headings in
// degrees; any int is wrapped into 0..359 first.

// The ten headings H div 10 - 4 .. H div 10 + 5 in tens of degrees, wrapped
// into 0..35, each as "%02d0" followed by three spaces: for 5,
// "320   330   340   350   000   010   020   030   040   050   ".
QString HeadingTapeText(int heading);

// How far the tape is moved left, in design units: RoundHalfUp(2.4 H)
// mod 24 (one tape entry is 24 units, ten degrees).
int HeadingTapeOffset(int heading);

// The scale line under the tape: a space, then fifteen middle dots (Latin-1
// 0xB7) each followed by four spaces, the last by three.
QString HeadingScaleLine();
