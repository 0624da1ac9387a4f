#include "duilib/tab_order.h"

#include <algorithm>
#include <numeric>

namespace DuiLib {

std::vector<std::size_t> ReadingOrder(const std::vector<RECT>& places) {
  std::vector<std::size_t> by_top(places.size());
  std::iota(by_top.begin(), by_top.end(), std::size_t{0});
  std::stable_sort(by_top.begin(), by_top.end(),
                   [&places](std::size_t a, std::size_t b) { return places[a].top < places[b].top; });
  std::vector<std::size_t> order;
  order.reserve(places.size());
  std::size_t line_start = 0;
  while (line_start < by_top.size()) {
    const RECT& first = places[by_top[line_start]];
    const long first_height = std::max(0L, static_cast<long>(first.bottom - first.top));
    std::size_t line_end = line_start + 1;
    for (; line_end < by_top.size(); ++line_end) {
      const RECT& next = places[by_top[line_end]];
      const long next_height = std::max(0L, static_cast<long>(next.bottom - next.top));
      // Starts within the upper half of the shorter of the two.
      if (next.top - first.top >= std::max(1L, std::min(first_height, next_height) / 2)) break;
    }
    std::stable_sort(by_top.begin() + static_cast<std::ptrdiff_t>(line_start),
                     by_top.begin() + static_cast<std::ptrdiff_t>(line_end),
                     [&places](std::size_t a, std::size_t b) {
                       if (places[a].left != places[b].left) return places[a].left < places[b].left;
                       return a < b;  // tree order for the same place
                     });
    order.insert(order.end(), by_top.begin() + static_cast<std::ptrdiff_t>(line_start),
                 by_top.begin() + static_cast<std::ptrdiff_t>(line_end));
    line_start = line_end;
  }
  return order;
}

}  // namespace DuiLib
