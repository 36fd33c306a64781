/*
 * Checks the font and icon assets against the names, sizes and scales that the theme code asks
 * for, and the search that finds the assets folder. The font tests go through ThemeUtils, which
 * keeps the loaded fonts between calls, so each test that reads them loads them first. The icon
 * tests render to images and count visible pixels, which catches a drawing that loads but comes
 * out blank. The folder search runs on a directory tree built under the system's temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/shortcut_utils.h"
#include "gui/theme/asset_paths.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_icons.h"
#include "gui/theme/theme_utils.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "theme_test_support.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;

// Counts every pixel with some alpha, so the half-transparent edges of a smooth drawing count as
// well as the solid ones.
int opaque_pixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
  }
  return count;
}

TEST(ThemeFonts, BundledFontsLoadFromTheAssets) {
  ASSERT_FALSE(AssetPaths::assets_dir().empty());
  ASSERT_TRUE(ThemeUtils::load_fonts(AssetPaths::fonts_dir()));
  EXPECT_TRUE(ThemeUtils::fonts_loaded());
  EXPECT_EQ(ThemeUtils::regular_font().family(), "Noto Sans");
  EXPECT_EQ(ThemeUtils::bold_font().family(), "Noto Sans");
  EXPECT_EQ(ThemeUtils::bold_font().weight(), QFont::Bold);
  EXPECT_EQ(ThemeUtils::mono_font().family(), "JetBrains Mono");
  // QFont only holds the requested family, while QFontInfo describes the font Qt really picked. A
  // silent fallback to another font can therefore show up here, though the family checks above
  // would pass.
  EXPECT_TRUE(QFontInfo(ThemeUtils::mono_font()).fixedPitch());
  EXPECT_FALSE(QFontInfo(ThemeUtils::regular_font()).fixedPitch());
  // Sized in interface units.
  {
    // 12 units at scale 1.5 give 18 pixels. The block ends the scale's lifetime, and the checks
    // after it rely on 13 units being 13 pixels again.
    test::ScopedUiScale scale(1.5);
    EXPECT_EQ(ThemeUtils::font(ThemeFont::MONO, 12).pixelSize(), 18);
    EXPECT_EQ(ThemeUtils::font(ThemeFont::MONO, 12).family(), "JetBrains Mono");
  }
  EXPECT_EQ(ThemeUtils::font(ThemeFont::BOLD, 13).pixelSize(), 13);
  EXPECT_EQ(ThemeUtils::font(ThemeFont::BOLD, 13).weight(), QFont::Bold);
}

TEST(ThemeFonts, MissingFolderKeepsTheLoadedFonts) {
  // Loads the real fonts first so the test does not depend on another one having run. The failed
  // load below must report false and leave these in place.
  ASSERT_TRUE(ThemeUtils::load_fonts(AssetPaths::fonts_dir()));
  const fs::path missing = fs::temp_directory_path() / "skivra-no-fonts-here";
  EXPECT_FALSE(ThemeUtils::load_fonts(missing));
  EXPECT_EQ(ThemeUtils::regular_font().family(), "Noto Sans");
  EXPECT_EQ(ThemeUtils::mono_font().family(), "JetBrains Mono");
}

TEST(ThemeFonts, LicenceTextLiesBesideTheFonts) {
  std::ifstream file(AssetPaths::fonts_dir() / "LICENSE.txt");
  ASSERT_TRUE(file.good());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* needed : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "JetBrainsMono-Regular.ttf",
                             "Copyright 2015 Google LLC", "The JetBrains Mono Project Authors",
                             "SIL OPEN FONT LICENSE Version 1.1", "PERMISSION & CONDITIONS"}) {
    EXPECT_NE(text.find(needed), std::string::npos) << needed;
  }
  for (const char* font : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "JetBrainsMono-Regular.ttf"}) {
    EXPECT_TRUE(fs::is_regular_file(AssetPaths::fonts_dir() / font)) << font;
  }
}

TEST(AssetPathsTest, FindsTheAssetsInAParentOrTheInstalledLayout) {
  const fs::path root = fs::temp_directory_path() / "skivra-asset-paths-test";
  // Clears what an interrupted earlier run may have left, since the folder name is fixed.
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "fonts");
  fs::create_directories(root / "build" / "tests");
  fs::create_directories(root / "prefix" / "bin");
  fs::create_directories(root / "prefix" / "share" / "skivra" / "assets" / "fonts");
  fs::create_directories(root / "bare" / "assets");  // no fonts folder: not an assets folder
  // The search climbs from build/tests through build to the root, where assets/fonts exists. From
  // prefix/bin it must stop at prefix/share/skivra/assets, which is nearer than the root's own
  // folder. weakly_canonical resolves symbolic links, as the temporary directory may itself be
  // one.
  EXPECT_EQ(AssetPaths::find_from(root / "build" / "tests"), fs::weakly_canonical(root / "assets"));
  EXPECT_EQ(AssetPaths::find_from(root / "prefix" / "bin"),
            fs::weakly_canonical(root / "prefix" / "share" / "skivra" / "assets"));
  // The nearer bare/assets has no fonts folder, so the search passes over it and goes on up to the
  // root.
  EXPECT_EQ(AssetPaths::find_from(root / "bare"), fs::weakly_canonical(root / "assets"));
  EXPECT_FALSE(AssetPaths::find_from(fs::path()).has_value());
  fs::remove_all(root);
}

TEST(ThemeIconsTest, TheSixIconsDrawAtTheScale) {
  const std::pair<const char*, QSize> icons[] = {
      {"GuiBoxChecked", {16, 16}},         {"GuiBoxCheckedDisabled", {16, 16}}, {"GuiBoxUnchecked", {16, 16}},
      {"GuiBoxUncheckedDisabled", {16, 16}}, {"GuiToggleChecked", {28, 16}},    {"GuiToggleUnchecked", {28, 16}},
  };
  for (const auto& [name, size] : icons) {
    const QPixmap one = ThemeIcons::pixmap(name, 1.0);
    const QPixmap two = ThemeIcons::pixmap(name, 2.0);
    ASSERT_FALSE(one.isNull()) << name;
    EXPECT_EQ(one.size(), size) << name;
    EXPECT_EQ(two.size(), size * 2) << name;
    EXPECT_EQ(ThemeIcons::size(name), QSizeF(size)) << name;
    // A third of the area is the lower limit for visible pixels: over 85 for a 16 by 16 box and
    // over 149 for a 28 by 16 toggle.
    EXPECT_GT(opaque_pixels(one.toImage()), size.width() * size.height() / 3) << name;
  }
  // Drawn for a screen of device pixel ratio 2: twice the pixels, the same size on screen.
  const QPixmap hidpi = ThemeIcons::pixmap("GuiBoxChecked", 1.0, 2.0);
  EXPECT_EQ(hidpi.size(), QSize(32, 32));
  EXPECT_EQ(hidpi.deviceIndependentSize(), QSizeF(16, 16));
  EXPECT_TRUE(ThemeIcons::pixmap("NoSuchIcon", 1.0).isNull());
  EXPECT_TRUE(ThemeIcons::pixmap("GuiBoxChecked", 0.0).isNull());
}

TEST(InterfaceIconsTest, EveryNamedIconHasADrawing) {
  // Gathers names from the shortcut actions, the recognized elements and the node kinds, plus a
  // fixed list. A new action or element whose icon has no drawing fails here without any change to
  // the test.
  std::vector<std::string> names;
  for (const std::string& action : ShortcutUtils::get_all_actions()) {
    names.emplace_back(ShortcutUtils::get_action_icon(action));
  }
  // An unknown action also yields an icon name, and that name needs a drawing too.
  names.emplace_back(ShortcutUtils::get_action_icon("no_such_action"));
  for (const char* layout : {"CodeEditor", "Inspector", "Viewport", "Placeholder", "Reload", "Plus"}) {
    names.emplace_back(layout);
  }
  for (const std::string& tag : DB::recognized_elements()) {
    names.push_back(DB::get_element_icon(tag));
  }
  for (NodeType kind : {NodeType::COMMENT, NodeType::TEXT, NodeType::CDATA, NodeType::UNKNOWN}) {
    names.push_back(DB::get_xnode_icon(kind));
  }
  for (const std::string& name : names) {
    const QIcon icon = InterfaceIcons::get(name);
    ASSERT_FALSE(icon.isNull()) << name;
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(image.size(), QSize(16, 16)) << name;
    EXPECT_GT(opaque_pixels(image), 10) << name;
  }
  EXPECT_TRUE(InterfaceIcons::get("NoSuchIcon").isNull());
}

TEST(InterfaceIconsTest, IconsAreDrawnAtTheInterfaceScale) {
  // The scale has to be set before the icon is requested: 16 units * 2.0 give the 32 pixels
  // expected below.
  test::ScopedUiScale scale(2.0);
  const QIcon icon = InterfaceIcons::get("Save");
  ASSERT_FALSE(icon.isNull());
  // value(0) returns an invalid size if the list is empty, so the check fails instead of reading
  // past the end.
  EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 32));
}

TEST(InterfaceIconsTest, ModulationMultipliesEveryChannel) {
  QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixelColor(0, 0, QColor(255, 255, 255, 255));
  image.setPixelColor(1, 0, QColor(255, 255, 255, 0));
  // White times the tint gives the tint itself, and an alpha of 0 stays 0 whatever it is
  // multiplied by.
  const QImage tinted = InterfaceIcons::modulated(image, QColor(0xbf, 0xdf, 0xff, 0xff));
  EXPECT_EQ(tinted.pixelColor(0, 0), QColor(0xbf, 0xdf, 0xff, 0xff));
  EXPECT_EQ(tinted.pixelColor(1, 0).alpha(), 0);
  const QImage faded = InterfaceIcons::modulated(image, QColor(255, 255, 255, 0x80));
  // The image stores colours premultiplied by alpha, so reading back a half-transparent pixel can
  // be off by one from rounding.
  EXPECT_TRUE(test::near_color(faded.pixelColor(0, 0), QColor(255, 255, 255, 0x80), 1))
      << test::describe(faded.pixelColor(0, 0));
  EXPECT_TRUE(InterfaceIcons::modulated(QImage(), Qt::red).isNull());
}

}  // namespace
}  // namespace skivra
