#pragma once

#include <QString>

#include <array>

// One row of the route table of the flight notification (item 15).
struct NotificationRouteRow
{
    QString atsRoute;   // ATS route designator or "DCT"
    QString sigPoint;   // significant point
    QString newSpeed;   // new speed, e.g. "N0120"
    QString newFlLev;   // new level, e.g. "A065"
    QString newRules;   // new flight rules
};

// Everything the pilot entered on the flight notification form, as texts.
// A combo box contributes its current item's whole text ("V - VFR"); an
// input-masked field with no digit typed is empty. The form widget fills
// it; the picture, the details file and the texts below are made from it.
struct NotificationForm
{
    static constexpr int kRouteRows = 17;

    // General
    QString aircraftId;
    QString numberOfAircraft;
    QString flightRules;
    QString typeOfFlight;
    QString aircraftType;
    QString wakeTurbulenceCategory;
    QString navComChecked;   // letters of the checked NAV/COM boxes, any order
    QString ssrEquip;
    QString departure;
    QString etd;
    QString initCruiseSpeed;
    QString initCruiseLevel;
    QString destination;
    QString totalEet;
    QString alternate;

    // Route
    std::array<NotificationRouteRow, kRouteRows> route;

    // Other information (item 18)
    QString reg, dla, rmk, eet, dep, dest, nav, sts;
    QString dtg, toAtnsUnit, forNNNat, forNNNatMMMM;
    QString altn, opr, sel, dat, com, typ, ralt, code, rif;

    // Supplementary information (item 19)
    QString endurance;
    QString personsOnBoard;
    bool emerRadioUhf = false, emerRadioVhf = false, emerRadioElba = false;
    bool lifeJacketsLight = false, lifeJacketsFluore = false, lifeJacketsUhf = false, lifeJacketsVhf = false;
    QString dinghiesNumber, dinghiesCapacity, dinghiesCovered, dinghiesColor;
    QString aircraftColorAndMarkings;
    QString suppRemarks;
    QString contactPhoneNumber;
    QString pilotInCommand;

    // Whether the anti-aliased blank picture (and smoothed text) is used.
    bool antiAlias = true;
};
