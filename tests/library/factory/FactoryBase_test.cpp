/*
 * Checks the tree that factories form. A node registers itself with the parent given to its
 * constructor, and the searches walk down from whichever node they are called on. Lookup by name
 * and the collecting of concrete nodes go depth first, while the choice of a first concrete node
 * goes breadth first. Nodes are owned by whoever declares them, not by the tree, so destruction
 * has to undo the links in both directions. The last tests look at the defaults of the base class,
 * the root singleton and its holder.
 */
#include "factory/FactoryBase.h"

#include <gtest/gtest.h>

#include <sstream>

#include "factory/FactoryParams.h"
#include "factory/vekFactoryRegistry.h"

namespace {

// A concrete node of a private test tree (not a singleton).
class Leaf : public FactoryBase {
 public:
  using FactoryBase::FactoryBase;
  // The searches for concrete nodes go by this answer, not by whether a node has children. A plain
  // FactoryBase reports itself abstract.
  bool isAbstract() const override { return false; }
};

// Group "G" with subgroups "GA" (leaves GA1, GA2) and "GB" (leaf GB1), then leaf "G1".
struct SampleTree : ::testing::Test {
  // The order of these members builds the tree: a parent must be declared before its children, and
  // siblings are listed in the order of declaration. Destruction runs backwards, so children go
  // before their parents.
  FactoryBase root{nullptr, "Group", "G"};
  FactoryBase groupA{&root, "Group A", "GA"};
  Leaf a1{&groupA, "First of A", "GA1"};
  Leaf a2{&groupA, "Second of A", "GA2"};
  FactoryBase groupB{&root, "Group B", "GB"};
  Leaf b1{&groupB, "First of B", "GB1"};
  Leaf g1{&root, "Leaf of G", "G1"};

  std::vector<std::string> shortNamesOfChildren() const {
    std::vector<std::string> names;
    for (const FactoryBase* f : root.getChildren()) names.push_back(f->getShortName());
    return names;
  }
};

std::vector<std::string> shortNames(const std::vector<const FactoryBase*>& factories) {
  std::vector<std::string> names;
  for (const FactoryBase* f : factories) names.push_back(f->getShortName());
  return names;
}

// Only direct children are listed: the leaves GA1, GA2 and GB1 belong to their groups and do not
// count among the three.
TEST_F(SampleTree, ChildrenFollowRegistrationOrder) {
  ASSERT_EQ(root.getChildren().size(), 3u);
  EXPECT_EQ(root.getChildren()[0], &groupA);
  EXPECT_EQ(root.getChildren()[1], &groupB);
  EXPECT_EQ(root.getChildren()[2], &g1);
  EXPECT_EQ(a2.getParent(), &groupA);
  EXPECT_EQ(root.getParent(), nullptr);
}

// The search begins with the start node itself and stays within its subtree, so GB1 is not found
// from group A. The whole name must match: "GA" gives the group and not GA1, and a trailing blank
// finds nothing.
TEST_F(SampleTree, FindByShortNameIgnoresCaseAndSearchesDepthFirst) {
  EXPECT_EQ(root.findByShortName("ga2"), &a2);
  EXPECT_EQ(root.findByShortName("G"), &root);
  EXPECT_EQ(root.findByShortName("GB1"), &b1);
  EXPECT_EQ(root.findByShortName("GA"), &groupA);
  EXPECT_EQ(groupA.findByShortName("GB1"), nullptr);
  EXPECT_EQ(root.findByShortName("nothing"), nullptr);
  EXPECT_EQ(root.findByShortName("GA1 "), nullptr);
}

// Both extra nodes come after G1 and their names differ only in case. From the root the one
// registered first wins, but a search started at the leaf meets the leaf first.
TEST_F(SampleTree, SameShortNameResolvesToTheFirstInOrderOrToTheStartNode) {
  FactoryBase sharedGroup{&root, "Shared group", "DUP"};
  Leaf sharedLeaf{&root, "Shared leaf", "dup"};
  EXPECT_EQ(root.findByShortName("DUP"), &sharedGroup);
  EXPECT_EQ(sharedLeaf.findByShortName("DUP"), &sharedLeaf);
}

// Blanks and line ends before a word are skipped, so two calls read the two lines. The third finds
// no word left and gives null.
TEST_F(SampleTree, ReadFactoryReadsOneWord) {
  std::istringstream in("  gb1\nGA2");
  EXPECT_EQ(root.readFactory(in), &b1);
  EXPECT_EQ(root.readFactory(in), &a2);
  EXPECT_EQ(root.readFactory(in), nullptr);
}

TEST_F(SampleTree, WriteShortNameEndsTheLine) {
  std::ostringstream out;
  a1.writeShortName(out);
  EXPECT_EQ(out.str(), "GA1\n");
}

TEST_F(SampleTree, CollectConcreteIsDepthFirst) {
  std::vector<const FactoryBase*> found{&g1};
  // Found nodes are appended to what the vector already holds, and the result counts only those
  // added: 4, although the vector then has 5 entries and G1 twice.
  EXPECT_EQ(root.collectConcrete(found), 4);
  EXPECT_EQ(shortNames(found), (std::vector<std::string>{"G1", "GA1", "GA2", "GB1", "G1"}));
  found.clear();
  EXPECT_EQ(b1.collectConcrete(found), 1);
}

TEST_F(SampleTree, FirstConcreteIsBreadthFirst) {
  // G1 sits one level below G, the leaves of GA two levels.
  EXPECT_EQ(root.firstConcrete(), &g1);
  // A group answers with its first concrete child, a concrete node with itself, and a group
  // without any concrete node below it with null.
  EXPECT_EQ(groupA.firstConcrete(), &a1);
  EXPECT_EQ(a2.firstConcrete(), &a2);
  FactoryBase empty{nullptr, "Empty", "E"};
  EXPECT_EQ(empty.firstConcrete(), nullptr);
}

TEST_F(SampleTree, FirstConcreteOfGroupOfGroupsIsFirstGrandchild) {
  FactoryBase top{nullptr, "Top", "T"};
  FactoryBase left{&top, "Left", "TL"};
  FactoryBase deep{&left, "Deep", "TLD"};
  Leaf deepLeaf{&deep, "Deep leaf", "TLD1"};
  FactoryBase right{&top, "Right", "TR"};
  Leaf rightLeaf{&right, "Right leaf", "TR1"};
  // The leaf under Deep is three levels down and the one under Right two, so the nearer one wins
  // although Left was registered first. A depth-first search would give deepLeaf.
  EXPECT_EQ(top.firstConcrete(), &rightLeaf);
}

TEST_F(SampleTree, DestroyingANodeDetachesItFromParentAndChildren) {
  auto group = std::make_unique<FactoryBase>(&root, "Temporary", "TMP");
  Leaf child{group.get(), "Child", "TMP1"};
  EXPECT_EQ(root.getChildren().size(), 4u);
  // The group is destroyed while its child still lives. The child's parent pointer must be cleared
  // at this point, or it would refer to a destroyed node.
  group.reset();
  EXPECT_EQ(root.getChildren().size(), 3u);
  EXPECT_EQ(child.getParent(), nullptr);
}

TEST_F(SampleTree, DestroyingAGroupLeavesTheParentOfAChildItOnlyLists) {
  auto lister = std::make_unique<FactoryBase>(nullptr, "Lister", "LST");
  // addChild only enters the node in the list and leaves its parent as it was. The destructor may
  // therefore clear the parent only of children that point back to the node being destroyed.
  lister->addChild(&a1);
  lister.reset();
  EXPECT_EQ(a1.getParent(), &groupA);
}

TEST_F(SampleTree, AddAndRemoveChild) {
  root.removeChild(&groupB);
  EXPECT_EQ(shortNamesOfChildren(), (std::vector<std::string>{"GA", "G1"}));
  // A node added again goes to the end, so GB, which stood between GA and G1, now follows G1.
  // Removing it took it off the list without destroying it.
  root.addChild(&groupB);
  EXPECT_EQ(shortNamesOfChildren(), (std::vector<std::string>{"GA", "G1", "GB"}));
  root.removeChild(&a1);  // not a child: nothing changes
  EXPECT_EQ(root.copyChildren().size(), 3u);
}

TEST(FactoryBaseDefaults, GroupMakesEmptyListsAndNoCreator) {
  FactoryBase group{nullptr, "Group", "G"};
  EXPECT_TRUE(group.isAbstract());
  EXPECT_EQ(group.createDefaultParams()->getCount(), 0);
  EXPECT_EQ(group.createParams(FactoryParams::List())->getCount(), 0);
  // A group cannot build anything, so callers must be ready for a null creator, whereas the two
  // parameter lists are empty but never null.
  EXPECT_EQ(group.createCreator(FactoryParams::List()), nullptr);
}

TEST(FactoryTree, RootIsObject) {
  const ObjectFactory& root = ObjectFactory::instance();
  EXPECT_EQ(root.getShortName(), "O");
  EXPECT_EQ(root.getLongName(), "Object");
  EXPECT_EQ(root.getParent(), nullptr);
  // The addresses are compared because the tree links nodes by pointer: a second root object would
  // have children of its own.
  EXPECT_EQ(&ObjectFactory::instance(), &root);
  EXPECT_EQ(root.findByShortName("o"), &root);
}

TEST(FactoryHolder, MakesOnceAndReleases) {
  FactoryHolder<ObjectFactory> holder;
  ObjectFactory& first = holder.get();
  EXPECT_EQ(&holder.get(), &first);
  holder.release();
  // A second release finds the holder already empty and must do nothing.
  holder.release();
}

}  // namespace
