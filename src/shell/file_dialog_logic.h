#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// The rules of the built-in file dialog that need no widget: listing order, search, names.
class FileDialogLogic {
public:
  FileDialogLogic() = delete;

  struct Entry {
    std::string name;
    bool is_folder = false;
  };

  // Natural order ignoring case: runs of digits compare by value (file2 before file10).
  static bool natural_less(std::string_view a, std::string_view b);
  // The search's characters occur in the name in the same order, ignoring case.
  static bool matches_search(std::string_view name, std::string_view search);
  // Not empty, no blank at either end, none of : / \ ? * " | % < >.
  static bool is_valid_file_name(std::string_view name);
  // The extension after the last dot of a name ("" for none; a leading dot alone is no extension).
  static std::string extension_of(std::string_view name);

  // A folder's entries as listed: folders first, then files with one of the extensions (compared
  // exactly), each group in natural order; with a search text, only the names that match it.
  // Hidden entries (a leading dot) only when shown.
  static std::vector<Entry> list(std::vector<Entry> entries, const std::vector<std::string>& extensions,
                                 std::string_view search, bool show_hidden);
  // Every entry of a folder as the file system reports it; false when it cannot be opened.
  static bool read_folder(const std::string& folder, std::vector<Entry>& out);

  // The name the save field shows: the selected file's name, else the default, with the first
  // extension appended when the name has none of the extensions.
  static std::string save_field_text(const std::string& selected_file, const std::string& default_name,
                                     const std::vector<std::string>& extensions);
  // The final name saved, by the same rule as the field: the format's extension appended unless the
  // name already ends in one of the extensions.
  static std::string final_save_name(const std::string& name, const std::vector<std::string>& extensions);
  // A suggested name from outside (a tab's file, a palette title) without folders or "..".
  static std::string clean_suggested_name(std::string_view name);
  // The size of a thumbnail whose longer side is `longer` (at least one pixel a side).
  static std::pair<int, int> thumbnail_size(double width, double height, int longer);
};

}  // namespace skivra
