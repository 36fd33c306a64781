#pragma once
#include <memory>

namespace skivra {

// Lets work queued for later tell whether its object still exists: queue a copy of watch()
// and test expired() before touching the object.
class LifeToken {
public:
  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  std::weak_ptr<const void> watch() const { return _alive; }

private:
  std::shared_ptr<const void> _alive = std::make_shared<char>(0);
};

}  // namespace skivra
