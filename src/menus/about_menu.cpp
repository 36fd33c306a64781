/*
 * Shows the version above a tab bar and a stack of four scrolling pages that share their indices.
 * A click on a tab and a call of select_tab both end in _fill, which empties the chosen page and
 * builds it anew from AboutCredits. The other pages keep what they had. On the third-party page
 * the filter must run before the licence column, which shows only ids that were gathered by then.
 */
#include "gui/widgets/qt_text.h"
#include "menus/about_menu.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "base/translator.h"
#include "editor/translation_utils.h"
#include "gui/frame/project_info.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/asset_paths.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/panel_grid.h"
#include "menus/about_credits.h"

namespace skivra {

namespace {


// Plain text keeps characters such as < in names and licences from being read as markup. The label
// has no parent until a layout places it in a widget.
QLabel* plain(const std::string& text, bool centred = false) {
  auto* label = new QLabel(to_qstring(text));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  if (centred) label->setAlignment(Qt::AlignHCenter);
  return label;
}

QLabel* heading(const std::string& text) {
  QLabel* label = plain(text, true);
  label->setFont(ThemeUtils::font(ThemeFont::BOLD, 14));
  return label;
}

PanelGrid* grid(const std::vector<std::string>& items, int columns, bool dim_last) {
  auto* g = new PanelGrid;
  g->set_columns(columns);
  g->set_items(items);
  g->set_dim_last_item(dim_last);
  return g;
}

void clear(QLayout* layout) {
  // takeAt hands the item over, so it must be deleted here. A nested layout is its own item: it is
  // emptied first and then deleted by the same line, while a spacer has neither widget nor layout
  // and is simply deleted.
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deferred, so a widget stays a child of the page until the event loop runs again.
    if (QWidget* w = item->widget()) w->deleteLater();
    if (QLayout* inner = item->layout()) clear(inner);
    delete item;
  }
}

std::string read_asset(const std::string& relative) {
  QFile file(to_qstring((AssetPaths::assets_dir() / relative).string()));
  // A file that cannot be opened gives an empty text, so its licence title stands above an empty
  // label.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void add_tier(QVBoxLayout* layout, const std::string& title, const AboutCredits::Tier& tier, bool hide_when_empty,
              const char* name) {
  auto* section = new QWidget;
  section->setObjectName(name);
  auto* inner = new QVBoxLayout(section);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(heading(title));
  // Dims on the same condition under which items() appends the anonymous line; otherwise a real
  // name would be dimmed.
  inner->addWidget(grid(tier.items(), 3, tier.anonymous != 0));
  // A hidden section is still built and can be found by its object name.
  section->setVisible(!(hide_when_empty && tier.empty()));
  layout->addWidget(section);
}

}  // namespace

AboutMenu::AboutMenu(QWidget* parent) : DialogPanel(parent) {
  setObjectName("about_menu");
  title_label()->hide();
  message_label()->hide();
  _version = plain("Skivra v" + std::string(ProjectInfo::VERSION), true);
  _version->setFont(ThemeUtils::font(ThemeFont::BOLD, 16));
  parts()->addWidget(_version);
  _tabs = new QTabBar;
  // The titles must follow the order of Tab, since the tab's index is used as the page's index.
  for (const char* title : {"Authors", "Donors", "License", "Third-party licenses"}) _tabs->addTab(to_qstring(skivra::tr(title)));
  _pages = new QStackedWidget;
  for (int i = 0; i < 4; ++i) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The layout installs itself on content. It has to be there before setWidget, and _fill relies
    // on it.
    new QVBoxLayout(content);
    scroll->setWidget(content);
    _pages->addWidget(scroll);
  }
  parts()->addWidget(_tabs);
  parts()->addWidget(_pages, 1);
  setMinimumSize(ui_round(640), ui_round(420));
  QPushButton* close = add_button(skivra::tr("Close"));
  connect(close, &QPushButton::clicked, this, [this] { close_dialog(); });
  // Connected only now because adding the first tab already announces a change, at a time when
  // _pages does not exist. That is why the first page is filled by hand below.
  connect(_tabs, &QTabBar::currentChanged, this, [this](int index) { select_tab(index); });
  _fill(AUTHORS);
}

QWidget* AboutMenu::page(int tab) const {
  // Null for an index without a page, as the cast passes null through.
  auto* scroll = qobject_cast<QScrollArea*>(_pages->widget(tab));
  return scroll ? scroll->widget() : nullptr;
}

void AboutMenu::select_tab(int tab) {
  if (_tabs->currentIndex() != tab) {
    // Returning afterwards avoids a second fill. An index without a tab changes nothing and fills
    // nothing, while selecting the current tab again refills it.
    _tabs->setCurrentIndex(tab);  // announces and comes back here
    return;
  }
  _fill(tab);
}

// Each selection fills the tab again from scratch.
void AboutMenu::_fill(int tab) {
  _pages->setCurrentIndex(tab);
  // Needs a valid tab, as the page is used without a null check.
  auto* layout = static_cast<QVBoxLayout*>(page(tab)->layout());
  clear(layout);
  switch (tab) {
    case AUTHORS: _fill_authors(layout); break;
    case DONORS: _fill_donors(layout); break;
    case LICENSE: _fill_license(layout); break;
    default: _fill_third_party(layout); break;
  }
  // Keeps the content at the top. It is removed by the next clear, so stretches do not pile up.
  layout->addStretch(1);
}

void AboutMenu::_fill_authors(QVBoxLayout* layout) {
  const auto& credits = AboutCredits::credits();
  layout->addWidget(plain(skivra::tr("Project Founder and Manager") + ": " + credits.founder));
  layout->addWidget(heading(skivra::tr("Developers")));
  layout->addWidget(grid(credits.authors, 3, false));
  layout->addWidget(heading(skivra::tr("Translators")));
  auto* translators = new QWidget;
  translators->setObjectName("about_translators");
  auto* list = new QVBoxLayout(translators);
  list->setContentsMargins(0, 0, 0, 0);
  // The two callbacks keep the splitting of names independent of the translator; the languages
  // follow the order of the loaded locales.
  const auto languages = AboutCredits::translators(
      Translator::get_loaded_locales(),
      [](const std::string& locale) { return Translator::get_message(locale, "translation-credits"); },
      [](const std::string& locale) { return TranslationUtils::get_locale_display(locale); });
  for (const auto& [language, names] : languages) {
    list->addWidget(plain(" " + language));
    list->addWidget(grid(names, 1, false));
  }
  layout->addWidget(translators);
}

void AboutMenu::_fill_donors(QVBoxLayout* layout) {
  const auto& c = AboutCredits::credits();
  // Current tiers vanish when empty; the past tiers below pass false and keep their heading.
  add_tier(layout, skivra::tr("Donors"), c.donors, true, "donors");
  add_tier(layout, skivra::tr("Golden donors"), c.golden_donors, true, "golden_donors");
  add_tier(layout, skivra::tr("Diamond donors"), c.diamond_donors, true, "diamond_donors");
  add_tier(layout, skivra::tr("Past donors"), c.past_donors, false, "past_donors");
  add_tier(layout, skivra::tr("Past golden donors"), c.past_golden_donors, false, "past_golden_donors");
  add_tier(layout, skivra::tr("Past diamond donors"), c.past_diamond_donors, false, "past_diamond_donors");
}

void AboutMenu::_fill_license(QVBoxLayout* layout) {
  QLabel* text = plain(AboutCredits::credits().license);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text);
}

void AboutMenu::_fill_third_party(QVBoxLayout* layout) {
  const auto& components = AboutCredits::platform_components();
  auto* columns = new QHBoxLayout;
  auto add_column = [columns](const std::string& title) {
    auto* column = new QVBoxLayout;
    column->addWidget(heading(title));
    // The equal stretch gives the three columns the same share of the width.
    columns->addLayout(column, 1);
    return column;
  };
  auto entry = [](QVBoxLayout* column, const AboutCredits::Component& c, bool without_first_files) {
    QLabel* name = plain(c.name);
    name->setFont(ThemeUtils::font(ThemeFont::BOLD, 13));
    column->addWidget(name);
    column->addWidget(plain(AboutCredits::component_text(c, without_first_files)));
  };
  QVBoxLayout* own = add_column("Skivra components");
  // Taken from the unfiltered table and shown without its file list.
  if (!components.empty()) entry(own, components.front(), true);
  entry(own, {"Noto Sans font", {{{"fonts/NotoSans-Regular.ttf", "fonts/NotoSans-Bold.ttf"}, {"2015 Google LLC"}, "OFL-1.1"}}},
        false);
  entry(own,
        {"JetBrains Mono font",
         {{{"fonts/JetBrainsMono-Regular.ttf"}, {"2020 The JetBrains Mono Project Authors"}, "OFL-1.1"}}},
        false);
  own->addStretch(1);

  std::vector<std::string> used;
  QVBoxLayout* platform = add_column("Qt components");
  // Also fills used. The platform's record is recognised by name, because filter may drop it and
  // its position would then prove nothing. front() is reached only when a record was kept, so the
  // table cannot be empty there.
  for (const auto& c : AboutCredits::filter(components, AboutCredits::unused_fragments(), used))
    entry(platform, c, c.name == components.front().name);
  platform->addStretch(1);
  // The fonts' licence is shown with theirs.
  if (std::find(used.begin(), used.end(), "OFL-1.1") == used.end()) used.push_back("OFL-1.1");

  QVBoxLayout* licenses = add_column("Licenses");
  // Walking the table rather than used gives a fixed order without duplicates: LGPL-3.0,
  // LGPL-2.0-or-later, MIT, BSD-3-Clause, OFL-1.1. GPL-3.0 is skipped, as no record shown names
  // it.
  for (const auto& [id, file] : AboutCredits::license_files()) {
    if (std::find(used.begin(), used.end(), id) == used.end()) continue;
    QLabel* title = plain(id);
    title->setFont(ThemeUtils::font(ThemeFont::BOLD, 13));
    licenses->addWidget(title);
    QLabel* body = plain(read_asset("licenses/" + file));
    body->setFont(ThemeUtils::font(ThemeFont::MONO, 11));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    licenses->addWidget(body);
  }
  licenses->addStretch(1);
  // Puts the labels of all columns under the page as their parent, and lets clear reach them
  // through the nested layouts.
  layout->addLayout(columns);
}

}  // namespace skivra
