#pragma once
#include "model/element.h"

namespace skivra {

// An element of a tag the catalogue does not know; it keeps the tag it was read with.
class ElementUnrecognized : public Element {
public:
  explicit ElementUnrecognized(std::string tag) : _name(std::move(tag)) {}
  const std::string& name() const override { return _name; }

private:
  const std::string _name;
};

}  // namespace skivra
