#pragma once

// Julian day number (the chronological day count of the Gregorian calendar,
// 1 January 2000 = 2451545; equal to QDate::toJulianDay) of a full year,
// month 1..12 and day of month. No range check: a month or day out of range
// runs on into the next month or year.
int JulianDayFromCalendar(int year, int month, int day);

// Julian day number for a two-digit year: 0..49 is 2000..2049, 50..99 is
// 1950..1999. Only good for dates up to 2049; use JulianDayFromCalendar
// when the year is known in full.
int JulianDayNumber(int yy, int mm, int dd);
