#include "library/rows_near_view.h"

#include <algorithm>

std::vector<std::size_t> RowIndicesNearView(std::size_t first, std::size_t count, std::size_t total,
                                            std::size_t limit) {
  std::vector<std::size_t> rows;
  if (first >= total || count == 0 || limit == 0) return rows;
  const std::size_t end = std::min(total, first + std::min(count, total - first));
  rows.reserve(std::min(limit, total));
  for (std::size_t i = first; i < end && rows.size() < limit; ++i) rows.push_back(i);
  std::size_t below = end;   // next row under the view
  std::size_t above = first; // one past the next row over it
  while (rows.size() < limit && (below < total || above > 0)) {
    if (below < total) rows.push_back(below++);
    if (rows.size() < limit && above > 0) rows.push_back(--above);
  }
  return rows;
}
