#pragma once
// The social records' callback types: Callback<> takes no argument,
// Callback<T> one. Error callbacks are Callback<std::string> and receive the
// network's error text.

#include <functional>

namespace Facebook {

template <class... Args>
using Callback = std::function<void(Args...)>;

}  // namespace Facebook
