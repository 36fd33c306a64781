#pragma once
#include <string>
#include <vector>

#include "gui/dialogs/dialog_panel.h"

class QLabel;

namespace skivra {

// Links to three donation platforms with a short comparison shown while one is hovered.
class DonateMenu : public DialogPanel {
public:
  enum class Link { NONE, GITHUB, KO_FI, PATREON };

  explicit DonateMenu(QWidget* parent = nullptr);

  void set_link(Link link);
  Link link() const { return _link; }
  QLabel* details() const { return _details; }
  QPushButton* platform_button(Link link) const;
  QWidget* button_area() const { return _area; }

  struct Platform {
    std::string title;
    std::vector<std::string> advantages;
    std::vector<std::string> drawbacks;
    std::string url;
  };
  static const Platform& platform(Link link);
  // A platform stays shown while the pointer is within its button grown by this on every side.
  static constexpr int HOVER_MARGIN = 13;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Link _link = Link::NONE;
  QWidget* _area = nullptr;
  QPushButton* _buttons[3] = {};
  QLabel* _details = nullptr;
};

}  // namespace skivra
