#pragma once
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

class FactoryBase;
class CreatorBase;

// Typed parameter lists: plain data through which every factory and learner is
// configured. The generic parameter dialog builds its editors from the parameter kinds
// alone, so a new algorithm only declares its list:
//
//   class MyList : public FactoryParams::ListOf<MyList> {
//    public:
//     FactoryParams::Number<int> count{"Count", "How many", 1, 100, 5};
//     FactoryParams::Factory metric{"Metric", "Metric", vekMetric::Factory::instance(), nullptr, false};
//     int getCount() const override { return 2; }
//     FactoryParams::Base* getParam(int i) override { return pick(i, {&count, &metric}); }
//   };
//
// ListOf supplies clone() through the copy constructor, so members must copy deeply (every
// kind below does). The kinds do not check values; the dialog does (Number::check).
namespace FactoryParams {

// Name (the dialog's label) and description of one parameter.
class Base {
 public:
  Base(std::string name, std::string description) : name_(std::move(name)), description_(std::move(description)) {}
  virtual ~Base() = default;
  const std::string& getName() const { return name_; }
  const std::string& getDescription() const { return description_; }

 private:
  std::string name_;
  std::string description_;
};

// A bounded number: int, double, or bool (bounds 0 and 1).
template <class T>
class Number : public Base {
 public:
  Number(std::string name, std::string description, T minimum, T maximum, T value)
      : Base(std::move(name), std::move(description)), minimum_(minimum), maximum_(maximum), value_(value) {}
  T getValue() const { return value_; }
  // Stores without a bound check.
  void set(T value) { value_ = value; }
  T getMin() const { return minimum_; }
  T getMax() const { return maximum_; }
  // Within the bounds, both included.
  bool check(T value) const { return minimum_ <= value && value <= maximum_; }

 private:
  T minimum_;
  T maximum_;
  T value_;
};

// A choice among a fixed number of texts, by index.
class Enum : public Base {
 public:
  Enum(std::string name, std::string description, int selected)
      : Base(std::move(name), std::move(description)), selected_(selected) {}
  virtual std::string getText(int i) const = 0;
  virtual int getCount() const = 0;
  int getSelected() const { return selected_; }
  void setSelected(int selected) { selected_ = selected; }

 private:
  int selected_;
};

// An Enum over a static table of texts (not owned; it must outlive every copy).
class StringEnum : public Enum {
 public:
  StringEnum(std::string name, std::string description, int count, const char* const* table, int selected)
      : Enum(std::move(name), std::move(description), selected), count_(count), table_(table) {}
  std::string getText(int i) const override { return table_[i]; }
  int getCount() const override { return count_; }

 private:
  int count_;
  const char* const* table_;
};

class List;

// A factory chosen among the concrete factories below a group, with the chosen factory's
// own nested list. Copies are deep: the template and the nested list are cloned.
class Factory : public Base {
 public:
  // Without an initial choice the group's first concrete factory is chosen, unless "None"
  // is allowed, in which case nothing is.
  Factory(std::string name, std::string description, const FactoryBase& group, const FactoryBase* initial,
          bool allowsNone);
  Factory(const Factory& other);
  Factory& operator=(const Factory& other);
  ~Factory() override;

  const FactoryBase& getGroup() const { return *group_; }
  bool allowsNone() const { return allowsNone_; }
  const FactoryBase* getChosen() const { return chosen_; }
  // The chosen factory's list (null when nothing is chosen).
  List* getParams() { return params_.get(); }
  const List* getParams() const { return params_.get(); }
  // A list the nested lists are made from on select (through the factory's createParams).
  void setTemplate(std::unique_ptr<List> templateList);
  const List* getTemplate() const { return template_.get(); }

  // Stores the choice and makes its nested list: from the template when one is set,
  // otherwise the factory's default list; none for none.
  void select(const FactoryBase* factory);
  // The chosen factory's creator from the nested list; null when nothing is chosen.
  std::unique_ptr<CreatorBase> createCreator() const;

 private:
  const FactoryBase* group_;
  std::unique_ptr<List> template_;
  bool allowsNone_;
  const FactoryBase* chosen_ = nullptr;
  std::unique_ptr<List> params_;
};

// The parameter list base: no parameters.
class List {
 public:
  // What the dialog does after the user changed a parameter, before calling onChanged.
  enum ChangeAction { NoAction = 0, ReloadEditors = 1, StoreAndReload = 2 };

  List() = default;
  List(const List&) = default;
  List& operator=(const List&) = default;
  virtual ~List() = default;
  virtual int getCount() const { return 0; }
  // Parameter i in the list's fixed order; null out of range.
  virtual Base* getParam(int i) { return nullptr; }
  const Base* getParam(int i) const { return const_cast<List*>(this)->getParam(i); }
  // A new deep copy of the same type.
  virtual std::unique_ptr<List> clone() const { return std::make_unique<List>(*this); }
  // Told after the dialog stored a change of parameter i.
  virtual void onChanged(int i) {}
  virtual int changeAction(int i) const { return NoAction; }

 protected:
  // Parameter i of the given ones, null out of range.
  static Base* pick(int i, std::initializer_list<Base*> params) {
    return i >= 0 && i < static_cast<int>(params.size()) ? params.begin()[i] : nullptr;
  }
};

// Base of a concrete list type D: clone() copies a D.
template <class D>
class ListOf : public List {
 public:
  std::unique_ptr<List> clone() const override { return std::make_unique<D>(static_cast<const D&>(*this)); }
};

// A list of exactly one parameter, held by pointer and not owned: a copy points at the same
// parameter.
template <class P>
class SingleList : public ListOf<SingleList<P>> {
 public:
  explicit SingleList(P* param) : param_(param) {}
  int getCount() const override { return 1; }
  Base* getParam(int) override { return param_; }
  P* get() const { return param_; }

 private:
  P* param_;
};

// The list a factory expects in createCreator; another type is refused with
// std::invalid_argument.
template <class L>
const L& listAs(const List& list) {
  const L* typed = dynamic_cast<const L*>(&list);
  if (!typed) throw std::invalid_argument("Wrong parameter list for the factory");
  return *typed;
}

}  // namespace FactoryParams
