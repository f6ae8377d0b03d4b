#pragma once

#include "notificationform.h"

#include <QStringList>

class QPainter;

// Draws the pilot's entries onto the picture of the blank form `painter`
// is open on (a 1240 x 1754 picture; see FormLayout): each text left-aligned
// and vertically centred in its box, clipped to it, in "Comic Sans MS" 25
// point (at 96 dots per inch), stretched to 125 %, fixed pitch; line breaks
// inside a field are drawn as blanks. The route and the other information
// are wrapped onto their printed lines (wrapText); a line wider than its
// box is condensed (down to half width) to fit. Survival equipment, PER,
// the contact telephone number and the anti-alias choice are not drawn.
// Dinghies are drawn only when their number is a whole number above 0.
//
// Returns a description of each part of the route or other information
// that was not printed: text after the last line, and the end of a line
// too wide for its box even when condensed. Empty when everything fit.
QStringList drawNotificationForm(QPainter &painter, const NotificationForm &form);
