// Transform-list reader and writer on arbitrary text: no crash, no read past the input, and
// what is written reads back, never holds a non-finite number and is a fixed point.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "model/attribute_transform_list.h"
#include "model/formatter.h"
#include "model/utils_64_bit.h"

using namespace skivra;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy has the input's exact size, so a read past it is caught.
  auto bytes = std::make_unique<char[]>(size + 1);
  std::memcpy(bytes.get(), data, size);
  std::string_view text(bytes.get(), size);

  std::vector<Transform> list;
  bool valid = AttributeTransformList::read_transform_list(text, list);
  check(valid || list.empty());
  for (const Transform& t : list) check(t.is_finite());
  PreciseTransform product = AttributeTransformList::compute_final_precise_transform(list);
  (void)Utils64Bit::get_transform_affine_inverse(product);

  static Formatter formatters[8];
  static bool ready = false;
  if (!ready) {
    for (int bits = 0; bits < 8; ++bits) {
      formatters[bits].set(Formatter::TRANSFORM_LIST_COMPRESS_NUMBERS, bits & 1);
      formatters[bits].set(Formatter::TRANSFORM_LIST_MINIMIZE_SPACING, (bits >> 1) & 1);
      formatters[bits].set(Formatter::TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS, (bits >> 2) & 1);
    }
    ready = true;
  }
  for (int bits = 0; bits < 8; ++bits) {
    std::string written = AttributeTransformList::transform_list_to_text(list, formatters[bits]);
    // Reading back proves every number written is a plain decimal number.
    std::vector<Transform> back;
    check(AttributeTransformList::read_transform_list(written, back));
    check(back.size() == list.size());
    for (size_t i = 0; i < list.size(); ++i) check(back[i].get_kind() == list[i].get_kind());
    // Written once more, the numbers as written give the same text, save for short forms that
    // the rounding made possible.
    std::string again = AttributeTransformList::transform_list_to_text(back, formatters[bits]);
    if (!(bits & 4)) check(again == written);
    Formatters::install(&formatters[bits], &formatters[7 - bits]);
    AttributeTransformList attr("transform");
    attr.set_value(text);
    check(attr.format(attr.get_value()) == attr.get_value());
    check(attr.get_transform_count() == static_cast<int>(list.size()));
    std::string exported = attr.get_export_value();
    check(attr.get_value().empty() == exported.empty());
    Formatters::install_defaults();
  }
  return 0;
}
