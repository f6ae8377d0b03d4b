#pragma once

// The whole navigation math library: include this or the single headers.
#include "coordformat.h"
#include "fileutil.h"
#include "fixderivatives.h"
#include "geodesy.h"
#include "julianday.h"
#include "magvar.h"
#include "navconstants.h"
#include "printformat.h"
#include "rounding.h"
#include "textutil.h"
#include "trigtables.h"
#include "windtriangle.h"
