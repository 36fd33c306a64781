#include "editor/undo_redo_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/log.h"

namespace skivra {
namespace {

struct Target {
  std::string value;
  void set_by_name(std::string_view name, const FieldValue& v) {
    if (name == "value") value = std::get<std::string>(v);
  }
};

// Records one step that appends its letter and undoes by appending the upper case.
void add_step(UndoRedoRef& ur, std::string& trace, char c) {
  ur.create_action("");
  ur.add_do_method([&trace, c] { trace += c; });
  ur.add_do_method([&trace] { trace += '.'; });
  ur.add_undo_method([&trace, c] { trace += static_cast<char>(c - 32); });
  ur.commit_action();
}

TEST(UndoRedoRef, CommitRunsDoPartAndStepsBackAndForthInOrder) {
  UndoRedoRef ur;
  std::string trace;
  int versions = 0;
  ur.version_changed.connect([&] { ++versions; });
  EXPECT_FALSE(ur.has_undo());
  EXPECT_FALSE(ur.undo());

  add_step(ur, trace, 'a');
  add_step(ur, trace, 'b');
  EXPECT_EQ(trace, "a.b.");
  EXPECT_TRUE(ur.undo());
  EXPECT_TRUE(ur.undo());
  EXPECT_FALSE(ur.undo());
  EXPECT_EQ(trace, "a.b.BA");
  EXPECT_TRUE(ur.has_redo());
  EXPECT_TRUE(ur.redo());
  EXPECT_EQ(trace, "a.b.BAa.");
  EXPECT_EQ(versions, 5);

  // A new step discards what could have been redone.
  add_step(ur, trace, 'c');
  EXPECT_FALSE(ur.has_redo());
  EXPECT_FALSE(ur.redo());
  EXPECT_EQ(ur.get_step_count(), 2u);
}

TEST(UndoRedoRef, PropertiesHoldTheirObjectWeaklyAndReferencesKeepObjectsAlive) {
  UndoRedoRef ur;
  auto target = std::make_shared<Target>();
  ur.create_action("");
  ur.add_do_property(target, "value", std::string("new"));
  ur.add_undo_property(target, "value", std::string("old"));
  ur.commit_action();
  EXPECT_EQ(target->value, "new");
  ur.undo();
  EXPECT_EQ(target->value, "old");

  std::weak_ptr<Target> gone = target;
  target.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(ur.redo());  // the missing object is skipped

  auto kept = std::make_shared<Target>();
  std::weak_ptr<Target> watch = kept;
  ur.create_action("");
  ur.add_undo_reference(kept);
  ur.commit_action();
  kept.reset();
  EXPECT_FALSE(watch.expired());
}

TEST(UndoRedoRef, MisuseIsReportedAndChangesNothing) {
  LogCapture log;
  UndoRedoRef ur;
  std::string trace;
  ur.commit_action();
  ur.add_do_method([&] { trace += "x"; });
  EXPECT_EQ(ur.get_step_count(), 0u);
  EXPECT_EQ(log.count(), 2);

  // A step may not reach back into its own history while it runs.
  ur.create_action("");
  ur.add_do_method([&] {
    ur.create_action("");
    EXPECT_FALSE(ur.undo());
  });
  ur.commit_action();
  EXPECT_EQ(ur.get_step_count(), 1u);
  EXPECT_TRUE(log.contains("while a step runs"));
}

// Steps declare what they hold; the budget drops the oldest first, and steps that could be
// redone go as a whole once nothing is left to undo.
TEST(UndoRedoRef, OldestStepsAreDroppedToStayWithinABudget) {
  std::string trace;
  UndoRedoRef sized;
  int versions = 0;
  sized.version_changed.connect([&] { ++versions; });
  for (char c : std::string("abcd")) {
    sized.create_action("");
    sized.add_do_method([&trace, c] { trace += c; });
    sized.add_undo_method([&trace, c] { trace += static_cast<char>(c - 32); });
    sized.add_step_size(100);
    sized.commit_action();
  }
  EXPECT_EQ(sized.get_memory_usage(), 400u);
  sized.drop_oldest_steps(400);
  EXPECT_EQ(sized.get_step_count(), 4u);
  versions = 0;
  sized.drop_oldest_steps(250);
  EXPECT_EQ(versions, 1);
  EXPECT_EQ(sized.get_step_count(), 2u);
  EXPECT_EQ(sized.get_position(), 2u);
  EXPECT_EQ(sized.get_memory_usage(), 200u);
  trace.clear();
  EXPECT_TRUE(sized.undo());
  EXPECT_TRUE(sized.undo());
  EXPECT_FALSE(sized.undo());
  EXPECT_EQ(trace, "DC");

  // Nothing to undo: dropping any step drops every redo step, which build on each other.
  sized.drop_oldest_steps(150);
  EXPECT_EQ(sized.get_step_count(), 0u);
  EXPECT_EQ(sized.get_memory_usage(), 0u);
  EXPECT_FALSE(sized.has_redo());

  // A new step replaces the redo steps and what they held.
  sized.create_action("");
  sized.add_step_size(30);
  sized.commit_action();
  sized.undo();
  sized.create_action("");
  sized.add_step_size(5);
  sized.commit_action();
  EXPECT_EQ(sized.get_memory_usage(), 5u);
}

}  // namespace
}  // namespace skivra
