#pragma once

#include "notificationform.h"

#include <QString>
#include <QStringList>

// The files of the filled-in form, all in the html folder (`htmlFolder`)
// next to the page that shows the picture.
QString blankFormPath(const QString &htmlFolder, bool antiAlias);   // 7233-4_1.png or 7233-4_0.png
QString filledFormPath(const QString &htmlFolder);                  // 7233-4_out.png
QString formPagePath(const QString &htmlFolder);                    // 7233-4.html

// What producing the picture came to.
struct FormPictureResult
{
    QString error;         // why no picture was saved (names the file); empty when saved
    QStringList lost;      // route or other-information text that was not printed
};

// Loads the blank form picture (anti-aliased or not, as the form says),
// draws the form onto it (drawNotificationForm) and saves it whole as the
// filled-in PNG, replacing the earlier one. A blank picture that cannot
// be read, or a picture that cannot be saved, leaves the earlier file as
// it was and is named in `error`.
FormPictureResult produceFormPicture(const QString &htmlFolder, const NotificationForm &form);
