#pragma once
#include <sigc++/connection.h>

#include <utility>
#include <vector>

namespace skivra {

// Holds connections to longer-lived objects' signals and cuts them when it dies.
class ConnectionSet {
public:
  ConnectionSet() = default;
  ConnectionSet(const ConnectionSet&) = delete;
  ConnectionSet& operator=(const ConnectionSet&) = delete;
  ~ConnectionSet() { disconnect_all(); }

  void add(sigc::connection c) { _connections.push_back(std::move(c)); }
  ConnectionSet& operator+=(sigc::connection c) {
    add(std::move(c));
    return *this;
  }
  void disconnect_all() {
    for (auto& c : _connections) c.disconnect();
    _connections.clear();
  }

private:
  std::vector<sigc::connection> _connections;
};

}  // namespace skivra
