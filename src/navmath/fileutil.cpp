#include "fileutil.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kBlockSize = 1024;

bool CopyBlocks(std::FILE *in, std::FILE *out, char *buffer)
{
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, kBlockSize, in);
        if (got > 0 && std::fwrite(buffer, 1, got, out) != got)
            return false;
        if (got < kBlockSize)
            return !std::ferror(in);
    }
}

} // namespace

bool FileCopy(const std::string &dst, const std::string &src)
{
    FilePtr in(std::fopen(src.c_str(), "rb"));
    if (!in)
        return false;
    const std::string partial = dst + ".part";
    FilePtr out(std::fopen(partial.c_str(), "wb"));
    if (!out)
        return false;

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBlockSize]);
    if (!buffer) {
        out.reset();
        std::remove(partial.c_str());
        std::fputs("ufile (FileCopy) - Cannnot allocate memory\n", stdout);
        return false;
    }

    const bool copied = CopyBlocks(in.get(), out.get(), buffer.get());
    in.reset();
    const bool closed = std::fclose(out.release()) == 0;
    if (!copied || !closed || std::rename(partial.c_str(), dst.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool FileExists(const std::string &path)
{
    return FilePtr(std::fopen(path.c_str(), "rb")) != nullptr;
}
