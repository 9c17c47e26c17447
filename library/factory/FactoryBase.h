#pragma once
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "factory/FactoryParams.h"

class FactoryBase;

// A configured maker: holds the parameter values chosen for one algorithm and makes the
// actual objects. Families (distances, metric, transforms, modifiers) add their own
// operations in a derived creator class.
class CreatorBase {
 public:
  virtual ~CreatorBase() = default;
  virtual std::unique_ptr<CreatorBase> clone() const = 0;
  // The factory that made this creator (a process-wide singleton).
  virtual const FactoryBase& getFactory() const = 0;
};

// Narrows a creator made through the generic interface to its family's creator type.
// Null stays null; a creator of another family is refused with std::invalid_argument.
template <class T>
std::unique_ptr<T> creatorAs(std::unique_ptr<CreatorBase> creator) {
  if (!creator) return nullptr;
  T* typed = dynamic_cast<T*>(creator.get());
  if (!typed) throw std::invalid_argument("The factory made a creator of another kind");
  creator.release();
  return std::unique_ptr<T>(typed);
}

// A node of the factory tree. Every configurable algorithm family is reached through it:
// group nodes (isAbstract() true) order the choices, concrete nodes turn a parameter list
// into a creator. Nodes are process-wide singletons, never copied; the tree is built once
// at start-up by registerFactories() (vekFactoryRegistry.h) and is read-only afterwards,
// so any thread may read it.
//
// Adding a factory:
//   class MyFactory : public SomeFamilyFactory {
//    public:
//     static MyFactory& instance() { return singletonFactory<MyFactory>(); }
//     MyFactory() : SomeFamilyFactory(&ParentFactory::instance(), "Long name", "SHORT") {}
//     ... override createDefaultParams / createParams / createCreator / isAbstract ...
//   };
// then add the line `MyFactory::instance();` at its place in registerFactories(): the
// position there is its position among its siblings (and so the default choice).
//
// Every operation that makes something (a list, a creator) hands ownership to the caller.
class FactoryBase {
 public:
  // Appends itself as the parent's last child when a parent is given.
  FactoryBase(FactoryBase* parent, std::string longName, std::string shortName);
  FactoryBase(const FactoryBase&) = delete;
  FactoryBase& operator=(const FactoryBase&) = delete;
  // Leaves the parent and detaches the children (they are not deleted).
  virtual ~FactoryBase();

  // A list for this factory made from a given one; the base ignores it and makes an empty
  // list. Concrete factories copy a list of their own type and otherwise make a default.
  virtual std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const;
  // The default list; the base makes an empty one.
  virtual std::unique_ptr<FactoryParams::List> createDefaultParams() const;
  // A creator configured from a list of this factory's own type; the base makes none.
  virtual std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const;
  // True for group nodes; every concrete factory returns false.
  virtual bool isAbstract() const { return true; }

  void addChild(FactoryBase* child);
  // Removes the first occurrence.
  void removeChild(FactoryBase* child);
  std::vector<FactoryBase*> copyChildren() const { return children_; }
  const std::vector<FactoryBase*>& getChildren() const { return children_; }
  FactoryBase* getParent() const { return parent_; }

  const std::string& getLongName() const { return longName_; }
  const std::string& getShortName() const { return shortName_; }
  // The short name and a line end.
  void writeShortName(std::ostream& out) const;

  // Depth-first from this node (itself first, then each child's subtree in registration
  // order), comparing the whole name without regard to case; null when absent.
  const FactoryBase* findByShortName(std::string_view name) const;
  // Reads one whitespace-delimited word and looks it up below this node; null when absent.
  const FactoryBase* readFactory(std::istream& in) const;
  // Appends the concrete factories of this subtree, depth-first; returns how many.
  int collectConcrete(std::vector<const FactoryBase*>& found) const;
  // The first concrete factory in breadth-first order starting with this node; null when
  // the subtree has none. The default of a factory-valued parameter.
  const FactoryBase* firstConcrete() const;

 protected:
  // createParams for a factory whose own list type is L: a copy of a list of exactly that
  // type, otherwise a default L.
  template <class L>
  static std::unique_ptr<FactoryParams::List> copyOrDefault(const FactoryParams::List& list) {
    const L* own = dynamic_cast<const L*>(&list);
    if (own && typeid(*own) == typeid(L)) return std::make_unique<L>(*own);
    return std::make_unique<L>();
  }

 private:
  std::vector<FactoryBase*> children_;
  FactoryBase* parent_;
  std::string longName_;
  std::string shortName_;
};

// Builds the whole factory tree once (in the calling thread; other threads wait for it).
// Calls made while the tree is being built return at once.
void ensureFactoryTree();

// Holds one factory singleton: made on first request, deleted once by release() or at exit.
template <class F>
class FactoryHolder {
 public:
  FactoryHolder() = default;
  FactoryHolder(const FactoryHolder&) = delete;
  FactoryHolder& operator=(const FactoryHolder&) = delete;
  ~FactoryHolder() { release(); }

  F& get() {
    if (!factory_) factory_ = std::make_unique<F>();
    return *factory_;
  }
  void release() { factory_.reset(); }

 private:
  std::unique_ptr<F> factory_;
};

// The accessor behind every F::instance(): the tree is complete before the first factory is
// handed out, whichever factory is asked for first.
template <class F>
F& singletonFactory() {
  static FactoryHolder<F> holder;
  ensureFactoryTree();
  return holder.get();
}
