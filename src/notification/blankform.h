#pragma once

#include <QImage>
#include <QString>

class QPainter;

// The blank ICAO flight plan form the notification is drawn onto: the
// header, items 7 to 19 with their boxes and printed labels, and the
// filing blocks, laid out so that every box of FormLayout holds its text.
// Printed in dark blue on a pale ground; the boxes are white.

// Draws the whole form with `painter` onto a 1240 x 1754 device.
// `antiAlias`: smoothed lines and text, or hard pixels only.
void drawBlankForm(QPainter &painter, bool antiAlias);

// The form as a picture of FormLayout::kPictureSize at 96 dots per inch.
QImage blankFormImage(bool antiAlias);

// The page that shows the filled-in picture "7233-4_out.png" beside it,
// scaled to the window's width and printed on one A4 page.
QByteArray formPageHtml();

// Writes "7233-4_0.png" (plain), "7233-4_1.png" (anti-aliased) and
// "7233-4.html" into `htmlFolder`, creating it; each file whole or not at
// all. False with the reason in `error` when one could not be written.
bool writeBlankFormFiles(const QString &htmlFolder, QString *error);
