// The file of standing inputs: the navigator's position, date, time base, height
// of eye, index correction, limiters and the opening-screen choice, kept from one
// run to the next. A 14-line code page 437 text, CR LF line ends, one item per
// comma, texts in double quotes.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>

#include "model/input_set.h"

namespace vormik {

inline constexpr const char* kSavedInputsFileName = "VORMIK22Q.DAT";

// Reading limits for a hand-edited file: bytes read from the file at most, and
// bytes kept of one item (the rest of a longer item is skipped).
inline constexpr std::size_t kMaxSavedFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxSavedItemBytes = 256;

// Writes up to `size` bytes to the open file `fd` as write(2) does: returns the
// count written, or -1 with errno set. The default is write(2) itself.
using FileWriter = std::function<long(int fd, const char* data, std::size_t size)>;

// Writes the file into `directory` (empty: the current directory). The old file
// is replaced only once the new one is complete on disk: the text goes to a
// temporary file beside it, which is flushed and then renamed over the old one,
// with the old file's mode and (where this process may set it) owner. When the
// file is a symbolic link, the file it names is replaced and the link stays.
// On any failure the old file stays whole, the temporary file is removed and a
// std::system_error (a std::runtime_error) is thrown; a later save may try again.
// One exception: when the directory refuses the temporary file or the rename by
// permission but the old file is writable, the old file is truncated and written
// in place (and flushed), and only a failure of that is thrown. The zone time is
// not saved.
void save_inputs(const InputSet& in, int opening_mode, const std::filesystem::path& directory);

// As above, with the writes going through `writer` (tests make it fail part-way).
void save_inputs(const InputSet& in, int opening_mode, const std::filesystem::path& directory,
                 const FileWriter& writer);

// Removes the temporary files that saves cut short (the program killed before
// its rename) left beside the saved-inputs file, or beside the file its link
// names: only regular files named as save_inputs names them, and only those
// older than a minute, so another run's save in progress is left alone. Never
// throws; what cannot be removed stays.
void remove_stale_temporaries(const std::filesystem::path& directory);

// Reads the file from `directory` into the entered fields of `in` and into
// `opening_mode`, each value replacing its field as soon as it is read. A missing
// or unreadable file, or one that ends early, stops the reading at the failing
// item: the fields read so far keep their new values, the others stay as they
// were, and the function returns normally; it never throws for the file's sake.
// Then every entered field holding a value its entry would refuse (out of range,
// NaN, infinite, an unknown letter or time base) gets its default instead. The file is outside input: only a regular file is read,
// and only its first kMaxSavedFileBytes; an item keeps kMaxSavedItemBytes at most;
// every number is converted with a guard (opening_mode rounded and clamped into
// 16 bits, NaN as 0; single-precision fields through to_single).
void load_inputs(InputSet& in, int& opening_mode, const std::filesystem::path& directory);

// As load_inputs, from the file `file` itself (any name, any directory).
void load_inputs_file(InputSet& in, int& opening_mode, const std::filesystem::path& file);

}  // namespace vormik
