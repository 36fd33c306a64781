#include "editor/state.h"

#include <algorithm>
#include <utility>

#include "base/frame_loop.h"
#include "base/log.h"
#include "base/translator.h"
#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"
#include "model/element_root.h"
#include "model/same_tree.h"

namespace skivra {

namespace {
// More changed elements than this in one frame are written as a whole text.
constexpr std::size_t MAX_SPLICED_ELEMENTS = 64;
// A history step that changed the attributes of more elements than this is undone by reading
// the whole text.
constexpr std::size_t MAX_KEPT_START_TAGS = 64;
}  // namespace

State::State(Configs& configs, StateHooks hooks) : _configs(configs), _hooks(std::move(hooks)) {
  root_element = ElementRoot::create();
  _connect_root();
  // The service's own reactions come first, before any view connects.
  _own_connections += xnodes_added.connect(sigc::mem_fun(*this, &State::_on_xnodes_added));
  _own_connections += xnodes_deleted.connect(sigc::mem_fun(*this, &State::_on_xnodes_deleted));
  _own_connections += xnodes_moved_in_parent.connect(sigc::mem_fun(*this, &State::_on_xnodes_moved_in_parent));
  _own_connections += xnodes_moved_to.connect(sigc::mem_fun(*this, &State::_on_xnodes_moved_to));
  _own_connections += xnode_layout_changed.connect(sigc::mem_fun(*this, &State::_on_xnode_layout_changed));
  _own_connections += svg_unknown_change.connect(sigc::mem_fun(*this, &State::clear_all_selections));
  // Regeneration triggers.
  _own_connections += svg_unknown_change.connect(sigc::mem_fun(*this, &State::queue_update));
  _own_connections += xnode_layout_changed.connect(sigc::mem_fun(*this, &State::queue_update));
  _own_connections += any_attribute_changed.connect(sigc::mem_fun(*this, &State::_queue_attribute_update));
  _own_connections += basic_xnode_text_changed.connect(sigc::mem_fun(*this, &State::queue_update));
  _own_connections += basic_xnode_rendered_text_changed.connect(sigc::mem_fun(*this, &State::queue_update));
  _configs.set_document_link(this);
}

State::~State() {
  if (_configs.document_link() == this) _configs.set_document_link(nullptr);
}

void State::start(std::vector<std::string> arguments, bool debug_unpackaged) {
  _own_connections += _configs.active_tab_changed.connect(sigc::mem_fun(*this, &State::setup_from_tab));
  // A closed tab's document goes with it.
  _own_connections += _configs.tabs_changed.connect([this] {
    if (_kept.holds() && !_find_tab(_kept.tab_id())) _kept.drop();
  });
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) setup_from_tab();
  });
  if (debug_unpackaged && !arguments.empty()) arguments.erase(arguments.begin());
  if (arguments.empty()) return;
  // After the end of the first frame, when the active tab's document is loaded, wait a frame.
  frame_loop().call_deferred([this, watch, arguments = std::move(arguments)] {
    frame_loop().next_frame([this, watch, arguments] {
      if (!watch.expired() && _hooks.apply_svgs_from_paths) _hooks.apply_svgs_from_paths(arguments);
    });
  });
}

// ---- tree and relays -----------------------------------------------------------------------

void State::_connect_root() {
  _root_connections.disconnect_all();
  auto& r = *root_element;
  // Changes made to the tree count as not yet committed work.
  _root_connections += r.any_attribute_changed.connect([this](const XID& xid) {
    _mark_dirty();
    any_attribute_changed.emit(xid);
  });
  // A change of more than attributes: the tree is no longer the tab's text but for them.
  auto relay = [this](auto& signal) {
    return [this, &signal](const auto&... args) {
      _lose_tab_text();
      signal.emit(args...);
    };
  };
  _root_connections += r.xnodes_added.connect(relay(xnodes_added));
  _root_connections += r.xnodes_deleted.connect(relay(xnodes_deleted));
  _root_connections += r.xnodes_moved_in_parent.connect(relay(xnodes_moved_in_parent));
  _root_connections += r.xnodes_moved_to.connect(relay(xnodes_moved_to));
  _root_connections += r.xnode_layout_changed.connect([this] {
    _mark_dirty();
    _lose_tab_text();
    xnode_layout_changed.emit();
  });
  _root_connections += r.basic_xnode_text_changed.connect([this] {
    _mark_dirty();
    _lose_tab_text();
    basic_xnode_text_changed.emit();
  });
  _root_connections += r.basic_xnode_rendered_text_changed.connect([this] {
    _mark_dirty();
    _lose_tab_text();
    basic_xnode_rendered_text_changed.emit();
  });
  _root_connections += r.attribute_changed.connect(sigc::mem_fun(*this, &State::_on_root_attribute_changed));
}

void State::_replace_root(std::shared_ptr<ElementRoot> new_root) {
  // Views may still hold the old tree in this frame's work; it is released after the frame.
  frame_loop().call_deferred([old = root_element] {});
  root_element = std::move(new_root);
  _text_unparsed = false;
  _connect_root();
}

void State::_on_root_attribute_changed(const std::string& name) {
  if (name == "width" || name == "height" || name == "viewBox") _update_svg_current_size();
}

void State::_update_svg_current_size() {
  Vec2 size = root_element->get_size();
  if (size == _svg_current_size) return;
  _svg_current_size = size;
  svg_resized.emit();
}

// ---- text pipeline -------------------------------------------------------------------------

void State::apply_svg_text(const std::string& text, bool save) {
  unstable_svg_text = text;
  sync_elements();
  if (unstable_svg_text.empty()) _mark_dirty();
  if (save) queue_svg_save();
}

void State::sync_elements() {
  const bool from_tab = std::exchange(_svg_text_from_tab, false) && unstable_svg_text.empty();
  _lose_tab_text();
  std::string text = unstable_svg_text.empty() ? svg_text : unstable_svg_text;
  ParseResult result = SVGParser::text_to_root(text);
  parsing_finished.emit(result.error);
  if (result.error != ParseError::OK || !result.svg) {
    // The tab's own text: the tree of another text must not stay behind it.
    if (unstable_svg_text.empty()) _load_unparsable(text);
    return;
  }
  svg_text = std::move(text);
  _forget_text_ranges();
  unstable_svg_text.clear();
  _replace_root(std::move(result.svg));
  if (from_tab) _match_tab_text();
  // Whether the tree reads back from its own editor text is seen when that text is written.
  _check_written_form = true;
  svg_unknown_change.emit();
  _update_svg_current_size();
}

void State::step_svg_text(const std::string& text, const StartTagEdits& edits, bool undone) {
  if (_step_start_tags(edits, undone)) return;
  set_svg_text(text);
  sync_elements();
}

bool State::_step_start_tags(const StartTagEdits& edits, bool undone) {
  if (edits.empty() || edits.form != StartTagEdits::form_of(Formatters::editor()) || !_matches_tab_text ||
      !_tab_start_tags.empty() || !_text_written_from_tree())
    return false;
  // Each tag must be the one the step starts from, in the text as written now.
  std::vector<std::string> tags;
  std::vector<std::shared_ptr<Element>> elements;
  tags.reserve(edits.tags.size());
  for (const StartTagEdit& edit : edits.tags) {
    auto element = root_element->get_element(edit.xid);
    const std::optional<std::string_view> written = _written_start_tag(edit.xid);
    if (!element || !written) return false;
    std::string tag(*written);
    const TextChange& change = edit.change;
    if (StartTagEdit::hash(tag) != (undone ? edit.after_hash : edit.before_hash) ||
        tag.size() < change.start + (undone ? change.inserted.size() : change.removed.size()))
      return false;
    undone ? change.revert(tag) : change.apply(tag);
    if (StartTagEdit::hash(tag) != (undone ? edit.before_hash : edit.after_hash)) return false;
    tags.push_back(std::move(tag));
    elements.push_back(std::move(element));
  }
  std::vector<std::pair<std::string_view, Element*>> reads;
  for (std::size_t i = 0; i < tags.size(); ++i) reads.emplace_back(tags[i], elements[i].get());
  if (!SVGParser::reread_start_tags(reads)) return false;
  // Written now: the text is the step's before anything else happens in this frame.
  _update();
  _uncommitted = false;
  _match_tab_text();
  // Both texts of a step read back as the trees that wrote them (see _svg_save).
  _tree_reads_back = true;
  return true;
}

std::optional<std::string> State::export_text_if_written(const std::string& text) {
  // Only a tree that reads back from its text writes the export text a read of it gives.
  if (!_tree_reads_back || text != svg_text || !_text_written_from_tree()) return std::nullopt;
  return get_export_text();
}

bool State::_text_written_from_tree() const {
  return root_element && !_text_unparsed && !_update_pending && unstable_svg_text.empty() && !_text_ranges.empty() &&
         _text_ranges.text_size() == svg_text.size();
}

void State::_match_tab_text() {
  _matches_tab_text = true;
  _tab_start_tags.clear();
}

void State::_lose_tab_text() {
  _matches_tab_text = false;
  _tab_start_tags.clear();
  _tree_reads_back = false;
  _check_written_form = false;
}

std::optional<std::string_view> State::_written_start_tag(const XID& xid) const {
  const std::size_t index = _text_ranges.find(xid);
  if (index == StartTagRanges::npos) return std::nullopt;
  const StartTagRanges::Range range = _text_ranges.range(index);
  return std::string_view(svg_text).substr(range.begin, range.length);
}

void State::_keep_tab_start_tag(const XID& xid) {
  for (const auto& kept : _tab_start_tags)
    if (kept.first == xid) return;
  // svg_text still holds the element's tag from before its first change: it is written at
  // the end of the frame.
  const std::optional<std::string_view> written =
      _text_unparsed || _text_ranges.text_size() != svg_text.size() ? std::nullopt : _written_start_tag(xid);
  if (!written || _tab_start_tags.size() >= MAX_KEPT_START_TAGS) {
    _lose_tab_text();
    return;
  }
  _tab_start_tags.emplace_back(xid, std::string(*written));
}

StartTagEdits State::_start_tag_edits_since_tab_text(bool& reads_as_text) const {
  StartTagEdits edits;
  reads_as_text = false;
  if (!_matches_tab_text || _text_unparsed || _text_ranges.text_size() != svg_text.size()) return edits;
  edits.form = StartTagEdits::form_of(Formatters::editor());
  reads_as_text = true;
  for (const auto& [xid, before] : _tab_start_tags) {
    const std::optional<std::string_view> written = _written_start_tag(xid);
    auto element = root_element->get_element(xid);
    if (!written || !element) {
      reads_as_text = false;
      return {};
    }
    const std::string_view after = *written;
    // A value set from outside may be stored otherwise than a read of its text stores it.
    if (reads_as_text && !SVGParser::start_tag_reads_as(after, *element)) reads_as_text = false;
    if (after == before) continue;
    edits.tags.push_back(
        {xid, TextChange::between(before, after), StartTagEdit::hash(before), StartTagEdit::hash(after)});
  }
  return edits;
}

void State::queue_update() {
  _full_write_needed = true;
  _queue_write();
}

void State::_queue_write() {
  if (_update_pending) return;
  _update_pending = true;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) _update();
  });
}

void State::_queue_attribute_update(const XID& xid) {
  _check_written_form = false;
  if (_matches_tab_text) _keep_tab_start_tag(xid);
  if (!_full_write_needed && std::find(_changed_elements.begin(), _changed_elements.end(), xid) == _changed_elements.end()) {
    if (_changed_elements.size() < MAX_SPLICED_ELEMENTS) {
      _changed_elements.push_back(xid);
    } else {
      _full_write_needed = true;
    }
  }
  _queue_write();
}

bool State::_splice_changed_start_tags() {
  _splices.clear();
  if (_full_write_needed || _text_ranges.empty() || !root_element) return false;
  // Nothing changed since the text was written (a kept document shown again).
  if (_changed_elements.empty()) return true;
  for (const XID& xid : _changed_elements) {
    auto element = root_element->get_element(xid);
    TextSplice splice;
    // A failure halfway leaves a text that the whole write replaces.
    if (!element || !SVGParser::splice_editor_start_tag(svg_text, _text_ranges, *element, splice)) return false;
    if (splice.removed > 0 || !splice.inserted.empty()) _splices.push_back(std::move(splice));
  }
  return true;
}

void State::_forget_text_ranges() {
  _text_ranges.clear();
  _changed_elements.clear();
  _full_write_needed = true;
}

void State::_update() {
  if (!_update_pending) return;
  _update_pending = false;
  _text_unparsed = false;
  _svg_text_from_tab = false;
  _spliced = _splice_changed_start_tags();
  if (!_spliced) {
    _splices.clear();
    if (root_element) {
      std::string written = SVGParser::root_to_editor_text(*root_element, _text_ranges);
      // A text read is its tree's editor text: the tree reads back from what it writes.
      if (std::exchange(_check_written_form, false)) _tree_reads_back = written == svg_text;
      svg_text = std::move(written);
    } else {
      svg_text = SVGParser::root_to_editor_text(root_element);
      _text_ranges.clear();
    }
  }
  _changed_elements.clear();
  _full_write_needed = false;
  svg_changed.emit();
  _spliced = false;
  _splices.clear();
}

void State::queue_svg_save() {
  _update();
  last_saved_svg_text = svg_text;
  if (_commit_pending) return;
  _commit_pending = true;
  _commit_tab_id = _document_tab_id;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) _svg_save();
  });
}

std::shared_ptr<TabData> State::_find_tab(int id) const {
  auto record = _configs.savedata();
  if (!record || id < 0) return nullptr;
  for (const auto& tab : record->get_tabs())
    if (tab && tab->id() == id) return tab;
  return nullptr;
}

void State::_svg_save() {
  if (!_commit_pending) return;  // already handed over before a tab switch
  _commit_pending = false;
  unstable_svg_text.clear();
  std::string text = std::move(last_saved_svg_text);
  last_saved_svg_text.clear();
  _uncommitted = false;
  // The commit belongs to the tab whose document was open when it was requested. A document
  // shown for preview belongs to no tab and is never committed.
  auto tab = _commit_tab_id < 0 ? nullptr : _find_tab(_commit_tab_id);
  if (!tab) {
    if (_commit_tab_id >= 0) Log::info("A commit for a tab that was closed is dropped.");
    _lose_tab_text();
    return;
  }
  // The tab's text becomes the text written from the tree; the step is the start tags changed
  // since the tree was its text before.
  const bool written = _commit_tab_id == _document_tab_id && text == svg_text && _text_written_from_tree();
  // Only attributes changed since the tree was the tab's text, and their start tags read back.
  const bool attributes_only_before = _matches_tab_text;
  bool attributes_only = false;
  StartTagEdits edits;
  if (written) edits = _start_tag_edits_since_tab_text(attributes_only);
  // The tree must be what reading the text gives, or an undo in place would keep what a read
  // evens out (text nodes that a dropped node kept apart, say). Once known, attribute edits
  // whose start tags read back keep it so; after anything else the text is read to see.
  bool reads_back = attributes_only && _tree_reads_back;
  if (written && !reads_back && (attributes_only || !attributes_only_before)) {
    ParseResult read = SVGParser::text_to_root(text);
    reads_back = read.svg && same_tree(*read.svg, *root_element);
  }
  if (!attributes_only || !reads_back) edits.clear();
  tab->set_svg_text(text, std::move(edits));
  if (reads_back) {
    _match_tab_text();
    _tree_reads_back = true;
  } else {
    _lose_tab_text();
  }
}

void State::flush_pending_commit() {
  _update();
  // Changes typed or dragged but not committed yet are committed with it, as a loss of focus
  // would. A text that does not parse never reaches the document: it stays with its own tab,
  // which shows it again when it comes back.
  std::string unparsed = unstable_svg_text != svg_text ? unstable_svg_text : std::string();
  const int unparsed_tab_id = _document_tab_id;
  if (!_commit_pending && (_uncommitted || !unstable_svg_text.empty())) {
    last_saved_svg_text = svg_text;
    _commit_pending = true;
    _commit_tab_id = _document_tab_id;
  }
  _svg_save();
  if (unparsed.empty()) return;
  if (auto tab = _find_tab(unparsed_tab_id)) tab->keep_unparsed_text(std::move(unparsed));
}

void State::set_svg_text(const std::string& text) {
  _lose_tab_text();
  _svg_text_from_tab = true;
  // The text written last, handed back by the tab, keeps its ranges.
  if (text != svg_text) {
    svg_text = text;
    _forget_text_ranges();
  }
  unstable_svg_text.clear();
  _uncommitted = false;
}

void State::sync_to_editor_formatter() {
  // A kept document's text is in the form of the formatter before.
  _kept.drop();
  if (svg_text.empty()) return;
  // The tab's text is no longer in the editor's form.
  if (auto tab = _find_tab(_document_tab_id)) tab->forget_text_form();
  sync_elements();
}

std::string State::get_export_text() { return SVGParser::root_to_export_text(root_element); }

void State::optimize() {
  root_element->optimize();
  queue_svg_save();
}

// ---- tabs ----------------------------------------------------------------------------------

void State::_load_unparsable(const std::string& text) {
  _lose_tab_text();
  _svg_text_from_tab = false;
  _replace_root(ElementRoot::create());
  svg_unknown_change.emit();
  // The empty tree is not written back: the text stays as the tab holds it.
  _update_pending = false;
  svg_text = text;
  _forget_text_ranges();
  unstable_svg_text = text;
  _text_unparsed = true;
  svg_changed.emit();
  _update_svg_current_size();
}

void State::_keep_document() {
  if (!root_element || _text_unparsed || !unstable_svg_text.empty() || _update_pending || svg_text.empty()) return;
  auto tab = _find_tab(_document_tab_id);
  if (!tab) return;
  // A tab left is fingerprinted as it goes; the active tab shown again (a preview over it, a
  // move) still holds its text.
  const TextFingerprint tab_text = tab->active() ? TextFingerprint::of(tab->get_svg_text()) : tab->left_text();
  if (tab_text.size == 0) return;
  // Whatever is shown next replaces the text and its ranges.
  _kept.keep(tab->id(), tab_text,
             {root_element, std::exchange(svg_text, {}), std::exchange(_text_ranges, {}),
              _matches_tab_text && _tab_start_tags.empty(), _tree_reads_back});
}

void State::_restore_kept_document(KeptDocument::Document kept) {
  _lose_tab_text();
  _matches_tab_text = kept.matches_tab_text;
  _tree_reads_back = kept.reads_back;
  parsing_finished.emit(ParseError::OK);
  svg_text = std::move(kept.editor_text);
  unstable_svg_text.clear();
  _replace_root(std::move(kept.root));
  const bool uncommitted = std::exchange(_uncommitted, false);
  svg_unknown_change.emit();
  _text_ranges = std::move(kept.ranges);
  // The text is the tree's, written: the write that the change queued finds nothing to do,
  // unless a view changed the tree meanwhile.
  if (!_uncommitted) {
    _changed_elements.clear();
    _full_write_needed = false;
  }
  _uncommitted = _uncommitted || uncommitted;
  _update_svg_current_size();
}

void State::setup_from_tab() {
  if (_commit_pending || _uncommitted) flush_pending_commit();
  unstable_svg_text.clear();
  auto record = _configs.savedata();
  auto tab = record ? record->get_active_tab() : nullptr;
  if (!tab) {
    Log::error("setup_from_tab: there is no active tab.");
    return;
  }
  std::string text = tab->get_svg_text();
  // The tab's document as it was left, if it still is the tab's; then the document shown
  // so far is kept in its place. A tab shown again keeps and takes back its own.
  const bool shows_tab = _transient_tab_path.empty() && !text.empty();
  std::optional<KeptDocument::Document> kept = shows_tab ? _kept.take(tab->id(), text) : std::nullopt;
  _keep_document();
  if (shows_tab && !kept && _document_tab_id == tab->id()) kept = _kept.take(tab->id(), text);
  auto load = [this](const std::string& t) {
    unstable_svg_text = t;
    sync_elements();
  };
  if (!_transient_tab_path.empty()) {
    _document_tab_id = -1;
    load(std::string(DEFAULT_SVG));
  } else if (!text.empty()) {
    _document_tab_id = tab->id();
    if (kept) {
      _restore_kept_document(std::move(*kept));
    } else {
      load(text);
      if (unstable_svg_text.empty()) _match_tab_text();
    }
    // A tab whose text does not parse shows its text over an empty tree, never the tree of
    // the tab shown before.
    if (!unstable_svg_text.empty()) {
      _load_unparsable(text);
    } else if (std::string unparsed = tab->take_unparsed_text(); !unparsed.empty()) {
      // Typing that did not parse when the tab was left comes back over its document, which
      // is written out now so that the end of the frame does not replace the typing.
      _update();
      unstable_svg_text = std::move(unparsed);
      sync_elements();
    }
  } else if (tab->fully_loaded() && !tab->empty_unsaved() && AtomicFile::exists(tab->get_edited_file_path())) {
    _document_tab_id = tab->id();
    _show_lost_document_alert(*tab);
    load(std::string(DEFAULT_SVG));
  } else {
    _document_tab_id = tab->id();
    tab->setup_svg_text(std::string(DEFAULT_SVG), tab->svg_file_path().empty());
    // The tab may not have reached the document (no link): parse the default text itself.
    if (svg_text != DEFAULT_SVG) set_svg_text(std::string(DEFAULT_SVG));
    sync_elements();
  }
  _uncommitted = false;
}

void State::_show_lost_document_alert(const TabData& tab) {
  if (!_hooks.add_options_dialog) return;
  OptionsDialogSpec dialog;
  dialog.title = tr("Alert!");
  dialog.message = tr("The last edited state of this tab could not be found.");
  auto watch = _life.watch();
  auto close_tab = [this, watch] {
    if (watch.expired()) return;
    if (auto record = _configs.savedata()) record->remove_active_tab();
  };
  const std::string& path = tab.svg_file_path();
  bool bound_file_exists = !path.empty() && AtomicFile::exists(path);
  dialog.options.push_back({tr("Close tab"), close_tab, false});
  if (bound_file_exists) {
    dialog.message += "\n\n" + fill_placeholder(tr("The tab is bound to the file path {file_path}. Do you want to "
                                                   "restore the SVG from this path?"),
                                                "file_path", path);
    dialog.options.push_back({tr("Restore"),
                              [this, watch] {
                                if (!watch.expired() && _hooks.reset_svg) _hooks.reset_svg();
                              },
                              true});
  }
  _hooks.add_options_dialog(dialog);
}

void State::set_transient_tab_path(const std::string& path) {
  if (path == _transient_tab_path) return;
  // Work on the document shown so far goes to its tab before the preview replaces it.
  if (_commit_pending || _uncommitted) flush_pending_commit();
  _transient_tab_path = path;
  _configs.tabs_changed.emit();
  _configs.active_tab_status_changed.emit();
  setup_from_tab();
}

// ---- view values ---------------------------------------------------------------------------

void State::set_zoom(double new_zoom) {
  if (new_zoom == zoom) return;
  zoom = new_zoom;
  zoom_changed.emit();
}

void State::set_viewport_size(Size2i new_size) {
  if (new_size == viewport_size) return;
  viewport_size = new_size;
  viewport_size_changed.emit();
}

void State::toggle_view_rasterized() {
  view_rasterized = !view_rasterized;
  view_rasterized_changed.emit();
}

void State::toggle_show_grid() {
  show_grid = !show_grid;
  show_grid_changed.emit();
}

void State::toggle_show_handles() {
  show_handles = !show_handles;
  show_handles_changed.emit();
}

void State::toggle_show_reference() {
  show_reference = !show_reference;
  show_reference_changed.emit();
}

void State::toggle_overlay_reference() {
  overlay_reference = !overlay_reference;
  overlay_reference_changed.emit();
}

void State::toggle_show_debug() {
  show_debug = !show_debug;
  show_debug_changed.emit();
}

}  // namespace skivra
