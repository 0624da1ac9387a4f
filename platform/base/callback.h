#pragma once
// Callbacks with bound arguments. Binding a scoped_refptr keeps its object
// alive until the callback is destroyed, which is how posted tasks hold what
// they use.

#include <functional>
#include <utility>

namespace base {

using Closure = std::function<void()>;

template <typename F, typename... Args>
Closure BindOnce(F&& f, Args&&... args) {
  return [f = std::forward<F>(f), ... bound = std::forward<Args>(args)]() mutable {
    std::invoke(f, bound...);
  };
}

}  // namespace base
