#include "loaders/threads/work_shares.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

std::size_t usable_threads(std::size_t most) {
  cpu_set_t allowed;
  std::size_t cpus = 0;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cpus = static_cast<std::size_t>(CPU_COUNT(&allowed));
  } else {
    cpus = std::thread::hardware_concurrency();
  }
  return std::clamp<std::size_t>(cpus, 1, std::max<std::size_t>(most, 1));
}

void run_in_shares(std::size_t count, std::size_t smallest_share,
                   const std::function<void(std::size_t begin, std::size_t end)>& work,
                   std::size_t most_threads) {
  if (count == 0) return;
  const std::size_t by_size = count / std::max<std::size_t>(smallest_share, 1);
  const std::size_t threads = std::clamp<std::size_t>(by_size, 1, usable_threads(most_threads));
  const std::size_t share = (count + threads - 1) / threads;
  std::vector<std::thread> helpers;
  std::size_t ran_from = count;  // shares from here on could not get a thread
  for (std::size_t begin = share; begin < count; begin += share) {
    try {
      helpers.emplace_back(work, begin, std::min(count, begin + share));
    } catch (const std::system_error&) {
      ran_from = begin;
      break;
    }
  }
  work(0, std::min(count, share));
  for (std::size_t begin = ran_from; begin < count; begin += share)
    work(begin, std::min(count, begin + share));
  for (std::thread& helper : helpers) helper.join();
}

std::vector<std::string_view> line_shares(std::string_view text, std::size_t smallest_part,
                                          std::size_t most_threads) {
  const std::size_t count = std::clamp<std::size_t>(
      text.size() / std::max<std::size_t>(smallest_part, 1), 1, usable_threads(most_threads));
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t p = 0; p < count && start < text.size(); ++p) {
    // Each part ends at the first line feed from the end of its even share on.
    const std::size_t from = std::max(start, text.size() / count * (p + 1) - 1);
    const void* feed =
        p + 1 == count ? nullptr : std::memchr(text.data() + from, '\n', text.size() - from);
    const std::size_t end =
        feed == nullptr
            ? text.size()
            : static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
    parts.push_back(text.substr(start, end - start));
    start = end;
  }
  return parts;
}
