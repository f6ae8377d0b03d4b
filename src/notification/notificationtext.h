#pragma once

#include "notificationform.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The texts printed on the notification form that are made from several
// fields, and the wrapping of the long ones onto the form's printed lines.

// The NAV/COM letters of `checked` (any order, other characters ignored)
// in the form's order N S D F G H I J L O R T U V W Z; each letter once.
QString navComLetters(const QString &checked);

// Item 15: the 17 route rows, each as "<ats> <point>/<speed><level> <rules> "
// with the empty parts left out; an empty row gives one blank.
QString routeText(const NotificationForm &form);

// Item 18: the "XXX/value " indicators that are filled in, in the form's
// order, with the SARTIME group after STS/.
QString otherInformationText(const NotificationForm &form);

// Search limits (character positions) of the printed lines.
const QVector<int> &routeLineLimits();              // 32, 81, 130, 179, 228
const QVector<int> &otherInformationLineLimits();   // 48, 97, 146, 195

// A text cut into printed lines.
struct WrappedText
{
    QStringList lines;   // one per limit; an empty line where no blank was found
    QString rest;        // what comes after the last line's break, without
                         // surrounding blanks: not printed (empty when all fit)
};

// Cuts `text` at blanks: for each limit in turn, the last blank at or
// before the limit and after the previous break ends the line (the line
// runs from the previous break up to that blank, without it); with no such
// blank the line is empty and the break stays. Text after the last break
// goes into `rest`.
WrappedText wrapText(const QString &text, const QVector<int> &limits);
