#pragma once

struct MapPaintContext;

// The latitude/longitude grid in gray: every 30 degrees, every 15 from
// magnification 4 on. Parallels from 90 N down to (not including) 90 S,
// meridians from 180 W eastward (not including 180 E). Refills the scratch
// buffer; decimation and globe clipping apply as to any vertex buffer.
void DrawGraticule(const MapPaintContext &ctx);
