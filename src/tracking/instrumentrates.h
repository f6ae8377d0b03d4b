#pragma once

#include "playbackpanel.h"

// Works out what the instruments show for one fix after another: the
// vertical speed from the change of height, the turn indicator's rate and
// the head-up display's bank from the change of course, its pitch from the
// vertical speed. Course and height keep separate previous values, as a fix
// without a course leaves the heading instruments where they were.
class InstrumentRates
{
public:
    // `extraSeconds` is added to every time difference: the playback reads
    // whole-second fixes and counts the second of the fix itself (1); a
    // live receiver gives exact times (0).
    explicit InstrumentRates(double extraSeconds) : m_extra(extraSeconds) {}

    // The readings for a fix at `seconds` (any epoch, the same for every
    // call), `heightFeet` and `course` (degrees true; `hasCourse` false when
    // the fix has none). The rates are truncated toward zero; no time
    // between two fixes (or a number that is not finite) gives rate 0.
    // Speed is left to the caller.
    InstrumentReadings next(double seconds, double heightFeet, bool hasCourse, double course);

private:
    double m_extra;
    double m_previousCourse = 0.0;
    double m_previousCourseTime = 0.0;
    double m_previousHeight = 0.0;
    double m_previousHeightTime = 0.0;
};
