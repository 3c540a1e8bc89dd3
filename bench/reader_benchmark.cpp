// Throughput of the GSLIB reader on a 1000 x 1000 grid of four properties (about 40 MB),
// beside a plain std::istream reading of the same file, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "istream_gslib_reader.h"
#include "loaders/gslib_reader.h"

namespace {

std::string grid_path;
std::size_t grid_bytes = 0;

// A grid with six significant digits per value, as geostatistical tools print them.
void write_grid(const std::string& path, int u, int v) {
  std::ofstream out(path);
  out << u << ' ' << v << "\n4\nPorosity\nPermeability\nSaturation\nUncertainty\n";
  std::mt19937 random(42);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  char record[96];
  for (long cell = 0; cell < static_cast<long>(u) * v; ++cell) {
    std::snprintf(record, sizeof record, "%.6f %.6f %.6f %.6f\n", unit(random), unit(random),
                  unit(random), unit(random));
    out << record;
  }
}

void our_reader(benchmark::State& state) {
  const read_limits limits{16384};
  for (auto _ : state) {
    gslib_read read = read_gslib_file(grid_path.c_str(), limits);
    benchmark::DoNotOptimize(read.image.texels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grid_bytes));
}

void istream_reader(benchmark::State& state) {
  for (auto _ : state) {
    istream_gslib_grid grid = read_gslib_with_istreams(grid_path);
    benchmark::DoNotOptimize(grid.texels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * grid_bytes));
}

BENCHMARK(our_reader)->Unit(benchmark::kMillisecond);
BENCHMARK(istream_reader)->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's bytes per second for the ratio.
class throughput_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) bytes_per_second[run.benchmark_name()] = rate->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> bytes_per_second;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char path[] = "/tmp/murk_reader_benchmark_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 1;
  close(fd);
  grid_path = path;
  write_grid(grid_path, 1000, 1000);
  std::ifstream sized(grid_path, std::ios::binary | std::ios::ate);
  grid_bytes = static_cast<std::size_t>(sized.tellg());

  // Both readers must agree before their speeds mean anything.
  const gslib_read ours = read_gslib_file(grid_path.c_str(), read_limits{16384});
  if (!ours.ok || ours.image.texels != read_gslib_with_istreams(grid_path).texels) {
    std::fprintf(stderr, "reader_benchmark: the two readers disagree on %s\n", path);
    std::remove(path);
    return 1;
  }

  throughput_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(path);

  const double fast = reporter.bytes_per_second["our_reader"];
  const double slow = reporter.bytes_per_second["istream_reader"];
  if (fast > 0 && slow > 0) {
    std::printf("GSLIB reader on %.1f MB: %.0f MB/s, istream reader %.0f MB/s, ratio %.1fx\n",
                grid_bytes / 1e6, fast / 1e6, slow / 1e6, fast / slow);
  }
  return 0;
}
