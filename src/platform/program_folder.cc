/*
 * Reads the link /proc/self/exe and cuts the program's name off its path: "/opt/bin/tova" gives
 * "/opt/bin/".
 */
#include "platform/program_folder.h"

#include <limits.h>
#include <unistd.h>

namespace tova {

std::string running_program_folder() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string path(self, static_cast<size_t>(n));
  path.erase(path.rfind('/') + 1);
  return path;
}

}  // namespace tova
