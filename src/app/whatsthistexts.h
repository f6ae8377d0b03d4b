#pragma once

// What's-this help of the file and user toolbars, numbered as the buttons.
namespace WhatsThis {

inline const char kOpen[] =
    "<img source=\"fileopen\"> Click this button to open a <em>new file</em>. <br><br>You can also "
    "select the <b>Open command</b> from the File menu.";
inline const char kSave[] =
    "Click this button to save the file you are editing.  You will be prompted for a file name.\n\n"
    "You can also select the Save command from the File menu.\n\n"
    "Note that implementing this function is left as an exercise for the reader.";
inline const char kPrint[] =
    "Click this button to print the file you are editing.\n\n"
    "You can also select the Print command from the File menu.";
inline const char kZoom[] =
    "Click this button to toggle between zoom and pan mode.\n\n"
    "Left mouse button drag to zoom in and right mouse button to zoom out.";
inline const char kRoute[] =
    "Click this button to activate routing mode.\n\n"
    "Left mouse button click to add the highligted waypoint and right mouse button click to query "
    "the waypoint.";
inline const char kGlobe[] =
    "Click this button to toggle between globe and and flat view mode.\n\n"
    "Note :\n  All routes are depiced as great circles";
inline const char kShade[] =
    "Click this button to enable shaded relief display.\n\n"
    "Note :\n  Relief is only avaliable in flat view mode.";
inline const char kAirport[] = "Click this button to enable airports.\n\nNote :\n  none.";
inline const char kNavAids[] =
    "Click this button to enable navigation aids.\n\n"
    "Note :\n  At this time only NDB's and VOR's are displayed.";
inline const char kAirspace[] =
    "Click this button to display airspace.\n\nNote :\n  At this time only class C displayed.";
inline const char kGpsTrack[] =
    "Click this button to display GPS tracks that were\ndownloaded from a GPS unit.\n\n"
    "Note :\n  For Garmin and compatible series GPS receivers.";
inline const char kLiveGps[] =
    "Click this button to show the aircraft live from a GPS receiver\nthrough gpsd, and record the flight as a trip.\n\n"
    "Note :\n  gpsd's host and port are LiveHost and LivePort\n  in the [GPS] section of velm.ini.";
inline const char kTree[] =
    "This is the <b>Waypoint Database</b> and <b>Garmin GPS Download</b> tree lists";

} // namespace WhatsThis
