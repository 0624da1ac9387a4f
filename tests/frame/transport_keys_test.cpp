#include "frame/transport_keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* name;
  WPARAM vk;
  KeyModifiers modifiers;
  TransportKeyContext context;
  TransportKey expected;
};

constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kShift{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr TransportKeyContext kAnywhere{};
constexpr TransportKeyContext kInEdit{true, false, false, false, false};
constexpr TransportKeyContext kOnPicture{false, true, false, false, false};
constexpr TransportKeyContext kOnFolderRow{false, false, true, true, false};
constexpr TransportKeyContext kOnList{false, false, false, true, false};
constexpr TransportKeyContext kFullScreen{false, true, false, false, true};
constexpr TransportKeyContext kEditInFullScreen{true, false, false, false, true};
constexpr TransportKeyContext kOnVolumeBar{false, false, false, false, false, true};

class TransportKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TransportKeyTest, MeansWhatThePersonExpects) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(DecideTransportKey(c.vk, c.modifiers, c.context), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransportKeyTest,
    ::testing::Values(
        KeyCase{"SpacePauses", VK_SPACE, kPlain, kAnywhere, TransportKey::kTogglePause},
        KeyCase{"SpaceOnTheListPausesToo", VK_SPACE, kPlain, kOnList, TransportKey::kTogglePause},
        KeyCase{"SpaceInAnEditTypes", VK_SPACE, kPlain, kInEdit, TransportKey::kNone},
        KeyCase{"LeftStepsBack", VK_LEFT, kPlain, kAnywhere, TransportKey::kSeekBackShort},
        KeyCase{"RightStepsAhead", VK_RIGHT, kPlain, kOnList, TransportKey::kSeekAheadShort},
        KeyCase{"CtrlLeftLongBack", VK_LEFT, kCtrl, kAnywhere, TransportKey::kSeekBackLong},
        KeyCase{"CtrlRightLongAhead", VK_RIGHT, kCtrl, kOnPicture, TransportKey::kSeekAheadLong},
        KeyCase{"ArrowsOnAFolderRowAreTheLists", VK_RIGHT, kPlain, kOnFolderRow, TransportKey::kNone},
        KeyCase{"CtrlArrowsOnAFolderRowStillSeek", VK_LEFT, kCtrl, kOnFolderRow, TransportKey::kSeekBackLong},
        KeyCase{"ShiftArrowsAreNotOurs", VK_LEFT, kShift, kAnywhere, TransportKey::kNone},
        KeyCase{"ArrowsInAnEditMoveTheCaret", VK_LEFT, kPlain, kInEdit, TransportKey::kNone},
        KeyCase{"UpOnThePictureRaisesTheVolume", VK_UP, kPlain, kOnPicture, TransportKey::kVolumeUp},
        KeyCase{"DownOnThePictureLowersIt", VK_DOWN, kPlain, kOnPicture, TransportKey::kVolumeDown},
        KeyCase{"UpOnTheListMovesTheSelection", VK_UP, kPlain, kOnList, TransportKey::kNone},
        KeyCase{"UpElsewhereIsNotOurs", VK_UP, kPlain, kAnywhere, TransportKey::kNone},
        KeyCase{"LeftOnTheVolumeBarLowersIt", VK_LEFT, kPlain, kOnVolumeBar, TransportKey::kVolumeDown},
        KeyCase{"RightOnTheVolumeBarRaisesIt", VK_RIGHT, kPlain, kOnVolumeBar, TransportKey::kVolumeUp},
        KeyCase{"UpAndDownOnTheVolumeBarToo", VK_DOWN, kPlain, kOnVolumeBar, TransportKey::kVolumeDown},
        KeyCase{"CtrlRightOnTheVolumeBarStillSeeks", VK_RIGHT, kCtrl, kOnVolumeBar, TransportKey::kSeekAheadLong},
        KeyCase{"MMutes", 'M', kPlain, kAnywhere, TransportKey::kToggleMute},
        KeyCase{"MInAnEditTypes", 'M', kPlain, kInEdit, TransportKey::kNone},
        KeyCase{"CtrlMIsNotOurs", 'M', kCtrl, kAnywhere, TransportKey::kNone},
        KeyCase{"CtrlPageUpPrevious", VK_PRIOR, kCtrl, kOnList, TransportKey::kPrevious},
        KeyCase{"CtrlPageDownNext", VK_NEXT, kCtrl, kAnywhere, TransportKey::kNext},
        KeyCase{"PageDownPagesTheList", VK_NEXT, kPlain, kOnList, TransportKey::kNone},
        KeyCase{"F11FullScreen", VK_F11, kPlain, kAnywhere, TransportKey::kToggleFullScreen},
        KeyCase{"F11EvenFromAnEdit", VK_F11, kPlain, kInEdit, TransportKey::kToggleFullScreen},
        KeyCase{"EnterOnThePictureFullScreen", VK_RETURN, kPlain, kOnPicture, TransportKey::kToggleFullScreen},
        KeyCase{"EnterOnTheListPlaysTheRow", VK_RETURN, kPlain, kOnList, TransportKey::kNone},
        KeyCase{"EscapeLeavesFullScreen", VK_ESCAPE, kPlain, kFullScreen, TransportKey::kLeaveFullScreen},
        KeyCase{"EscapeFromAnEditInFullScreen", VK_ESCAPE, kPlain, kEditInFullScreen, TransportKey::kLeaveFullScreen},
        KeyCase{"EscapeInAWindowIsNotOurs", VK_ESCAPE, kPlain, kAnywhere, TransportKey::kNone},
        KeyCase{"AltSpaceIsTheSystemMenus", VK_SPACE, kAlt, kAnywhere, TransportKey::kNone},
        KeyCase{"OtherKeysGoOn", 'A', kPlain, kAnywhere, TransportKey::kNone}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
