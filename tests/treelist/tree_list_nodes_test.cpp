#include "treemodel/tree_list_nodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/check_ui_thread.h"

namespace {
using DuiLib::CTreeListNodes;
using DuiLib::TreeNodeId;

std::uint32_t Serial(TreeNodeId id) { return static_cast<std::uint32_t>(id >> 32); }

class Data : public IRefObjectImpl<IRefObject> {};

// Data that names its node; its text is overwritten when it goes, so a key
// read after that shows.
class NamedData : public IRefObjectImpl<IRefObject>, public DuiLib::INodeKeySource {
 public:
  explicit NamedData(std::wstring name) : name_(std::move(name)) {}
  ~NamedData() override { name_.assign(name_.size(), L'#'); }
  std::wstring_view NodeKey() const noexcept override { return name_; }
  std::wstring name_;
};

// Records the expand hooks the model calls.
class RecordingTree : public CTreeListNodes {
 public:
  struct Collapse {
    TreeNodeId id;
    bool refresh;
    int flag;
  };
  std::vector<TreeNodeId> expanding;
  std::vector<Collapse> collapsing;
  int refreshes = 0;

 protected:
  void OnNodeExpanding(TreeNodeId id, int, int, int) override { expanding.push_back(id); }
  void OnNodeCollapsing(TreeNodeId id, bool refresh, int flag, int, int) override {
    collapsing.push_back({id, refresh, flag});
  }
  void RefreshRows() override { ++refreshes; }
};

std::vector<TreeNodeId> Children(const CTreeListNodes& tree, TreeNodeId parent) {
  std::vector<TreeNodeId> out;
  TreeNodeId node = parent ? tree.GetFirstChildNode(parent) : tree.GetFirstTopNode();
  while (node) {
    out.push_back(node);
    node = tree.GetNextSiblingNode(node);
  }
  return out;
}

std::vector<TreeNodeId> ChildrenBackwards(const CTreeListNodes& tree, TreeNodeId parent) {
  std::vector<TreeNodeId> out;
  TreeNodeId node = parent ? tree.GetLastChildNode(parent) : tree.GetLastTopNode();
  while (node) {
    out.insert(out.begin(), node);
    node = tree.GetPrevSiblingNode(node);
  }
  return out;
}

class TreeListNodesTest : public ::testing::Test {
 protected:
  void SetUp() override { base::ResetUiThreadForTesting(); }
  RecordingTree tree;
};

TEST_F(TreeListNodesTest, InsertFirstReversesInsertAfterLastAppends) {
  const TreeNodeId folder = tree.InsertNode(L"f", L"", nullptr, 0, 0);
  const TreeNodeId a = tree.InsertNode(L"a", L"", nullptr, folder, 0);
  const TreeNodeId b = tree.InsertNode(L"b", L"", nullptr, folder, 0);
  const TreeNodeId c = tree.InsertNode(L"c", L"", nullptr, folder, 0);
  EXPECT_EQ(Children(tree, folder), (std::vector<TreeNodeId>{c, b, a}));
  const TreeNodeId d = tree.InsertNode(L"d", L"", nullptr, folder, tree.GetLastChildNode(folder));
  const TreeNodeId e = tree.InsertNode(L"e", L"", nullptr, folder, b);  // in the middle
  const std::vector<TreeNodeId> expected{c, b, e, a, d};
  EXPECT_EQ(Children(tree, folder), expected);
  EXPECT_EQ(ChildrenBackwards(tree, folder), expected);  // both link directions agree
  EXPECT_EQ(tree.GetParentNode(folder), 0u);
  EXPECT_EQ(tree.GetParentNode(a), folder);
  EXPECT_EQ(tree.GetPrevSiblingNode(c), 0u);
  EXPECT_EQ(tree.GetNextSiblingNode(d), 0u);
  EXPECT_EQ(tree.GetRootNode(), 0u);
  EXPECT_FALSE(tree.HasNode(0));
}

TEST_F(TreeListNodesTest, BadParentOrAfterFailsAndUsesNoSerial) {
  EXPECT_EQ(tree.InsertNode(L"x", L"", nullptr, 0x500000001ull, 0), 0u);
  EXPECT_EQ(tree.InsertNode(L"x", L"", nullptr, 0, 0x700000001ull), 0u);
  EXPECT_EQ(tree.GetFirstTopNode(), 0u);
  const TreeNodeId first = tree.InsertNode(L"a", nullptr, nullptr, 0, 0);
  EXPECT_EQ(Serial(first), 1u);
  tree.RemoveNode(first);
  EXPECT_FALSE(tree.HasNode(first));
  const TreeNodeId second = tree.InsertNode(L"b", nullptr, nullptr, 0, 0);
  EXPECT_EQ(Serial(second), 2u);  // a freed serial is not reused at once
  EXPECT_NE(second, first);
}

TEST_F(TreeListNodesTest, RemoveTakesTheSubtreeAndRelinksSiblings) {
  const TreeNodeId a = tree.InsertNode(L"a", L"", nullptr, 0, 0);
  const TreeNodeId b = tree.InsertNode(L"b", L"", nullptr, 0, a);
  const TreeNodeId c = tree.InsertNode(L"c", L"", nullptr, 0, b);
  const TreeNodeId b1 = tree.InsertNode(L"b1", L"", nullptr, b, 0);
  const TreeNodeId b2 = tree.InsertNode(L"b2", L"", nullptr, b, b1);
  const TreeNodeId b21 = tree.InsertNode(L"b21", L"", nullptr, b2, 0);
  tree.SetSelectedNode(b21);
  EXPECT_TRUE(tree.RemoveNode(b));
  for (TreeNodeId gone : {b, b1, b2, b21}) EXPECT_FALSE(tree.HasNode(gone));
  // A removed node is selected and focused no more, its subtree's neither.
  EXPECT_FALSE(tree.IsNodeSelected(b21));
  EXPECT_EQ(tree.GetFocusedNode(), 0u);
  EXPECT_EQ(tree.Selection().Count(), 0u);
  EXPECT_EQ(Children(tree, 0), (std::vector<TreeNodeId>{a, c}));
  EXPECT_EQ(ChildrenBackwards(tree, 0), (std::vector<TreeNodeId>{a, c}));
  EXPECT_TRUE(tree.RemoveNode(b));  // a stale id is no error
  tree.RemoveNode(a);
  tree.RemoveNode(c);
  EXPECT_EQ(tree.GetFirstTopNode(), 0u);
  EXPECT_EQ(tree.GetLastTopNode(), 0u);
}

TEST_F(TreeListNodesTest, NodesReleaseTheirDataWhenRemovedOrDestroyed) {
  CAutoRefPtr<Data> kept(new Data());
  CAutoRefPtr<Data> in_tree(new Data());
  {
    CTreeListNodes local;
    const TreeNodeId folder = local.InsertNode(L"f", L"", in_tree.get(), 0, 0);
    const TreeNodeId child = local.InsertNode(L"c", L"", kept.get(), folder, 0);
    local.InsertNode(L"d", L"", kept.get(), folder, child);
    EXPECT_EQ(kept->GetRefCount(), 3);
    EXPECT_EQ(local.GetNodeData(child), kept.get());
    local.RemoveNode(child);
    EXPECT_EQ(kept->GetRefCount(), 2);  // the removed node let go of its data
  }
  // Links between relatives are counted both ways; the tree still frees them all.
  EXPECT_EQ(kept->GetRefCount(), 1);
  EXPECT_EQ(in_tree->GetRefCount(), 1);
}

TEST_F(TreeListNodesTest, AKeyReadFromTheDataOutlivesTheData) {
  CAutoRefPtr<NamedData> named(new NamedData(L"clip.mp4"));
  CAutoRefPtr<Data> other(new Data());
  const TreeNodeId first = tree.InsertNodeKeyedByData(named.get(), L"t.xml", named.get(), 0, 0);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(tree.FindNode(first)->keyText.view(), L"clip.mp4");
  named->name_ = L"renamed.mp4";  // read, not copied
  EXPECT_EQ(tree.FindNode(first)->keyText.view(), L"renamed.mp4");
  named = nullptr;  // the node holds the last reference
  // Replaced data takes its text with it: the node keeps a copy of the key.
  tree.SetNodeData(first, other.get());
  EXPECT_EQ(tree.FindNode(first)->keyText.view(), L"renamed.mp4");
  // A key source without data to hold it is refused, like an unknown parent.
  NamedData loose(L"x");
  EXPECT_EQ(tree.InsertNodeKeyedByData(&loose, L"t.xml", nullptr, 0, 0), 0u);
  CAutoRefPtr<NamedData> again(new NamedData(L"a"));
  EXPECT_EQ(tree.InsertNodeKeyedByData(again.get(), L"t.xml", again.get(), 0x900000001ull, 0), 0u);
  EXPECT_EQ(Children(tree, 0), std::vector<TreeNodeId>{first});
}

TEST_F(TreeListNodesTest, RemovingTheLastExpandedNodeMovesItToAnExpandedParent) {
  const TreeNodeId top = tree.InsertNode(L"top", L"", nullptr, 0, 0);
  const TreeNodeId inner = tree.InsertNode(L"inner", L"", nullptr, top, 0);
  tree.ExpandNode(top, 0);
  tree.ExpandNode(inner, 0);
  ASSERT_EQ(tree.GetLastExpandedNode(), inner);
  tree.RemoveNode(inner);
  EXPECT_EQ(tree.GetLastExpandedNode(), top);
  tree.RemoveNode(top);
  EXPECT_EQ(tree.GetLastExpandedNode(), top);  // a top-level node has no parent to take over
}

TEST_F(TreeListNodesTest, ExpandingCollapsesExpandedSiblingsFirst) {
  const TreeNodeId a = tree.InsertNode(L"a", L"", nullptr, 0, 0);
  const TreeNodeId b = tree.InsertNode(L"b", L"", nullptr, 0, a);
  tree.ExpandNode(a, 1);
  tree.ExpandNode(b, 7);
  EXPECT_FALSE(tree.IsNodeExpanded(a));
  EXPECT_TRUE(tree.IsNodeExpanded(b));
  ASSERT_EQ(tree.collapsing.size(), 1u);
  EXPECT_EQ(tree.collapsing[0].id, a);
  EXPECT_FALSE(tree.collapsing[0].refresh);
  EXPECT_EQ(tree.collapsing[0].flag, 7);
  EXPECT_EQ(tree.GetLastExpandedNode(), b);

  const std::size_t hooks = tree.expanding.size();
  tree.ExpandNode(b, 1);  // already expanded: no hook
  EXPECT_EQ(tree.expanding.size(), hooks);
  tree.CollapseNode(b, true, 1);
  EXPECT_FALSE(tree.IsNodeExpanded(b));
  EXPECT_EQ(tree.GetLastExpandedNode(), b);  // collapsing does not change it
  tree.ExpandNode(0, 0);                     // no node: nothing
  EXPECT_FALSE(tree.IsNodeExpanded(0));
}

TEST_F(TreeListNodesTest, DataTypeTextAndInteger) {
  const TreeNodeId n = tree.InsertNode(L"n", L"", nullptr, 0, 0);
  EXPECT_EQ(tree.GetNodeDataTypeInt(n), 0);
  EXPECT_EQ(tree.GetNodeDataType(n), L"");
  tree.SetNodeDataTypeInt(n, -5);
  EXPECT_EQ(tree.GetNodeDataTypeInt(n), -5);
  EXPECT_EQ(tree.GetNodeDataType(n), L"-5");
  tree.SetNodeDataType(n, L"12abc");
  EXPECT_EQ(tree.GetNodeDataTypeInt(n), 12);
  tree.SetNodeDataType(0x900000001ull, L"1");  // no such node: nothing
  EXPECT_EQ(tree.GetNodeDataType(0x900000001ull), L"");
}

// A type is kept as a number where its text is one; every text set reads
// back as it was set, and its number as the text's leading digits.
TEST_F(TreeListNodesTest, DataTypeTextReadsBackAsSet) {
  const struct {
    const wchar_t* text;
    int number;
  } kCases[] = {
      {L"2", 2},   {L"-17", -17}, {L"007", 7},        {L"+3", 3},         {L" 4", 4},
      {L"-0", 0},  {L"", 0},      {L"99999999999", 2147483647}, {L"2147483647", 2147483647}, {L"x", 0},
  };
  const TreeNodeId n = tree.InsertNode(L"n", L"", nullptr, 0, 0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    tree.SetNodeDataType(n, c.text);
    EXPECT_EQ(tree.GetNodeDataType(n), c.text);
    EXPECT_EQ(tree.GetNodeDataTypeInt(n), c.number);
    // A number set afterwards replaces the text whole.
    tree.SetNodeDataTypeInt(n, 5);
    EXPECT_EQ(tree.GetNodeDataType(n), L"5");
    EXPECT_EQ(tree.GetNodeDataTypeInt(n), 5);
  }
}

TEST_F(TreeListNodesTest, TemplateNamesAreKeptPerNode) {
  const TreeNodeId a = tree.InsertNode(L"a", L"rows/a.xml", nullptr, 0, 0);
  const TreeNodeId b = tree.InsertNode(L"b", L"rows/b.xml", nullptr, 0, a);
  const TreeNodeId c = tree.InsertNode(L"c", nullptr, nullptr, 0, b);
  const std::wstring made = std::wstring(L"rows/") + L"a.xml";  // the same name from another buffer
  const TreeNodeId d = tree.InsertNode(L"d", made.c_str(), nullptr, 0, c);
  EXPECT_EQ(tree.FindNode(a)->templateName.str(), L"rows/a.xml");
  EXPECT_EQ(tree.FindNode(b)->templateName.str(), L"rows/b.xml");
  EXPECT_TRUE(tree.FindNode(c)->templateName.empty());
  EXPECT_EQ(tree.FindNode(d)->templateName.str(), L"rows/a.xml");
  tree.FindNode(a)->templateName = std::wstring_view(L"rows/c.xml");
  EXPECT_EQ(tree.FindNode(a)->templateName.str(), L"rows/c.xml");
  EXPECT_EQ(tree.FindNode(d)->templateName.str(), L"rows/a.xml");
  tree.FindNode(a)->templateName.clear();
  EXPECT_TRUE(tree.FindNode(a)->templateName.empty());
}

TEST_F(TreeListNodesTest, MoveNodeReordersAmongSiblings) {
  const TreeNodeId a = tree.InsertNode(L"a", L"", nullptr, 0, 0);
  const TreeNodeId b = tree.InsertNode(L"b", L"", nullptr, 0, a);
  const TreeNodeId c = tree.InsertNode(L"c", L"", nullptr, 0, b);
  EXPECT_TRUE(tree.MoveNode(0, a));  // first child to the front: unchanged
  EXPECT_EQ(Children(tree, 0), (std::vector<TreeNodeId>{a, b, c}));
  EXPECT_TRUE(tree.MoveNode(0, c));
  EXPECT_TRUE(tree.MoveNode(c, a));
  EXPECT_EQ(Children(tree, 0), (std::vector<TreeNodeId>{c, a, b}));
  EXPECT_EQ(ChildrenBackwards(tree, 0), (std::vector<TreeNodeId>{c, a, b}));
  EXPECT_FALSE(tree.MoveNode(b, b));
  EXPECT_FALSE(tree.MoveNode(0, 0x900000001ull));
}

// A folder with four children, another folder with one, an empty one and an
// unknown id: what SetChildOrder is given in the cases below.
class ChildOrderTest : public TreeListNodesTest {
 protected:
  ChildOrderTest() {
    folder = tree.InsertNode(L"f", L"", nullptr, 0, 0);
    other = tree.InsertNode(L"o", L"", nullptr, 0, folder);
    empty = tree.InsertNode(L"e", L"", nullptr, 0, other);
    TreeNodeId after = 0;
    for (TreeNodeId& child : kids) after = child = tree.InsertNode(L"k", L"", nullptr, folder, after);
    other_child = tree.InsertNode(L"q", L"", nullptr, other, 0);
  }
  // The children both ways, checked to agree and to name their parent.
  std::vector<TreeNodeId> Order(TreeNodeId parent) const {
    const std::vector<TreeNodeId> forward = Children(tree, parent);
    EXPECT_EQ(ChildrenBackwards(tree, parent), forward);
    for (TreeNodeId child : forward) EXPECT_EQ(tree.GetParentNode(child), parent);
    return forward;
  }
  TreeNodeId folder = 0, other = 0, empty = 0, other_child = 0;
  TreeNodeId kids[4]{};
  static constexpr TreeNodeId kUnknown = 0x900000001ull;
};

TEST_F(ChildOrderTest, ListedChildrenComeFirstTheRestKeepTheirOrder) {
  const auto [a, b, c, d] = kids;
  const struct {
    std::vector<TreeNodeId> order;
    std::vector<TreeNodeId> expected;
  } cases[] = {
      {{d, c, b, a}, {d, c, b, a}},  // every child
      {{b, d, a, c}, {b, d, a, c}},
      {{c}, {c, b, d, a}},           // one listed: the rest follow as they were
      {{a, d}, {a, d, c, b}},
      {{}, {a, d, c, b}},            // nothing listed: nothing changes
  };
  for (const auto& c_ : cases) {
    EXPECT_TRUE(tree.SetChildOrder(folder, c_.order));
    EXPECT_EQ(Order(folder), c_.expected);
  }
  EXPECT_EQ(tree.GetFirstChildNode(folder), a);
  EXPECT_EQ(tree.GetLastChildNode(folder), b);
  EXPECT_EQ(Order(other), (std::vector<TreeNodeId>{other_child}));  // another parent is untouched
  EXPECT_EQ(Order(0), (std::vector<TreeNodeId>{folder, other, empty}));

  // The top level is ordered the same way.
  EXPECT_TRUE(tree.SetChildOrder(0, std::vector<TreeNodeId>{empty, folder}));
  EXPECT_EQ(Order(0), (std::vector<TreeNodeId>{empty, folder, other}));
  EXPECT_EQ(tree.GetLastTopNode(), other);
}

TEST_F(ChildOrderTest, BadIdsAreRefusedAndChangeNothing) {
  const auto [a, b, c, d] = kids;
  const std::vector<TreeNodeId> bad_orders[] = {
      {a, other_child},  // another parent's child
      {a, other},        // a node of the parent's own level
      {a, kUnknown},
      {b, 0},
      {a, b, a},         // one child twice
      {c, d, b, a, a},   // more ids than children
  };
  for (const auto& order : bad_orders) {
    EXPECT_FALSE(tree.SetChildOrder(folder, order));
    EXPECT_EQ(Order(folder), (std::vector<TreeNodeId>{a, b, c, d}));
  }
  EXPECT_FALSE(tree.SetChildOrder(kUnknown, std::vector<TreeNodeId>{}));
  EXPECT_FALSE(tree.SetChildOrder(0, std::vector<TreeNodeId>{a}));  // a child, not a top node
  EXPECT_EQ(Order(0), (std::vector<TreeNodeId>{folder, other, empty}));
  // A refusal leaves no node marked: the same ids, once valid, are taken.
  EXPECT_TRUE(tree.SetChildOrder(folder, std::vector<TreeNodeId>{b, a}));
  EXPECT_EQ(Order(folder), (std::vector<TreeNodeId>{b, a, c, d}));
}

TEST_F(ChildOrderTest, EmptyParentAndSingleChild) {
  EXPECT_TRUE(tree.SetChildOrder(empty, std::vector<TreeNodeId>{}));
  EXPECT_EQ(tree.GetFirstChildNode(empty), 0u);
  EXPECT_EQ(tree.GetLastChildNode(empty), 0u);
  EXPECT_FALSE(tree.SetChildOrder(empty, std::vector<TreeNodeId>{kids[0]}));
  EXPECT_EQ(tree.GetFirstChildNode(empty), 0u);

  for (const auto& order : {std::vector<TreeNodeId>{other_child}, std::vector<TreeNodeId>{}}) {
    EXPECT_TRUE(tree.SetChildOrder(other, order));
    EXPECT_EQ(tree.GetFirstChildNode(other), other_child);
    EXPECT_EQ(tree.GetLastChildNode(other), other_child);
    EXPECT_EQ(tree.GetPrevSiblingNode(other_child), 0u);
    EXPECT_EQ(tree.GetNextSiblingNode(other_child), 0u);
  }
}

TEST_F(ChildOrderTest, InsertMoveAndRemoveWorkOnTheNewOrder) {
  const auto [a, b, c, d] = kids;
  ASSERT_TRUE(tree.SetChildOrder(folder, std::vector<TreeNodeId>{d, b, c, a}));
  const TreeNodeId e = tree.InsertNode(L"e", L"", nullptr, folder, tree.GetLastChildNode(folder));
  EXPECT_TRUE(tree.MoveNode(0, c));
  tree.RemoveNode(b);
  EXPECT_EQ(Order(folder), (std::vector<TreeNodeId>{c, d, a, e}));
  // The model still knows how many children there are: all listed is taken,
  // one more than there are is refused.
  EXPECT_TRUE(tree.SetChildOrder(folder, std::vector<TreeNodeId>{e, a, d, c}));
  EXPECT_EQ(Order(folder), (std::vector<TreeNodeId>{e, a, d, c}));
  EXPECT_FALSE(tree.SetChildOrder(folder, std::vector<TreeNodeId>{e, a, d, c, b}));
  tree.RemoveNode(folder);
  for (TreeNodeId gone : {a, c, d, e}) EXPECT_FALSE(tree.HasNode(gone));
  EXPECT_EQ(Order(0), (std::vector<TreeNodeId>{other, empty}));
}

TEST_F(TreeListNodesTest, ReorderedNodesStillReleaseTheirData) {
  CAutoRefPtr<Data> data(new Data());
  {
    CTreeListNodes local;
    std::vector<TreeNodeId> ids;
    TreeNodeId after = 0;
    for (int i = 0; i < 5; ++i) ids.push_back(after = local.InsertNode(L"n", L"", data.get(), 0, after));
    ASSERT_TRUE(local.SetChildOrder(0, std::vector<TreeNodeId>{ids[3], ids[0], ids[4]}));
    EXPECT_EQ(data->GetRefCount(), 6);
    local.RemoveNode(ids[0]);
    EXPECT_EQ(data->GetRefCount(), 5);
  }
  EXPECT_EQ(data->GetRefCount(), 1);  // the links were counted right: every node went
}

}  // namespace
