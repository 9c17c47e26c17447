#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The state a menu item or toolbar button takes from the handler that owns its command.
class CCmdUI {
 public:
  explicit CCmdUI(unsigned id) : id_(id) {}
  unsigned GetID() const { return id_; }
  void Enable(bool on = true) { enabled_ = on; }
  // 0 unchecked, 1 checked.
  void SetCheck(int check = 1) { checked_ = check; }
  void SetText(const std::string& text) { text_ = text; }

  bool IsEnabled() const { return enabled_; }
  int GetCheck() const { return checked_; }
  const std::optional<std::string>& GetText() const { return text_; }

 private:
  unsigned id_;
  bool enabled_ = false;
  int checked_ = 0;
  std::optional<std::string> text_;
};

// An object that answers commands by number. Each class registers its handlers in its
// constructor; routing (OnCmdMsg) first asks this object's own handlers, and subclasses
// pass what they do not handle on to the next target in the chain.
class CCmdTarget {
 public:
  using Handler = std::function<void()>;
  using RangeHandler = std::function<void(unsigned id)>;
  using UpdateHandler = std::function<void(CCmdUI&)>;

  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Runs the command (update null) or fills its menu state (update given). True when a
  // handler of this target or of one further down the chain took it. A command that has
  // a handler but no update handler is enabled; one without a handler stays disabled.
  virtual bool OnCmdMsg(unsigned id, CCmdUI* update);

 protected:
  void OnCommand(unsigned id, Handler handler);
  void OnCommandRange(unsigned first, unsigned last, RangeHandler handler);
  void OnUpdateCommand(unsigned id, UpdateHandler handler);
  void OnUpdateCommandRange(unsigned first, unsigned last, UpdateHandler handler);
  // This target's own handlers only.
  bool DispatchOwn(unsigned id, CCmdUI* update);

 private:
  struct Entry {
    unsigned first;
    unsigned last;
    RangeHandler command;
    UpdateHandler update;
  };
  const Entry* findCommand(unsigned id) const;
  const Entry* findUpdate(unsigned id) const;
  std::vector<Entry> entries_;
};
