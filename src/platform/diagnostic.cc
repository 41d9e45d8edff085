#include "platform/diagnostic.h"

#include <string.h>
#include <unistd.h>

#include <string>

#include "platform/write_all.h"

namespace tova {

void say_file_error(std::string_view path, std::string_view what, int error) {
  std::string line = "tova: ";
  line += path;
  line += ": ";
  line += what;
  if (error != 0) {
    line += ": ";
    line += strerror(error);
  }
  line += '\n';
  write_all(STDERR_FILENO, line);
}

}  // namespace tova
