/*
 * Shows three buttons that open donation pages and, below them, a comparison for the hovered one.
 * An event filter on the buttons and their area turns pointer events into set_link() calls, which
 * record the current link and rebuild the details text. The texts and addresses come from
 * platform(). Entering a button selects it; moving well away from it or leaving the area returns
 * to the hint.
 */
#include "menus/donate_menu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/system_opener.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

// Gives "#rrggbb" for use in the rich text; the alpha is dropped.
QString hex(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a).name(QColor::HexRgb); }

std::string escape(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

}  // namespace

// The entries are function statics, so the returned references stay valid after the call. NONE
// gets an entry with empty texts and lists.
const DonateMenu::Platform& DonateMenu::platform(Link link) {
  static const Platform github{"GitHub Sponsors",
                               {"Low extra fees", "Can donate an arbitrary amount", "Includes all perks"},
                               {},
                               "https://github.com/sponsors/tolvane"};
  static const Platform ko_fi{"Ko-Fi", {"Low extra fees", "Can donate an arbitrary amount"}, {"No perks"},
                              "https://ko-fi.com/tolvane"};
  static const Platform patreon{"Patreon", {"Includes all perks"}, {"Higher extra fees", "Can only donate fixed amounts"},
                                "https://www.patreon.com/tolvane"};
  static const Platform none{};
  switch (link) {
    case Link::GITHUB: return github;
    case Link::KO_FI: return ko_fi;
    case Link::PATREON: return patreon;
    case Link::NONE: break;
  }
  return none;
}

DonateMenu::DonateMenu(QWidget* parent) : DialogPanel(parent) {
  setObjectName("donate_menu");
  title_label()->setText(QString::fromStdString(skivra::tr("Links to donation platforms")));
  message_label()->hide();
  _area = new QWidget;
  // Without mouse tracking, move events would arrive only while a mouse button is held, and the
  // details could not follow a hovering pointer. The buttons need it as well, since they receive
  // the moves made over them.
  _area->setMouseTracking(true);
  _area->installEventFilter(this);
  auto* row = new QHBoxLayout(_area);
  // This order fixes the slots of _buttons; eventFilter() and platform_button() rely on the same
  // one.
  const Link links[3] = {Link::GITHUB, Link::KO_FI, Link::PATREON};
  for (int i = 0; i < 3; ++i) {
    const Link link = links[i];
    auto* button = new QPushButton(QString::fromStdString(platform(link).title));
    button->setCursor(Qt::PointingHandCursor);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    button->setMinimumHeight(ui_round(40));
    connect(button, &QPushButton::clicked, this, [link] { SystemOpener::open_url(platform(link).url); });
    row->addWidget(button);
    _buttons[i] = button;
  }
  parts()->addWidget(_area);
  _details = new QLabel;
  _details->setObjectName("donate_details");
  _details->setTextFormat(Qt::RichText);
  _details->setMinimumSize(ui_round(360), ui_round(90));
  _details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  parts()->addWidget(_details);
  QPushButton* cancel = add_button(skivra::tr("Cancel"));
  connect(cancel, &QPushButton::clicked, this, [this] { close_dialog(); });
  // Comes last because set_link() writes to _details, which must exist by then.
  set_link(Link::NONE);
}

QPushButton* DonateMenu::platform_button(Link link) const {
  switch (link) {
    case Link::GITHUB: return _buttons[0];
    case Link::KO_FI: return _buttons[1];
    case Link::PATREON: return _buttons[2];
    case Link::NONE: break;
  }
  return nullptr;
}

void DonateMenu::set_link(Link link) {
  _link = link;
  _details->clear();
  if (link == Link::NONE) {
    _details->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _details->setText("<br><span style=\"color:" + hex(ThemeUtils::common_subtle_text_color) + "\">" +
                      QString::fromStdString(escape(skivra::tr("Hover a platform for details."))) + "</span>");
    return;
  }
  // These two colours serve when there is no GUI handler or no save data to take the validity
  // colours from.
  Color valid = Color::from_rgba8(0x99, 0xff, 0x99), error = Color::from_rgba8(0xff, 0x99, 0x99);
  if (HandlerGUI* gui = HandlerGUI::get())
    if (SaveData* data = gui->configs().savedata()) {
      valid = data->get_validity_color(false);
      error = data->get_validity_color(true);
    }
  const Platform& p = platform(link);
  std::string html = "<b>" + escape(p.title) + ":</b>";
  for (const auto& a : p.advantages) html += "<br><span style=\"color:" + hex(valid).toStdString() + "\">+ " + escape(a) + "</span>";
  for (const auto& d : p.drawbacks)
    html += "<br><span style=\"color:" + hex(error).toStdString() + "\">\u2013 " + escape(d) + "</span>";
  _details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _details->setText(QString::fromStdString(html));
}

// Watches the buttons and their area, and passes each event on to the base class, so clicks and
// hover effects still work.
bool DonateMenu::eventFilter(QObject* watched, QEvent* event) {
  const Link links[3] = {Link::GITHUB, Link::KO_FI, Link::PATREON};
  for (int i = 0; i < 3; ++i)
    if (watched == _buttons[i] && event->type() == QEvent::Enter) set_link(links[i]);
  if (event->type() == QEvent::MouseMove && _link != Link::NONE) {
    const auto* move = static_cast<QMouseEvent*>(event);
    // The position is relative to the widget that got the event, a button or the area, while the
    // button's geometry is relative to the area. Mapping brings both into the same coordinates.
    const QPoint in_area = static_cast<QWidget*>(watched)->mapTo(_area, move->position().toPoint());
    // The margin keeps the details steady in the gaps between buttons: for a button covering x 100
    // to 199, they stay while x is from 87 to 212.
    const QRect grown = platform_button(_link)->geometry().adjusted(-HOVER_MARGIN, -HOVER_MARGIN, HOVER_MARGIN, HOVER_MARGIN);
    if (!grown.contains(in_area)) set_link(Link::NONE);
  }
  // A pointer that leaves the area quickly may have made its last move inside the grown rectangle,
  // so leaving clears the details too.
  if (watched == _area && event->type() == QEvent::Leave) set_link(Link::NONE);
  return DialogPanel::eventFilter(watched, event);
}

}  // namespace skivra
