/*
 * Feeds gettext PO text to the parser and checks its two views of the result: messages, a lookup
 * table of usable translations only, and raw_entries, which also keeps untranslated, fuzzy and
 * context entries for counting. Faulty text gives ok == false, the line of the fault and no
 * messages at all.
 */
#include "base/po_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace skivra {
namespace {

TEST(PoReader, EntriesHeaderAndEscapes) {
  // Starts with a UTF-8 byte order mark and has a CRLF blank line between entries; neither may
  // upset the parser. The escapes \x41 (hexadecimal) and \101 (octal) both stand for "A".
  const char* text =
      "\xEF\xBB\xBF# comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: x\\n\"\n"
      "\"Language: de\\n\"\n"
      "\n"
      "#: somewhere.cpp:1\n"
      "msgid \"Hello\"\n"
      "msgstr \"Hallo\"\n"
      "\n"
      "msgid \"\"\n"
      "\"Two \"\n"
      "\"lines\"\n"
      "msgstr \"Zwei \"\n"
      "\"Zeilen\"\n"
      "msgid \"Esc \\\"q\\\" \\\\ \\t\\n\"\n"
      "msgstr \"E \\\"q\\\" \\\\ \\t\\n \\x41\\101\"\n"
      "\r\n"
      "#, fuzzy\n"
      "msgid \"Fuzzy\"\n"
      "msgstr \"Unsicher\"\n"
      "\n"
      "msgctxt \"menu\"\n"
      "msgid \"Open\"\n"
      "msgstr \"Öffnen\"\n"
      "\n"
      "msgid \"Empty\"\n"
      "msgstr \"\"\n"
      "\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"Alt\"\n"
      "msgid \"One file\"\n"
      "msgid_plural \"Many files\"\n"
      "msgstr[0] \"Eine Datei\"\n"
      "msgstr[1] \"Viele Dateien\"\n";
  auto r = PoReader::parse(text);
  ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
  EXPECT_EQ(r.language, "de");
  // Hello, Two lines, the escapes and One file. The header, with its empty msgid, supplies the
  // language but is no message.
  EXPECT_EQ(r.messages.size(), 4u);
  EXPECT_EQ(r.messages.at("Hello"), "Hallo");
  EXPECT_EQ(r.messages.at("Two lines"), "Zwei Zeilen");
  EXPECT_EQ(r.messages.at("Esc \"q\" \\ \t\n"), "E \"q\" \\ \t\n AA");
  // A plural entry is found by its singular id and gives form 0.
  EXPECT_EQ(r.messages.at("One file"), "Eine Datei");
  EXPECT_FALSE(r.messages.count("Fuzzy"));
  EXPECT_FALSE(r.messages.count("Open"));
  EXPECT_FALSE(r.messages.count("Empty"));
  EXPECT_FALSE(r.messages.count("Old"));
}

TEST(PoReader, MalformedTextFailsWithItsLine) {
  const std::pair<const char*, int> cases[] = {
      {"msgid \"a\"\nmsgstr \"b", 2},
      {"msgid \"a\"\nmsgstr \"b\\\"", 2},
      {"msgid \"a\"\nmsgstr \"b\" junk", 2},
      {"\"orphan\"\n", 1},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"", 3},
      {"msgid \"a\"\n", 1},
      {"msgstr \"a\"\n", 1},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", 3},
      {"msgid \"a\"\nmsgstr[1] \"b\"\n", 2},
      {"msgid \"a\"\nmsgstr[x \"b\"\n", 2},
      {"msgid \"a\"\nmsgstr \"\\q\"\n", 2},
      {"msgfoo \"a\"\n", 1},
      {"msgid\n", 1},
  };
  for (auto [text, line] : cases) {
    SCOPED_TRACE(text);
    auto r = PoReader::parse(text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_line, line);
    EXPECT_TRUE(r.messages.empty());
  }
  EXPECT_TRUE(PoReader::parse("").ok);
  EXPECT_TRUE(PoReader::parse("# only comments\n\n").ok);
  EXPECT_FALSE(PoReader::read_file("/nonexistent/folder/x.po").ok);
}

TEST(PoReader, RawEntriesCountEveryMessageAndTheUntranslatedOnes) {
  const auto r = PoReader::parse(
      "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n"
      "msgid \"One\"\nmsgstr \"Eins\"\n\n"
      "msgid \"Two\"\nmsgstr \"\"\n\n"
      "#, fuzzy\nmsgid \"Three\"\nmsgstr \"Drei?\"\n\n"
      "msgctxt \"menu\"\nmsgid \"Four\"\nmsgstr \"Vier\"\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message_count(), 4);
  // "Two" is empty and "Three" is fuzzy, and both count as untranslated; "Four" has a context but
  // counts as translated.
  EXPECT_EQ(r.untranslated_count(), 2);
  ASSERT_EQ(r.raw_entries.size(), 4u);
  // Entries stand in file order without the header, so "One" is at index 0.
  EXPECT_EQ(r.raw_entries[1].id, "Two");
  EXPECT_EQ(r.raw_entries[1].str, "");
  EXPECT_TRUE(r.raw_entries[2].fuzzy);
  EXPECT_TRUE(r.raw_entries[3].has_context);
  // Lookups still leave out what is untranslated, fuzzy or in a context.
  EXPECT_EQ(r.messages.size(), 1u);
  // A file that fails keeps no entries.
  EXPECT_TRUE(PoReader::parse("msgid \"a\"\nmsgstr \"b\"\nmsgid").raw_entries.empty());
}

}  // namespace
}  // namespace skivra
