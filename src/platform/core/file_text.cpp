/*
 * Reads a whole file through POSIX calls, using the caller's string as the growing buffer and
 * trimming it to the bytes received on both exits that follow a successful open.
 */
#include "platform/core/file_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mg {

FileRead readFileText(const std::string& path, std::string& text, std::string& why) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return FileRead::NotOpened;
    }
    // One read for a regular file; a pipe's length is unknown, so it grows.
    struct stat st {};
    // The spare byte leaves room for the read that meets end of file: a 10-byte file gets an
    // 11-byte buffer, 10 bytes arrive, and the next read returns 0 without a resize.
    size_t chunk = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 0;
    if (chunk == 0) chunk = 65536;
    size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(used + chunk);
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            text.resize(used);
            return FileRead::Failed;
        }
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(used);
    return FileRead::Read;
}

} // namespace mg
