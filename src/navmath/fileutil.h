#pragma once

#include <string>

// Paths are narrow file names as the operating system takes them, relative
// to the working directory unless absolute.

// Copies the file src to dst (destination first). The copy is written next
// to dst and renamed over it only when complete, so a failure leaves an
// existing dst as it was and a copy onto itself is harmless. Returns false
// when src cannot be read or dst cannot be written completely.
bool FileCopy(const std::string &dst, const std::string &src);

// True when path opens for reading.
bool FileExists(const std::string &path);
