// Many cells' values sorted side by side, a lane of cells at a time, through one sorting
// network: the same compares for every cell, done for the lanes at once in wide registers,
// where a sort cell by cell spends its time on branches it cannot foresee.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Cells sorted at once.
constexpr std::size_t sort_lanes = 8;
// The most values a cell may hold for the network.
constexpr std::size_t most_network_wires = 256;

// The compares of a network that sorts n (at most most_network_wires) values.
using sorting_network = std::vector<std::pair<std::uint16_t, std::uint16_t>>;
sorting_network network_for(std::size_t n);

// The used (at most sort_lanes) cells whose values lie at from[nth * width + lane], count[lane]
// of them with NaN among them: each cell's valid values sorted into out + lane * stride and
// their number into count[lane]. wires holds network_wires x sort_lanes floats, and the
// network sorts network_wires values (at least every count).
void sort_cells_in_lanes(const float* from, std::size_t width, std::size_t used,
                         const sorting_network& network, std::size_t network_wires,
                         std::uint32_t* count, float* wires, float* out, std::size_t stride);

// Whether this CPU has AVX2, for the sorts built again for its eight-float registers. Asked
// once, at the first call: not through an ifunc, whose resolver runs before any sanitizer's
// runtime is ready.
bool cpu_has_avx2();
