/*
 * Links factories into a tree by plain pointers: a factory enters its parent's list when
 * constructed and leaves it when destroyed. Names are searched depth first, the first concrete
 * factory breadth first. Destroying a node does not delete its children, so their lifetime is
 * managed elsewhere.
 */
#include "factory/FactoryBase.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <istream>
#include <ostream>

#include "factory/FactoryParams.h"

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, which a plain char can
           // hold, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

FactoryBase::FactoryBase(FactoryBase* parent, std::string longName, std::string shortName)
    : parent_(parent), longName_(std::move(longName)), shortName_(std::move(shortName)) {
  if (parent_) parent_->addChild(this);
}

FactoryBase::~FactoryBase() {
  if (parent_) parent_->removeChild(this);
  // A group may list factories that belong to another parent (the private initial-clustering
  // group does); only its own children lose their parent.
  for (FactoryBase* child : children_)
    if (child->parent_ == this) child->parent_ = nullptr;
}

std::unique_ptr<FactoryParams::List> FactoryBase::createParams(const FactoryParams::List&) const {
  return std::make_unique<FactoryParams::List>();
}

std::unique_ptr<FactoryParams::List> FactoryBase::createDefaultParams() const {
  return std::make_unique<FactoryParams::List>();
}

std::unique_ptr<CreatorBase> FactoryBase::createCreator(const FactoryParams::List&) const { return nullptr; }

// Leaves the child's own parent_ as it is, so a child listed here but belonging to another parent
// does not unlink itself from this list when destroyed.
void FactoryBase::addChild(FactoryBase* child) { children_.push_back(child); }

void FactoryBase::removeChild(FactoryBase* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  // An unknown child is ignored, and a child listed twice loses only its first entry.
  if (it != children_.end()) children_.erase(it);
}

void FactoryBase::writeShortName(std::ostream& out) const { out << shortName_ << '\n'; }

const FactoryBase* FactoryBase::findByShortName(std::string_view name) const {
  // The node is tested before its children, so a group wins over a descendant with the same short
  // name.
  if (equalIgnoringCase(shortName_, name)) return this;
  for (const FactoryBase* child : children_)
    if (const FactoryBase* found = child->findByShortName(name)) return found;
  return nullptr;
}

const FactoryBase* FactoryBase::readFactory(std::istream& in) const {
  std::string word;
  // Reads one whitespace-delimited word, the form writeShortName produces for a name without
  // spaces. Null means either no word or an unknown name.
  if (!(in >> word)) return nullptr;
  return findByShortName(word);
}

int FactoryBase::collectConcrete(std::vector<const FactoryBase*>& found) const {
  int appended = 0;
  if (!isAbstract()) {
    found.push_back(this);
    ++appended;
  }
  // A factory reachable through two groups is appended and counted twice.
  for (const FactoryBase* child : children_) appended += child->collectConcrete(found);
  return appended;
}

const FactoryBase* FactoryBase::firstConcrete() const {
  std::deque<const FactoryBase*> queue{this};
  while (!queue.empty()) {
    const FactoryBase* node = queue.front();
    queue.pop_front();
    if (!node->isAbstract()) return node;
    // Children go to the back of the queue, so nearer levels come first: under an abstract root
    // with abstract A and concrete B, B is returned even if A has a concrete child.
    queue.insert(queue.end(), node->children_.begin(), node->children_.end());
  }
  return nullptr;
}
