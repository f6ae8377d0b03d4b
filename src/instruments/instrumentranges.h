#pragma once

// What each instrument does with a value beyond its scale: it is held at the
// end of the scale, or wrapped where the scale goes round, so that no needle
// points through the face and no arithmetic on the value overflows. The
// stored values stay as they were set; only the drawing uses these.

// Airspeed needle, knots: held within 0..160, the ends of the white arc.
int AirspeedOnDial(int knots);

// Altimeter hands, feet: held within -2,000..99,999. The short hand makes
// one turn per 100,000 ft, so higher values would look like low ones; below
// -2,000 ft the hands would read as a high altitude.
int AltitudeOnDial(int feet);

// Vertical speed needle, feet per minute: held within -2,000..2,000 (the
// needle 144 degrees either side of level; beyond it would reach the other
// half of the dial).
int VerticalSpeedOnDial(int feetPerMinute);

// Turn indicator, course rate in degrees per second: held within -18..18,
// so the symbol (banked 5 degrees per degree per second) never turns past
// vertical.
int TurnRateOnDial(int degreesPerSecond);

// Headings, degrees: wrapped into 0..359 (-90 is 270, 725 is 5).
int WrapHeading(int degrees);

// Head-up display bank, degrees: wrapped into -180..179 (the picture is the
// same as for the unwrapped angle).
int WrapBank(int degrees);

// Head-up display pitch input: held within -40..40, where the last rung of
// the ladder (label 20) reaches the centre.
int PitchOnLadder(int pitch);

// Head-up display speed, knots: at least 0.
int SpeedOnDisplay(int knots);
