#pragma once
// Whole reads and writes on a file descriptor: the kernel may move fewer bytes than asked,
// or be interrupted by a signal; these go on until all of it is done or a real error stops
// them.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace eng {

bool WriteAll(int fd, const void* data, size_t n);
bool ReadAll(int fd, void* data, size_t n);
/// From offset `at`, leaving the file position alone.
bool ReadAllAt(int fd, void* data, size_t n, off_t at);

/// Makes a fresh temporary file beside `target`, for writing it by atomic replace: named
/// `target.PID.tmp` (or `target.PID-N.tmp` when that is taken), created exclusively and never
/// through a link, so that nothing planted at the name is ever written through and no other
/// copy of the game writes the same file. Returns the descriptor (write only) and its name in
/// `tmp`, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& tmp, unsigned mode = 0644);

/// Removes from `dir` the temporary files (as CreateTemporary names them, and starting with
/// `namePrefix`) that copies of the game which have ended left behind, killed while writing;
/// those of running copies stay. Returns how many went.
int RemoveStaleTemporaries(const std::string& dir, const std::string& namePrefix = "");

}  // namespace eng
