#pragma once

#include "gpxroute.h"

#include <QByteArray>
#include <QDateTime>

// Garmin flight plans (.fpl), namespace
// http://www8.garmin.com/xmlschemas/FlightPlan/v1: `flight-plan` holding
// `created`, a `waypoint-table` of `waypoint` elements (identifier, type,
// country-code, lat, lon, comment, elevation in metres where known) and
// one `route` (route-name, flight-plan-index, `route-point` elements of
// waypoint-identifier, waypoint-type, waypoint-country-code), each in the
// schema's element order.

// An identifier as the schema allows it: letters upper-cased and written
// without accents (a ligature or a letter with a stroke as its Latin
// letters), everything else but A-Z and 0-9 dropped, at most 12
// characters; empty when nothing is left.
QString fplIdentifier(const QString &text);
// A route name or comment as written: letters upper-cased and written
// without accents as fplIdentifier does, characters other than A-Z, 0-9
// and the space dropped, blanks collapsed, at most `length` characters.
QString fplText(const QString &text, int length);

// The document for `route`, UTF-8, created at `created` (UTC). Identifiers
// are made valid with fplIdentifier ("WPT<n>" when nothing is left); two
// different points whose identifier and type would coincide get a number
// appended (within 12 characters) so that the waypoint table's key
// (identifier, type, country code) stays unique, while the same waypoint
// met twice is listed once. The route name is fplText(name, 25), or the
// first and last identifiers when that is empty.
QByteArray writeFplRoute(const ExchangeRoute &route, const QDateTime &created);

// Reads a flight plan: its first `route`, each route point resolved through
// the waypoint table by identifier and type (country code ignored).
// Refused, with a reason: text that is not well-formed XML, a root other
// than `flight-plan`, no route or a route without points, a table waypoint
// without an identifier or a valid lat and lon, an elevation that is not a
// height in metres (-100 000 to 100 000), a route
// point that names no table waypoint. Elements are matched by their local
// names, so a file without the namespace is read too.
ExchangeReadResult readFplRoute(const QByteArray &bytes);
