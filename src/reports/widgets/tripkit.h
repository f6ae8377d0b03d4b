#pragma once

#include "tripkitchoices.h"
#include "uitripkitdlg.h"

#include <QString>

// The trip kit dialog: its boxes start as [TripKit] of the settings file
// left them ("Current Window" clear), the five documents can be ticked
// only while "Trip Kit" is, and closing it by either button (or the
// window's close) writes the seven stored boxes back.
class TripKit : public uiTripKitDlg
{
    Q_OBJECT

public:
    // `settingsFile`: velm.ini in the program; a missing file leaves every
    // box clear.
    explicit TripKit(const QString &settingsFile, QWidget *parent = nullptr, const QString &name = QString(),
                     bool modal = true, Qt::WindowFlags flags = {});

    // The boxes as they stand.
    TripKitChoices choices() const;

    // Writes the stored boxes, then closes with `result`.
    void done(int result) override;
    // Why the last close could not write the boxes; empty when it could.
    QString saveError() const { return m_saveError; }

public slots:
    // Enables the five document boxes exactly when "Trip Kit" is ticked
    // ("Print background fill" stays enabled).
    void tripkit_toggle() override;

private:
    QString m_settingsFile;
    QString m_saveError;
};
