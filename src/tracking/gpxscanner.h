#pragma once

#include "recordedtrack.h"

#include <QByteArrayView>

#include <optional>

// Reads the tracks of a GPX file held in memory when it is plain: UTF-8
// (declared or not) in ASCII only, elements, attributes, text, comments
// and processing instructions, the five named entities only in text the
// tracks do not use, namespace prefixes declared before use. That is what
// receivers and most programs write, and it is read several times faster
// than through a general XML reader. Anything else (another encoding,
// a DOCTYPE, CDATA, character references, non-ASCII bytes, and every
// fault of well-formedness) gives no value: the caller then reads the
// file with a general XML reader, which reads it or says what is wrong.
// The tracks are the ones readGpxTracks gives.
std::optional<TrackFileContents> scanPlainGpx(QByteArrayView bytes);
