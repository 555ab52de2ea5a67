#pragma once
// A whole file in memory in a few large reads, for the parsers: a stream hands
// a JSON parser one character at a time, which is most of a start-up's parsing
// in the browser.
#include <string>

namespace mg {

enum class FileRead {
    Read,      // `text` holds the whole file
    NotOpened, // it is not there, or may not be opened
    Failed,    // opened, but a read failed (a folder, an I/O error)
};

// `why` says what failed, as strerror words it.
FileRead readFileText(const std::string& path, std::string& text, std::string& why);

} // namespace mg
