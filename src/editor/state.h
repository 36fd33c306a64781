#pragma once
#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "base/utils.h"
#include "editor/document_link.h"
#include "editor/kept_document.h"
#include "editor/life_token.h"
#include "editor/selection_menu.h"
#include "editor/selection_state.h"
#include "model/basic_xnode.h"
#include "model/start_tag_ranges.h"
#include "model/svg_parser.h"

namespace skivra {

class Configs;
class ElementRoot;
class TabData;

// A size in whole pixels.
struct Size2i {
  int x = 0;
  int y = 0;
  friend bool operator==(Size2i, Size2i) = default;
};

// An options dialog as plain data; the interface layers show it on the dialog stack.
struct OptionsDialogSpec {
  struct Option {
    std::string text;
    std::function<void()> callback;
    bool grab_focus = false;
  };
  std::string title;
  std::string message;
  std::vector<Option> options;
};

// Calls the document state makes into the interface layers; src/app fills them in, tests use
// fakes. An empty slot is skipped.
struct StateHooks {
  std::function<void(const OptionsDialogSpec&)> add_options_dialog;
  std::function<void(const std::vector<std::string>&)> apply_svgs_from_paths;
  std::function<void()> reset_svg;
};

// The open document of the active tab, as a tree and as editor text: parses new text, relays
// the tree's notifications, rewrites the text once per frame and commits into the tab's
// history. Also holds the selection and hover (SelectionState), the edit commands and the
// canvas's view values.
class State : public SelectionState, public DocumentLink {
public:
  State(Configs& configs, StateHooks hooks = {});
  ~State() override;

  std::shared_ptr<ElementRoot> root_element;
  std::string svg_text;
  std::string unstable_svg_text;
  std::string last_saved_svg_text;
  Vec2 _svg_current_size;
  bool _update_pending = false;

  double zoom = 0.0;
  Size2i viewport_size;
  bool view_rasterized = false;
  bool show_grid = true;
  bool show_handles = true;
  bool show_reference = false;
  bool overlay_reference = false;
  bool show_debug = false;

  // Document notifications.
  sigc::signal<void()> svg_unknown_change;
  sigc::signal<void()> svg_resized;
  sigc::signal<void(const XID&)> any_attribute_changed;
  sigc::signal<void(const std::vector<XID>&)> xnodes_added;
  sigc::signal<void(const std::vector<XID>&)> xnodes_deleted;
  sigc::signal<void(const XID&, const std::vector<std::int32_t>&)> xnodes_moved_in_parent;
  sigc::signal<void(const std::vector<XID>&, const XID&)> xnodes_moved_to;
  sigc::signal<void()> xnode_layout_changed;
  sigc::signal<void()> basic_xnode_text_changed;
  sigc::signal<void()> basic_xnode_rendered_text_changed;
  sigc::signal<void(ParseError)> parsing_finished;
  sigc::signal<void()> svg_changed;
  // View notifications.
  sigc::signal<void()> zoom_changed;
  sigc::signal<void()> viewport_size_changed;
  sigc::signal<void()> view_changed;
  sigc::signal<void()> view_rasterized_changed;
  sigc::signal<void()> show_grid_changed;
  sigc::signal<void()> show_handles_changed;
  sigc::signal<void()> show_reference_changed;
  sigc::signal<void()> overlay_reference_changed;
  sigc::signal<void()> show_debug_changed;
  // A typed path command was inserted and selected.
  sigc::signal<void()> handle_added;

  // Start-up: connects the service's own reactions first, then follows the active tab and
  // imports the command-line files one frame later. In a debug build outside a packaged
  // release the platform puts something else first, so the first argument is dropped.
  void start(std::vector<std::string> arguments = {}, bool debug_unpackaged = false);

  // Text pipeline.
  void apply_svg_text(const std::string& text, bool save = true);
  void sync_elements() override;
  // An undo or a redo: a step that changed start tags only is applied to the elements of the
  // tree, as an edit of their attributes would be; anything else reads the whole text.
  void step_svg_text(const std::string& text, const StartTagEdits& edits, bool undone) override;
  std::optional<std::string> export_text_if_written(const std::string& text) override;
  // Writes the whole editor text again at the end of the frame.
  void queue_update();
  void _update();
  // While svg_changed is emitted: whether only attributes changed and svg_text is the text
  // before with the edits of svg_text_splices(), in order; otherwise it was written anew.
  bool svg_text_spliced() const { return _spliced; }
  const std::vector<TextSplice>& svg_text_splices() const { return _splices; }
  void queue_svg_save();
  void _svg_save();
  void sync_to_editor_formatter() override;
  void setup_from_tab();
  void optimize();
  std::string get_export_text() override;
  bool has_unparsed_text() const override { return _text_unparsed || !unstable_svg_text.empty(); }
  // Written by the tab history; a text written from outside replaces any unparsed text.
  void set_svg_text(const std::string& text) override;
  // Commits, into the tab they belong to, a commit requested this frame and changes not yet
  // committed; typing that does not parse is kept with its tab. Runs before the active tab
  // changes and before the tab's history moves.
  void flush_pending_commit() override;

  // The document of the tab left last, which coming back to that tab shows again.
  const KeptDocument& kept_document() const { return _kept; }

  const std::string& get_transient_tab_path() const { return _transient_tab_path; }
  void set_transient_tab_path(const std::string& path);

  // View values.
  void set_zoom(double new_zoom);
  void set_viewport_size(Size2i new_size);
  void toggle_view_rasterized();
  void toggle_show_grid();
  void toggle_show_handles();
  void toggle_show_reference();
  void toggle_overlay_reference();
  void toggle_show_debug();

  // Edit commands on the selection.
  void delete_selected();
  void move_up_selected();
  void move_down_selected();
  void duplicate_selected();
  void respond_to_key_input(char letter);
  void convert_selected_element_to(const std::string& tag);
  void convert_selected_xnode_to(NodeType kind);
  void convert_selected_command_to(char letter);
  void insert_path_command_after_selection(char letter);
  void insert_point_after_selection();

  // Selection menu (plain data); `show` puts a further menu or picker in the menu's place.
  ContextMenuSpec get_selection_context(const PopupShower& show, Utils::LayoutPart layout_part);
  void popup_convert_to_context(const PopupShower& show);
  void popup_insert_command_after_context(const PopupShower& show);
  // Runs an action of the catalogue (the dispatcher's action event); tests and src/app set it.
  std::function<void(const std::string&)> run_action;

  Configs& configs() const { return _configs; }
  StateHooks& hooks() { return _hooks; }

protected:
  std::shared_ptr<ElementRoot> _selection_root() const override { return root_element; }

private:
  void _connect_root();
  void _replace_root(std::shared_ptr<ElementRoot> new_root);
  void _on_root_attribute_changed(const std::string& name);
  void _queue_write();
  // An element's attributes changed: its start tag is written again at the end of the frame.
  void _queue_attribute_update(const XID& xid);
  // Splices the start tags of the changed elements into svg_text; false when the whole text
  // has to be written instead.
  bool _splice_changed_start_tags();
  // svg_text no longer is the text the ranges were kept from.
  void _forget_text_ranges();
  // Whether svg_text is the editor text of the tree with its start tags' ranges.
  bool _text_written_from_tree() const;
  // The tree is what the tab's text reads as (a load, a commit, an undo, a redo), or no
  // longer is, but for attribute changes.
  void _match_tab_text();
  void _lose_tab_text();
  // Keeps the start tag of an element whose attributes change, as the tab's text holds it.
  // The element's start tag as the editor text holds it, where the kept ranges know it.
  std::optional<std::string_view> _written_start_tag(const XID& xid) const;
  void _keep_tab_start_tag(const XID& xid);
  // The start tags changed since the tree was what the tab's text reads as; none when more
  // than attributes changed. `reads_as_text`: the changed elements are as a read of their
  // start tags now gives them.
  StartTagEdits _start_tag_edits_since_tab_text(bool& reads_as_text) const;
  bool _step_start_tags(const StartTagEdits& edits, bool undone);
  void _update_svg_current_size();
  // Loads a tab's text that does not parse: the tree becomes empty and the text stays shown,
  // so nothing of the tab shown before carries over.
  void _load_unparsable(const std::string& text);
  void _show_lost_document_alert(const TabData& tab);
  // Keeps the document shown, written out and committed, for the tab it belongs to.
  void _keep_document();
  // Shows a tab's kept document as reading the tab's text would.
  void _restore_kept_document(KeptDocument::Document kept);
  void _mark_dirty() { _uncommitted = true; }
  std::shared_ptr<TabData> _find_tab(int id) const;
  // The commands' checks on the inner selection.
  std::shared_ptr<Element> _semi_selected_element() const;
  std::vector<int> _valid_inner_indices(int count) const;
  std::shared_ptr<const PopupSpec> _build_convert_to_popup();
  std::shared_ptr<const PopupSpec> _build_insert_command_popup();

  Configs& _configs;
  StateHooks _hooks;
  std::string _transient_tab_path;
  bool _commit_pending = false;
  // The tab the open document belongs to (-1: none, e.g. a preview) and the tab a pending
  // commit was requested for.
  int _document_tab_id = -1;
  int _commit_tab_id = -1;
  // The document changed since it was loaded or last committed.
  bool _uncommitted = false;
  // The text was loaded over an empty tree because it does not parse; a commit keeps it so.
  bool _text_unparsed = false;
  // Where the start tags of svg_text lie while it is the written editor text; the elements
  // whose attributes changed since it was written, unless it has to be written anew.
  StartTagRanges _text_ranges;
  std::vector<XID> _changed_elements;
  bool _full_write_needed = true;
  std::vector<TextSplice> _splices;
  bool _spliced = false;
  KeptDocument _kept;
  // The tree is what its tab's text reads as, but for attribute changes of the elements kept
  // here with their start tags as they were in the editor text then. svg_text was put in
  // place by the tab and not yet read.
  bool _matches_tab_text = false;
  std::vector<std::pair<XID, std::string>> _tab_start_tags;
  bool _svg_text_from_tab = false;
  // The tree is what reading its editor text gives; a text was read and the next whole write
  // of the tree tells whether it is.
  bool _tree_reads_back = false;
  bool _check_written_form = false;
  ConnectionSet _root_connections;
  ConnectionSet _own_connections;
  LifeToken _life;
};

}  // namespace skivra
