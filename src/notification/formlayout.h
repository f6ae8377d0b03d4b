#pragma once

#include <QRect>
#include <QSize>

// Where the flight notification's texts go on the picture of the ICAO
// flight plan form (pixels of a 1240 x 1754 picture, A4 at 150 dots per
// inch). The blank form is drawn so that each of these lands in its box.
namespace FormLayout {

constexpr QSize kPictureSize{1240, 1754};

constexpr QRect kAircraftId{354, 384, 210, 30};
constexpr QRect kNumberOfAircraft{86, 387, 60, 30};
// Aircraft type and SSR equipment have boxes of their own on the row of
// the wake turbulence category, clear of the aircraft identification and
// of the type of flight.
constexpr QRect kAircraftType{294, 449, 120, 30};
constexpr QRect kFlightRules{766, 387, 30, 30};
constexpr QRect kNavCom{862, 387, 144, 30};
constexpr QRect kTypeOfFlight{1002, 387, 30, 30};
constexpr QRect kSsrEquip{1004, 449, 30, 30};
constexpr QRect kWakeTurbulence{644, 449, 30, 30};
constexpr QRect kDeparture{172, 506, 120, 30};
constexpr QRect kEtd{414, 506, 180, 30};
constexpr QRect kInitCruiseSpeed{85, 567, 150, 30};
constexpr QRect kInitCruiseLevel{264, 567, 150, 30};
constexpr QRect kRouteLines[] = {
    {440, 567, 736, 30}, {55, 598, 1120, 30}, {55, 628, 1120, 30}, {55, 659, 1120, 30}, {55, 689, 1120, 30}};
constexpr QRect kDestination{172, 782, 120, 30};
constexpr QRect kTotalEet{436, 782, 120, 30};
constexpr QRect kAlternate{680, 782, 120, 30};
constexpr QRect kOtherLines[] = {{85, 841, 1090, 30}, {55, 871, 1120, 30}, {55, 899, 1120, 30}, {55, 926, 1120, 30}};
constexpr QRect kEndurance{148, 1038, 120, 30};
constexpr QRect kPersonsOnBoard{412, 1043, 90, 30};
constexpr QRect kEmerRadioUhf{832, 1038, 30, 30};
constexpr QRect kEmerRadioVhf{920, 1038, 30, 30};
constexpr QRect kEmerRadioElba{1012, 1038, 30, 30};
constexpr QRect kJacketsCarried{648, 1128, 30, 30};
constexpr QRect kJacketsLight{742, 1128, 30, 30};
constexpr QRect kJacketsFluore{832, 1128, 30, 30};
constexpr QRect kJacketsUhf{922, 1128, 30, 30};
constexpr QRect kJacketsVhf{1008, 1128, 30, 30};
constexpr QRect kDinghies{90, 1215, 30, 30};
constexpr QRect kDinghiesNumber{148, 1216, 60, 30};
constexpr QRect kDinghiesCapacity{238, 1216, 90, 30};
constexpr QRect kDinghiesCovered{354, 1216, 90, 30};
constexpr QRect kDinghiesColor{413, 1218, 274, 30};
constexpr QRect kColorAndMarkings{147, 1273, 1030, 30};
constexpr QRect kRemarks{147, 1333, 913, 30};
constexpr QRect kPilotInCommand{147, 1392, 531, 30};

} // namespace FormLayout
