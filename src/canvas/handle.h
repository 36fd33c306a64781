#pragma once
#include <memory>
#include <string>

#include "base/connection_set.h"
#include "base/math_types.h"

namespace skivra {

class Element;

// A draggable point bound to one element. Positions are in element space: the element's own
// attribute coordinates, before its transform and those of its enclosing groups.
class Handle : public std::enable_shared_from_this<Handle> {
public:
  enum class Display { BIG, SMALL };
  enum class Kind { XY, DELTA, PATH, POLY };

  virtual ~Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  virtual Kind kind() const = 0;
  // Recomputes the position from the element, then the transforms and `pos`.
  virtual void sync();
  // Moves the handle to new_pos (element space) by writing the element's attributes.
  virtual void set_pos(DVec2 new_pos) {}
  // The command or point index the handle edits; -1 for handles of the whole element.
  virtual int inner_index() const { return -1; }

  Display display_mode = Display::BIG;
  std::shared_ptr<Element> element;
  Transform2D transform;
  PreciseTransform precise_transform = IDENTITY_PRECISE;
  Vec2 pos;
  DVec2 precise_pos;

protected:
  explicit Handle(std::shared_ptr<Element> element);
  // Subscribes to the element; `names` empty means every own attribute.
  void _subscribe(std::initializer_list<const char*> names);
  void _sync_transform();

  ConnectionSet _connections;
};

// A coordinate pair of two attributes (centre of a circle, corner of a rect, end of a line).
class XYHandle : public Handle {
public:
  static std::shared_ptr<XYHandle> create(std::shared_ptr<Element> element, std::string x_name, std::string y_name);
  Kind kind() const override { return Kind::XY; }
  void sync() override;
  void set_pos(DVec2 new_pos) override;

  std::string x_name, y_name;

private:
  using Handle::Handle;
};

// A length measured from an anchor pair along one axis (radius, width, height).
class DeltaHandle : public Handle {
public:
  static std::shared_ptr<DeltaHandle> create(std::shared_ptr<Element> element, std::string x_name,
                                             std::string y_name, std::string d_name, bool horizontal);
  Kind kind() const override { return Kind::DELTA; }
  void sync() override;
  void set_pos(DVec2 new_pos) override;

  std::string x_name, y_name, d_name;
  bool horizontal = true;

private:
  using Handle::Handle;
};

// An end or control point of one path command.
class PathHandle : public Handle {
public:
  static constexpr const char* pathdata_name = "d";
  static std::shared_ptr<PathHandle> create(std::shared_ptr<Element> element, int command_index,
                                            std::string x_param, std::string y_param);
  Kind kind() const override { return Kind::PATH; }
  void sync() override;
  void set_pos(DVec2 new_pos) override;
  int inner_index() const override { return command_index; }

  int command_index = 0;
  std::string x_param, y_param;

private:
  using Handle::Handle;
};

// One point of a polygon's or polyline's points.
class PolyHandle : public Handle {
public:
  static constexpr const char* points_name = "points";
  static std::shared_ptr<PolyHandle> create(std::shared_ptr<Element> element, int point_index);
  Kind kind() const override { return Kind::POLY; }
  void sync() override;
  void set_pos(DVec2 new_pos) override;
  int inner_index() const override { return point_index; }

  int point_index = 0;

private:
  using Handle::Handle;
};

}  // namespace skivra
