#include "loaders/realization_stats.h"

#include <cmath>
#include <limits>

void cell_statistics::finish(std::vector<float>* mean, std::vector<float>* deviation) const {
  const std::size_t cells = count_.size();
  mean->assign(cells, std::numeric_limits<float>::quiet_NaN());
  deviation->assign(cells, std::numeric_limits<float>::quiet_NaN());
  for (std::size_t cell = 0; cell < cells; ++cell) {
    if (count_[cell] == 0) continue;
    (*mean)[cell] = static_cast<float>(mean_[cell]);
    (*deviation)[cell] = static_cast<float>(std::sqrt(m2_[cell] / count_[cell]));
  }
}
