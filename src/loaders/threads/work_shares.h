// Work made of independent items, shared out over the CPUs this process may run on.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The CPUs this process may run on (its affinity, which taskset and containers narrow, not
// the machine's count), at least 1 and at most most.
std::size_t usable_threads(std::size_t most);

// Runs work(begin, end) over [0, count) in equal shares of at least smallest_share items,
// one share a thread on up to usable_threads(most_threads) threads, the first on the caller;
// returns when all have run. Where a thread cannot be had its share runs on the caller.
void run_in_shares(std::size_t count, std::size_t smallest_share,
                   const std::function<void(std::size_t begin, std::size_t end)>& work,
                   std::size_t most_threads = 8);

// A text of whole lines cut at line feeds into parts of about equal size for run_in_shares,
// one a thread on up to usable_threads(most_threads), none smaller than smallest_part bytes
// but a text's only one; none for an empty text.
std::vector<std::string_view> line_shares(std::string_view text, std::size_t smallest_part,
                                          std::size_t most_threads);
