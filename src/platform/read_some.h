// Reading from a descriptor without minding signals: the reports, tables and
// code files that the tools read.  A read that a signal cuts short is made
// again, so that no caller sees EINTR.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>

namespace tova {

// One read of `fd` into `into`: the bytes read (fewer than asked for where
// that much has come), 0 at the end of the input, -1 with errno set when
// the descriptor fails.
ssize_t read_some(int fd, std::span<char> into);

// Reads `fd` from `offset` on, without moving its file position, until
// `into` is full or the file ends; the bytes read.  A failed read ends the
// reading as the end of the file does: the rest of `into` stays as it is.
size_t read_at(int fd, int64_t offset, std::span<uint8_t> into);

}  // namespace tova
