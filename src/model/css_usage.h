#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skivra {

// What the style sheets of a document may depend on, read coarsely and on the safe side: the
// element names its selectors name, whether some selector matches on something a change of
// attributes or of an element's name can affect in ways not tracked here, and the properties
// its rules set.
class CssUsage {
public:
  // Adds the rules of one style block's text.
  void add_style_sheet(std::string_view text);

  // Whether a selector names `tag` as an element name (anywhere, also inside :not() or after
  // a combinator).
  bool names_type(std::string_view tag) const;
  // Attribute selectors, *-of-type pseudo-classes, escapes or references: any change of
  // attributes or element names may change what matches.
  bool depends_on_anything() const { return _depends_on_anything; }
  // Whether some rule sets the property (names in lower case).
  bool sets_property(std::string_view name) const;

  // The declarations of a declaration block ("a: b; c: d"), names in lower case, values
  // trimmed, in order; entries without a colon are skipped.
  static std::vector<std::pair<std::string, std::string>> declarations(std::string_view block);
  // Whether a value is the keyword "none" (any case, blanks around it).
  static bool is_none(std::string_view value);

private:
  void _add_selector(std::string_view selector);

  std::set<std::string, std::less<>> _types;
  std::set<std::string, std::less<>> _properties;
  bool _depends_on_anything = false;
};

}  // namespace skivra
