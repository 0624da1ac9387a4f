// The list's keys decided without a window: selection moves at the ends,
// pages, Enter and ←/→ on folders and videos, Delete, and type-ahead.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "locallist/list_keyboard.h"

namespace locallist {
namespace {

class Rows final : public KeyRows {
 public:
  explicit Rows(std::vector<KeyRow> rows) : rows_(std::move(rows)) {}
  std::size_t Count() const override { return rows_.size(); }
  KeyRow Row(std::size_t index) const override { return rows_.at(index); }

 private:
  std::vector<KeyRow> rows_;
};

// An open folder of two videos, a closed folder, then three loose videos.
Rows Library() {
  return Rows({{true, true, L"Holiday"},
               {false, false, L"beach.mp4"},
               {false, false, L"Boat.mkv"},
               {true, false, L"Work"},
               {false, false, L"alpha.mp4"},
               {false, false, L"Apple.avi"},
               {false, false, L"zebra.mp4"}});
}

constexpr std::size_t kPage = 4;

TEST(ListKeyboardTest, MovesTheSelectionLikeAListOfTheSystem) {
  const Rows rows = Library();
  struct Case {
    UINT vk;
    std::optional<std::size_t> selected;
    std::size_t expected;
  } const cases[] = {
      {VK_DOWN, 0, 1},      {VK_DOWN, 6, 6},  // stays on the last row
      {VK_UP, 3, 2},        {VK_UP, 0, 0},    // stays on the first row
      {VK_DOWN, {}, 0},     {VK_UP, {}, 0},   // no selection: the first row
      {VK_HOME, 5, 0},      {VK_END, 1, 6},
      {VK_NEXT, 0, 3},      {VK_NEXT, 5, 6},  // a page is the rows in view less one
      {VK_PRIOR, 6, 3},     {VK_PRIOR, 2, 0},
      {VK_DOWN, 42, 0},     // a selection the list no longer holds counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("vk " + std::to_string(c.vk) + " from " + (c.selected ? std::to_string(*c.selected) : "none"));
    EXPECT_EQ(DecideKey(c.vk, rows, c.selected, kPage), (KeyDecision{KeyCommand::kSelect, c.expected}));
  }
}

TEST(ListKeyboardTest, EnterPlaysAVideoAndOpensOrClosesAFolderAndArrowsWorkOnlyOnFolders) {
  const Rows rows = Library();
  struct Case {
    UINT vk;
    std::size_t selected;
    KeyDecision expected;
  } const cases[] = {
      {VK_RETURN, 4, {KeyCommand::kPlay, 4}},
      {VK_RETURN, 1, {KeyCommand::kPlay, 1}},          // a video inside a folder
      {VK_RETURN, 0, {KeyCommand::kCloseFolder, 0}},   // open folder
      {VK_RETURN, 3, {KeyCommand::kOpenFolder, 3}},    // closed folder
      {VK_RIGHT, 3, {KeyCommand::kOpenFolder, 3}},
      {VK_RIGHT, 0, {KeyCommand::kSelect, 1}},         // open: to its first video
      {VK_LEFT, 0, {KeyCommand::kCloseFolder, 0}},
      {VK_LEFT, 3, {KeyCommand::kNone, 3}},            // closed already
      {VK_RIGHT, 4, {}},                               // a video: seeking is not the list's
      {VK_LEFT, 1, {}},
      {VK_DELETE, 2, {KeyCommand::kDelete, 2}},
      {'Q', 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("vk " + std::to_string(c.vk) + " on row " + std::to_string(c.selected));
    EXPECT_EQ(DecideKey(c.vk, rows, c.selected, kPage), c.expected);
  }
  EXPECT_EQ(DecideKey(VK_RETURN, rows, std::nullopt, kPage), KeyDecision{});
  EXPECT_EQ(DecideKey(VK_DELETE, rows, std::nullopt, kPage), KeyDecision{});
  const Rows empty({});
  EXPECT_EQ(DecideKey(VK_DOWN, empty, std::nullopt, kPage), KeyDecision{});
}

TEST(ListKeyboardTest, ShiftExtendsEveryMoveAndCtrlTakesOnlyCtrlA) {
  const Rows rows = Library();
  const KeyModifiers shift{true, false};
  const KeyModifiers ctrl{false, true};
  struct Case {
    UINT vk;
    std::optional<std::size_t> focused;
    KeyModifiers modifiers;
    KeyDecision expected;
  } const cases[] = {
      {VK_DOWN, 4, shift, {KeyCommand::kExtend, 5}},
      {VK_UP, 4, shift, {KeyCommand::kExtend, 3}},
      {VK_HOME, 4, shift, {KeyCommand::kExtend, 0}},
      {VK_END, 1, shift, {KeyCommand::kExtend, 6}},
      {VK_NEXT, 0, shift, {KeyCommand::kExtend, 3}},
      {VK_PRIOR, 6, shift, {KeyCommand::kExtend, 3}},
      {VK_DOWN, {}, shift, {KeyCommand::kExtend, 0}},
      {VK_DELETE, 2, shift, {KeyCommand::kDelete, 2}},
      {'A', 2, ctrl, {KeyCommand::kSelectAll, 0}},
      {'A', {}, ctrl, {KeyCommand::kSelectAll, 0}},
      {VK_DOWN, 2, ctrl, {}},  // Ctrl+arrows and the rest are not the list's
      {VK_DELETE, 2, ctrl, {}},
      {'Z', 2, ctrl, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("vk " + std::to_string(c.vk) + (c.modifiers.shift ? " with Shift" : " with Ctrl"));
    EXPECT_EQ(DecideKey(c.vk, rows, c.focused, kPage, c.modifiers), c.expected);
  }
  EXPECT_EQ(DecideKey('A', Rows({}), std::nullopt, kPage, ctrl), KeyDecision{});
}

TEST(ListKeyboardTest, TypeAheadJumpsByPrefixStepsByOneLetterAndForgetsAfterASecond) {
  const Rows rows = Library();
  TypeAhead typing;
  DWORD t = 10000;
  // "a" from the top: alpha; "a" again steps to Apple; "a" again wraps round.
  EXPECT_EQ(typing.Type(L'a', t, rows, std::nullopt), 4u);
  EXPECT_EQ(typing.Type(L'a', t += 100, rows, 4), 5u);
  EXPECT_EQ(typing.Type(L'a', t += 100, rows, 5), 4u);
  // After the timeout a new prefix starts: "bo" lands on Boat, letter case ignored.
  t += TypeAhead::kTimeoutMs;
  EXPECT_EQ(typing.Type(L'b', t, rows, 4), 1u);
  EXPECT_EQ(typing.Type(L'O', t += 200, rows, 1), 2u);
  EXPECT_EQ(typing.Prefix(), L"bO");
  // No row starts with it: the selection stays (no answer).
  EXPECT_EQ(typing.Type(L'x', t += 200, rows, 2), std::nullopt);
  // A space is the list's only inside a prefix being typed.
  TypeAhead fresh;
  EXPECT_FALSE(fresh.Wants(L' ', t));
  EXPECT_TRUE(typing.Wants(L' ', t + 100));
  EXPECT_FALSE(typing.Wants(L' ', t + TypeAhead::kTimeoutMs));
  EXPECT_FALSE(fresh.Wants(L'\r', t));
}

}  // namespace
}  // namespace locallist
