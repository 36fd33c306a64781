#include "canvas/handle.h"

#include <algorithm>
#include <cmath>

#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"

namespace skivra {

namespace {
std::shared_ptr<AttributePathdata> pathdata_of(const Element& element) {
  return std::dynamic_pointer_cast<AttributePathdata>(element.find_attribute(PathHandle::pathdata_name));
}
std::shared_ptr<AttributeList> points_of(const Element& element) {
  return std::dynamic_pointer_cast<AttributeList>(element.find_attribute(PolyHandle::points_name));
}
bool finite(DVec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

Handle::Handle(std::shared_ptr<Element> e) : element(std::move(e)) {}

void Handle::sync() { _sync_transform(); }

void Handle::_sync_transform() {
  precise_transform = element->get_precise_transform();
  transform = Transform2D::from_precise(precise_transform);
  pos = {static_cast<float>(precise_pos.x), static_cast<float>(precise_pos.y)};
}

void Handle::_subscribe(std::initializer_list<const char*> names) {
  std::vector<std::string> watched(names.begin(), names.end());
  _connections += element->attribute_changed.connect([this, watched](const std::string& name) {
    if (!watched.empty() && std::find(watched.begin(), watched.end(), name) == watched.end()) return;
    sync();
  });
  _connections += element->ancestor_attribute_changed.connect([this](const std::string&) { sync(); });
}

// ---- XYHandle ------------------------------------------------------------------------------

std::shared_ptr<XYHandle> XYHandle::create(std::shared_ptr<Element> element, std::string x_name,
                                           std::string y_name) {
  std::shared_ptr<XYHandle> h(new XYHandle(std::move(element)));
  h->x_name = std::move(x_name);
  h->y_name = std::move(y_name);
  h->_subscribe({});
  h->sync();
  return h;
}

void XYHandle::sync() {
  precise_pos = {element->get_attribute_num(x_name), element->get_attribute_num(y_name)};
  _sync_transform();
}

void XYHandle::set_pos(DVec2 new_pos) {
  if (!finite(new_pos) || new_pos == precise_pos) return;
  auto keep = shared_from_this();
  element->set_attribute(x_name, new_pos.x);
  element->set_attribute(y_name, new_pos.y);
  sync();
}

// ---- DeltaHandle ---------------------------------------------------------------------------

std::shared_ptr<DeltaHandle> DeltaHandle::create(std::shared_ptr<Element> element, std::string x_name,
                                                 std::string y_name, std::string d_name, bool horizontal) {
  std::shared_ptr<DeltaHandle> h(new DeltaHandle(std::move(element)));
  h->display_mode = Display::SMALL;
  h->x_name = std::move(x_name);
  h->y_name = std::move(y_name);
  h->d_name = std::move(d_name);
  h->horizontal = horizontal;
  h->_subscribe({});
  h->sync();
  return h;
}

void DeltaHandle::sync() {
  const double x = element->get_attribute_num(x_name);
  const double y = element->get_attribute_num(y_name);
  const double d = element->get_attribute_num(d_name);
  precise_pos = horizontal ? DVec2{x + d, y} : DVec2{x, y + d};
  _sync_transform();
}

void DeltaHandle::set_pos(DVec2 new_pos) {
  const double x = element->get_attribute_num(x_name);
  const double y = element->get_attribute_num(y_name);
  if (horizontal)
    new_pos.y = y;
  else
    new_pos.x = x;
  if (!finite(new_pos) || new_pos == precise_pos) return;
  auto keep = shared_from_this();
  element->set_attribute(d_name, horizontal ? std::abs(new_pos.x - x) : std::abs(new_pos.y - y));
  sync();
}

// ---- PathHandle ----------------------------------------------------------------------------

std::shared_ptr<PathHandle> PathHandle::create(std::shared_ptr<Element> element, int command_index,
                                               std::string x_param, std::string y_param) {
  std::shared_ptr<PathHandle> h(new PathHandle(std::move(element)));
  h->command_index = command_index;
  h->x_param = std::move(x_param);
  h->y_param = std::move(y_param);
  h->_subscribe({pathdata_name, "transform"});
  h->sync();
  return h;
}

void PathHandle::sync() {
  auto data = pathdata_of(*element);
  if (!data || command_index < 0 || command_index >= data->get_command_count()) return;
  const PathCommand& c = data->get_command(command_index);
  const bool rel = c.is_relative();
  if (c.has_field(x_param))
    precise_pos.x = c.get_field(*PathCommand::field_from_name(x_param)) + (rel ? c.start_x : 0.0);
  else
    precise_pos.x = c.start_x;
  if (c.has_field(y_param))
    precise_pos.y = c.get_field(*PathCommand::field_from_name(y_param)) + (rel ? c.start_y : 0.0);
  else
    precise_pos.y = c.start_y;
  _sync_transform();
}

void PathHandle::set_pos(DVec2 new_pos) {
  if (!finite(new_pos) || new_pos == precise_pos) return;
  auto data = pathdata_of(*element);
  if (!data || command_index < 0 || command_index >= data->get_command_count()) return;
  auto keep = shared_from_this();
  const PathCommand c = data->get_command(command_index);
  if (c.is_relative()) new_pos = new_pos - c.get_start();
  if (c.has_field(x_param)) data->set_command_property(command_index, x_param, new_pos.x);
  // The first write rebuilt the commands; the index still names the same command.
  if (command_index < data->get_command_count() && data->get_command(command_index).has_field(y_param))
    data->set_command_property(command_index, y_param, new_pos.y);
  sync();
}

// ---- PolyHandle ----------------------------------------------------------------------------

std::shared_ptr<PolyHandle> PolyHandle::create(std::shared_ptr<Element> element, int point_index) {
  std::shared_ptr<PolyHandle> h(new PolyHandle(std::move(element)));
  h->point_index = point_index;
  h->_subscribe({points_name, "transform"});
  h->sync();
  return h;
}

void PolyHandle::sync() {
  auto points = points_of(*element);
  if (!points || point_index < 0 || static_cast<size_t>(point_index) >= points->get_list_size() / 2) return;
  const size_t i = static_cast<size_t>(point_index) * 2;
  precise_pos = {points->get_list_element(i), points->get_list_element(i + 1)};
  _sync_transform();
}

void PolyHandle::set_pos(DVec2 new_pos) {
  if (!finite(new_pos) || new_pos == precise_pos) return;
  auto points = points_of(*element);
  if (!points || point_index < 0 || static_cast<size_t>(point_index) >= points->get_list_size() / 2) return;
  auto keep = shared_from_this();
  const size_t i = static_cast<size_t>(point_index) * 2;
  points->set_list_element(i, new_pos.x);
  if (i + 1 < points->get_list_size()) points->set_list_element(i + 1, new_pos.y);
  sync();
}

}  // namespace skivra
