#pragma once
// Which rows of a list are nearest the user's view, nearest first: the rows
// in view top to bottom, then the rows below and above them by turns.

#include <cstddef>
#include <vector>

// Row indices for a view of `count` rows from `first` in a list of `total`
// rows, at most `limit` of them. Empty when nothing is in view.
std::vector<std::size_t> RowIndicesNearView(std::size_t first, std::size_t count, std::size_t total,
                                            std::size_t limit);
