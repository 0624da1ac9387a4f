// What a typed find text matches, what the narrowed list lists, and how the
// count reads: plain code, no window.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings.h"
#include "library/local_list_view.h"
#include "locallist/find_text.h"
#include "locallist/find_index.h"
#include "treemodel/tree_list_nodes.h"

namespace {

using DuiLib::TreeNodeId;
using locallist::FindText;

struct MatchCase {
  const wchar_t* typed;
  const wchar_t* name;
  bool matches;
};

TEST(FindTextTest, MatchesNamesThatContainTheTextInEitherCaseAndWidth) {
  const MatchCase cases[] = {
      {L"clip", L"My CLIP 01.mp4", true},        // ASCII case
      {L"CLIP", L"my clip 01.mp4", true},
      {L"ｃｌｉｐ", L"My Clip.mp4", true},         // full-width typed, ASCII name
      {L"clip", L"ＭＹ　ＣＬＩＰ.mp4", true},      // ASCII typed, full-width name
      {L"y c", L"ＭＹ　ＣＬＩＰ.mp4", true},       // the ideographic space is a space
      {L"日落", L"海边的日落.mp4", true},          // ideographs compare as they are
      {L"日出", L"海边的日落.mp4", false},
      {L"привет", L"ПРИВЕТ мир.avi", true},       // case beyond ASCII
      {L"ÉTÉ", L"l'été 1999.mkv", true},
      {L"mp4", L"clip.mp", false},                // longer than what is left
      {L"clip.mp4x", L"clip.mp4", false},
      {L"p4", L"clip.mp4", true},                 // at the very end
      {L"cl", L"clip.mp4", true},                 // at the very start
      {L"aab", L"aaab.mp4", true},                // a partial match before the real one
      {L"\U0001F3AC", L"film \U0001F3AC.mp4", true},  // outside the basic plane
      {L"x", L"", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(FindText(c.typed).Matches(c.name), c.matches)
        << base::WideToUtf8(c.typed) << " in " << base::WideToUtf8(c.name);
  }
}

TEST(FindTextTest, NothingTypedMatchesEveryNameAndNarrowsNothing) {
  const FindText none;
  EXPECT_TRUE(none.Empty());
  EXPECT_TRUE(none.Matches(L"anything.mp4"));
  EXPECT_TRUE(none.Matches(L""));
  EXPECT_TRUE(FindText(L"").Empty());
  EXPECT_FALSE(FindText(L" ").Empty());
}

TEST(FindTextTest, TheCountGroupsThousands) {
  struct {
    std::size_t matches, total;
    const wchar_t* text;
  } const cases[] = {
      {12, 100000, L"12 / 100,000"},
      {0, 0, L"0 / 0"},
      {999, 1000, L"999 / 1,000"},
      {1234567, 1234567, L"1,234,567 / 1,234,567"},
      {100, 100, L"100 / 100"},
  };
  for (const auto& c : cases) EXPECT_EQ(locallist::FindCountText(c.matches, c.total), c.text);
}

// A node model as the list fills it: folder rows holding videos, then loose
// videos; a node's key is its name.
class FindRowsTest : public ::testing::Test {
 protected:
  FindRowsTest() {
    const TreeNodeId travel = Folder(L"旅行 2026", 0);
    Video(L"第一天 出发.mp4", travel);
    Video(L"Day Two.MP4", travel);
    const TreeNodeId work = Folder(L"Work", travel);
    Video(L"meeting.avi", work);
    Video(L"海边的日落.mp4", 0, work);
    Video(L"CITY walk.mkv", 0, nodes.GetLastTopNode());
  }

  TreeNodeId Folder(const wchar_t* name, TreeNodeId after) {
    const TreeNodeId id = nodes.InsertNode(name, L"", nullptr, 0, after);
    nodes.SetNodeDataTypeInt(id, LIST_NODE_FOLDER);
    return id;
  }
  TreeNodeId Video(const wchar_t* name, TreeNodeId parent, TreeNodeId after = 0) {
    if (parent) after = nodes.GetLastChildNode(parent);
    const TreeNodeId id = nodes.InsertNode(name, L"", nullptr, parent, after);
    nodes.SetNodeDataTypeInt(id, LIST_NODE_VIDEO);
    return id;
  }

  // The listed names for a typed text, and how many videos matched.
  std::vector<std::wstring> Listed(const wchar_t* typed, std::size_t* matches = nullptr) {
    const DuiLib::CTreeListUINode& root = *nodes.FindNode(nodes.GetFirstTopNode())->parent.get();
    if (!index.IsBuiltFor(nodes.GetTreeVersion())) {
      index.Build(root, nodes.GetTreeVersion(), [&](const DuiLib::CTreeListUINode& node) {
        return nodes.GetNodeDataTypeInt(node.id) == LIST_NODE_VIDEO ? std::optional<std::wstring_view>(node.keyText)
                                                                   : std::nullopt;
      });
    }
    std::vector<DuiLib::CTreeListUINode*> out;
    const std::size_t n = index.List(FindText(typed), out);
    if (matches) *matches = n;
    std::vector<std::wstring> names;
    for (const auto* node : out) names.push_back(node->keyText.str());
    return names;
  }

  locallist::FindIndex index;
  DuiLib::CTreeListNodes nodes;
};

TEST_F(FindRowsTest, ListsMatchingVideosWithTheFoldersThatHoldThemOpen) {
  using Names = std::vector<std::wstring>;
  struct {
    const wchar_t* typed;
    Names listed;
    std::size_t matches;
  } const cases[] = {
      {L"day", {L"旅行 2026", L"Day Two.MP4"}, 1},                       // case; the folder stays closed in the model
      {L"第一天", {L"旅行 2026", L"第一天 出发.mp4"}, 1},                 // CJK
      {L".mp4", {L"旅行 2026", L"第一天 出发.mp4", L"Day Two.MP4", L"海边的日落.mp4"}, 3},
      {L"m", {L"旅行 2026", L"第一天 出发.mp4", L"Day Two.MP4", L"Work", L"meeting.avi", L"海边的日落.mp4",
              L"CITY walk.mkv"}, 5},
      {L"work", {}, 0},                                                  // a folder's own name lists nothing
      {L"city", {L"CITY walk.mkv"}, 1},                                  // a loose video alone
      {L"zzz", {}, 0},                                                   // no match
  };
  for (const auto& c : cases) {
    std::size_t matches = 99;
    EXPECT_EQ(Listed(c.typed, &matches), c.listed) << base::WideToUtf8(c.typed);
    EXPECT_EQ(matches, c.matches) << base::WideToUtf8(c.typed);
  }
  // Narrowing read the tree and changed none of it.
  EXPECT_FALSE(nodes.IsNodeExpanded(nodes.GetFirstTopNode()));
}

TEST_F(FindRowsTest, NamesAreReadAgainOnceTheTreeChanged) {
  ASSERT_EQ(Listed(L"day"), (std::vector<std::wstring>{L"旅行 2026", L"Day Two.MP4"}));
  const TreeNodeId travel = nodes.GetFirstTopNode();
  Video(L"day three.mp4", travel);  // filed while finding
  EXPECT_EQ(Listed(L"day"), (std::vector<std::wstring>{L"旅行 2026", L"Day Two.MP4", L"day three.mp4"}));
  nodes.RemoveNode(nodes.GetFirstChildNode(travel));
  nodes.RemoveNode(nodes.GetFirstChildNode(travel));  // Day Two goes; its record is never reached again
  EXPECT_EQ(Listed(L"day"), (std::vector<std::wstring>{L"旅行 2026", L"day three.mp4"}));
  nodes.MoveNode(0, nodes.GetLastTopNode());  // CITY walk to the front
  EXPECT_EQ(Listed(L"i"), (std::vector<std::wstring>{L"CITY walk.mkv", L"Work", L"meeting.avi"}));
}

TEST_F(FindRowsTest, AFolderInsideAFolderIsListedOnlyForItsOwnMatches) {
  // A nested holder (deeper than the list makes) follows the same rule.
  const TreeNodeId inner = Folder(L"inner", 0);
  const TreeNodeId deeper = nodes.InsertNode(L"deeper", L"", nullptr, inner, 0);
  nodes.SetNodeDataTypeInt(deeper, LIST_NODE_FOLDER);
  Video(L"needle.mp4", deeper);
  Video(L"hay.mp4", inner);
  EXPECT_EQ(Listed(L"needle"), (std::vector<std::wstring>{L"inner", L"deeper", L"needle.mp4"}));
  EXPECT_EQ(Listed(L"hay"), (std::vector<std::wstring>{L"inner", L"hay.mp4"}));
}

}  // namespace
