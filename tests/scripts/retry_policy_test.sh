#!/usr/bin/env bash
# Feeds plan_retries lists of failed cases as ctest writes them and checks
# what it decides and prints.
#   retry_policy_test.sh <scripts/retry_policy.sh>
set -uo pipefail
source "$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect <what> <0 retry | 1 refuse> <pattern the output must match> <pattern it must not> <failed cases...>
expect() {
  local what="$1" code="$2" must="$3" must_not="$4"
  shift 4
  printf '%s\n' "$@" >"$work/failed.log"
  local out rc=0
  out="$(plan_retries "$work/failed.log")" || rc=$?
  if [ "$rc" -ne "$code" ] || ! grep -Eq -- "$must" <<<"$out" ||
     { [ -n "$must_not" ] && grep -Eq -- "$must_not" <<<"$out"; }; then
    echo "FAIL: $what (exit $rc)"
    printf '%s\n' "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect "a menu case runs again, with its reason" 0 \
  '^RETRY MenuTest\.AClickOutsideClosesEveryMenu: a menu closes when its window loses the focus' '' \
  '412:MenuTest.AClickOutsideClosesEveryMenu'
expect "the installer, a menu screenshot and the kit's real input together" 0 \
  "^RETRY RealInput\.ClickAndTypingReachTheControlsUnderTheCursor: the kit's real keys" 'NOT RETRIED' \
  '1:InstallerE2E' '2:ScreenshotMenu.AddMenu' '3:RealInput.ClickAndTypingReachTheControlsUnderTheCursor'
expect "any other failure is not retried" 1 \
  '^NOT RETRIED FolderScanTest\.LinkedFoldersAreFollowedOnceAndALoopEndsTheWalk' '^RETRY' \
  '373:FolderScanTest.LinkedFoldersAreFollowedOnceAndALoopEndsTheWalk'
expect "one real failure among Wine's losses stops every retry" 1 \
  '^NOT RETRIED PlaybackTest\.StopBeforeStartReportsStopped' '^RETRY' \
  '10:MenuTest.LeftClosesOnlyTheSubmenu' '11:PlaybackTest.StopBeforeStartReportsStopped'
expect "names are matched from their start" 1 \
  '^NOT RETRIED ListMenuTest\.TheAddMenuOffersFilesFolderAndLink' '^RETRY' \
  '5:ListMenuTest.TheAddMenuOffersFilesFolderAndLink' '6:InstallerE2E.Extra'
expect "a parameterised name with spaces and colons is read whole" 1 \
  '^NOT RETRIED Roads/CloseRoadTest\.X/Exit  # GetParam\(\) = 16-byte object <A0:23>' '' \
  '7:Roads/CloseRoadTest.X/Exit  # GetParam() = 16-byte object <A0:23>'
expect "an empty list retries nothing" 1 '^$' '' ''

# ctest's log beside the list: one case whose program printed nothing (never
# ran), one that printed and failed.
cat >"$work/LastTest.log" <<'LOG'
520/772 Testing: RowPaintTest.ARowLeftPartWay
520/772 Test: RowPaintTest.ARowLeftPartWay
Output:
----------------------------------------------------------
<end of output>
Test time =   0.01 sec
521/772 Testing: RowPaintTest.AFolderRow
521/772 Test: RowPaintTest.AFolderRow
Output:
----------------------------------------------------------
Running main() from gtest_main.cc
[  FAILED  ] RowPaintTest.AFolderRow
<end of output>
LOG
expect "a program that never started runs again, with its reason" 0 \
  '^RETRY RowPaintTest\.ARowLeftPartWay: its program printed nothing at all' 'NOT RETRIED' \
  '520:RowPaintTest.ARowLeftPartWay'
expect "a program that started and failed is not retried" 1 \
  '^NOT RETRIED RowPaintTest\.AFolderRow' '^RETRY' \
  '520:RowPaintTest.ARowLeftPartWay' '521:RowPaintTest.AFolderRow'

# The engine's test program: one case that passed and died on the way out,
# one that failed an assertion, and a passing case of another program that
# died on the way out (not the engine's: it fails the run).
cat >"$work/LastTest.log" <<'LOG'
729/868 Testing: PlayerStressTest.RapidPlayStopAndSwitchNeverHoldUpTheCaller
729/868 Test: PlayerStressTest.RapidPlayStopAndSwitchNeverHoldUpTheCaller
Command: "/b/cmake/wine-run.sh" "/b/build/bin/player_tests.exe" "--gtest_filter=PlayerStressTest.RapidPlayStopAndSwitchNeverHoldUpTheCaller"
Output:
----------------------------------------------------------
Running main() from gtest_main.cc
[       OK ] PlayerStressTest.RapidPlayStopAndSwitchNeverHoldUpTheCaller (5506 ms)
[==========] 1 test from 1 test suite ran. (5506 ms total)
[  PASSED  ] 1 test.
<end of output>
730/868 Testing: PlaybackTest.StopBeforeStartReportsStopped
730/868 Test: PlaybackTest.StopBeforeStartReportsStopped
Command: "/b/cmake/wine-run.sh" "/b/build/bin/player_tests.exe" "--gtest_filter=PlaybackTest.StopBeforeStartReportsStopped"
Output:
----------------------------------------------------------
Running main() from gtest_main.cc
[  FAILED  ] PlaybackTest.StopBeforeStartReportsStopped
<end of output>
731/868 Testing: LocalListTest.ClearAll
731/868 Test: LocalListTest.ClearAll
Command: "/b/cmake/wine-run.sh" "/b/build/bin/locallist_tests.exe" "--gtest_filter=LocalListTest.ClearAll"
Output:
----------------------------------------------------------
Running main() from gtest_main.cc
[  PASSED  ] 1 test.
<end of output>
LOG
expect "an engine case that passed and died on its way out runs again, with its reason" 0 \
  "^RETRY PlayerStressTest\.RapidPlayStopAndSwitchNeverHoldUpTheCaller: the engine's test passed" 'NOT RETRIED' \
  '729:PlayerStressTest.RapidPlayStopAndSwitchNeverHoldUpTheCaller'
expect "an engine case that failed an assertion is not retried" 1 \
  '^NOT RETRIED PlaybackTest\.StopBeforeStartReportsStopped' '^RETRY' \
  '730:PlaybackTest.StopBeforeStartReportsStopped'
expect "another program's case that died after passing is not retried" 1 \
  '^NOT RETRIED LocalListTest\.ClearAll' '^RETRY' \
  '731:LocalListTest.ClearAll'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
