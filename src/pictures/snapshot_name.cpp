#include "pictures/snapshot_name.h"

#include <sys/stat.h>

#include <cstdio>

std::string next_snapshot_name(const std::string& program,
                               const std::function<bool(const std::string&)>& taken) {
  for (long number = 1;; ++number) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%04ld.png", number);
    std::string name = program + suffix;
    if (!taken(name)) return name;
  }
}

std::string next_free_snapshot_name(const std::string& program) {
  // Any entry counts as taken, a dangling link or a folder too: never overwrite.
  return next_snapshot_name(program, [](const std::string& name) {
    struct stat info;
    return lstat(name.c_str(), &info) == 0;
  });
}
