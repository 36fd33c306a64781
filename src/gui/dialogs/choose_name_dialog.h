#pragma once
#include <QString>

#include <functional>
#include <string>

#include "gui/dialogs/dialog_panel.h"
#include "model/color.h"

class QLabel;

namespace skivra {

class BetterLineEdit;

// The name entry: a title, a name field, a message line for the judgement of the name and
// "Cancel" and "Create". The name is the field's text without white space at either end; it
// is what gets judged and what the action receives.
class ChooseNameDialog : public DialogPanel {
public:
  using NameCommand = std::function<void(const std::string&)>;
  // Judges a name: the error or warning text, empty when there is none.
  using Judge = std::function<std::string(const std::string&)>;
  struct ValidityColors {
    Color error;
    Color warning;
  };

  explicit ChooseNameDialog(QWidget* parent = nullptr);

  void setup(const std::string& title, NameCommand action, Judge error_callable = {}, Judge warning_callable = {});
  // Judges the text again (also run on every edit).
  void adapt_to_text(const QString& text);
  // The name the field's text stands for.
  static std::string name_of(const QString& text);

  BetterLineEdit* name_edit() const { return _edit; }
  QLabel* message_line() const { return _line; }
  QPushButton* cancel_button() const { return _cancel; }
  QPushButton* action_button() const { return _action; }

  Judge error_callback;
  Judge warning_callback;

  // Where the error and warning colours come from (the settings' basic colours; src/app
  // points it at the settings record). Their defaults until then.
  static void set_validity_colors_source(std::function<ValidityColors()> source);
  static ValidityColors validity_colors();

  static constexpr double FIELD_MIN_WIDTH = 300.0;

private:
  BetterLineEdit* _edit = nullptr;
  QLabel* _line = nullptr;
  QPushButton* _cancel = nullptr;
  QPushButton* _action = nullptr;
  NameCommand _name_action;
};

}  // namespace skivra
