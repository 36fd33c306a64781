#pragma once
#include <QAbstractButton>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/panel_widget.h"

class QScrollArea;
class QVBoxLayout;

namespace skivra {

// The one popup-menu panel: a list of entries made by the factories below, optionally under a
// title strip, shown through the popup stack. Pressing an entry closes the popup at once and
// runs the entry's command at the end of the frame.
class ContextPopup : public PanelWidget {
public:
  using Command = std::function<void()>;

  explicit ContextPopup(QWidget* parent = nullptr);

  // Entries.
  static QAbstractButton* create_button(const std::string& text, Command press_callback, bool disabled = false,
                                        const QIcon& icon = {}, const std::string& dim_text = "");
  // Nothing (and a developer-log message) for an action the action map lacks.
  static QAbstractButton* create_shortcut_button(const std::string& action, bool disabled = false,
                                                 const std::string& custom_text = "",
                                                 const QIcon& custom_icon = {});
  static QAbstractButton* create_shortcut_button_without_icon(const std::string& action, bool disabled = false,
                                                              const std::string& custom_text = "");
  static QAbstractButton* create_checkbox(const std::string& text, Command toggle_action, bool start_pressed,
                                          const std::string& dim_text = "");
  static QAbstractButton* create_shortcut_checkbox(const std::string& action, bool start_pressed,
                                                   const std::string& custom_text = "");
  // An action entry (the action's description, its shortcut text and keys) that runs
  // `command` instead of injecting the action; an empty command injects it. Nothing for an
  // action the action map lacks.
  static QAbstractButton* create_action_entry(const std::string& action, Command command, bool disabled = false,
                                              const std::string& custom_text = "", const QIcon& icon = {});

  // Filling, once. Null entries are skipped.
  void setup(const std::vector<QAbstractButton*>& buttons, bool align_left = false, double min_width = -1.0,
             double max_height = -1.0, const std::vector<std::int32_t>& separator_indices = {});
  void setup_with_title(const std::vector<QAbstractButton*>& buttons, const std::string& top_title,
                        bool align_left = false, double min_width = -1.0, double max_height = -1.0,
                        const std::vector<std::int32_t>& separator_indices = {});

  QScrollArea* scroll_area() const { return _scroll; }
  const std::vector<QAbstractButton*>& entries() const { return _entries; }

  // The text of an entry made by the factories (the inner button's text for a wrapper).
  static QString entry_text(const QAbstractButton* entry);
  static QString entry_dim_text(const QAbstractButton* entry);

protected:
  bool event(QEvent* event) override;

private:
  bool _build_list();
  void _add_entries(const std::vector<QAbstractButton*>& buttons, bool align_left,
                    const std::vector<std::int32_t>& separator_indices);
  void _setup_button(QAbstractButton* button, bool align_left);
  void _apply_limits();

  QScrollArea* _scroll = nullptr;
  QVBoxLayout* _list = nullptr;
  std::vector<QAbstractButton*> _entries;
  double _min_width = -1.0;
  double _max_height = -1.0;
  bool _limits_pending = false;
};

}  // namespace skivra
