# Sourced by test.sh: which failed cases run once more, and why. Only cases
# that Wine under a full parallel load is known to fail for reasons of its
# own are here, each with that reason; any other failure fails the run with
# no second run. Seen once each in about ten full runs, each passing alone
# and on rerun. Patterns are bash regular expressions over ctest's names.
retry_policy_cases=(
  '^InstallerE2E$'
  "the installer's mutex case once lost a process start under full load (Wine starting a process in the installer's fresh prefix)"
  '^(MenuTest|ScreenshotMenu)\.'
  'a menu closes when its window loses the focus, which Wine under full load now and then hands to another window'
  '^RealInput\.'
  "the kit's real keys reach only the foreground window, which Wine under full load now and then does not give the test's window"
  '^(ScreenReaderTest\.ASelectionOfSeveralRowsIsReadAndHeardRowByRow|JourneyTest\.ShiftAndCtrlSelectSeveralRowsAndCopyAndDeleteActOnAllOfThem)$'
  "Shift and Ctrl are the kit's real keys, sent to the foreground window before the click: under full load Wine now and then gives the foreground to another test's new window between the two, and the click lands plain (seen twice in five full runs, each time the click taken and the key not; each passing alone)"
)

# Prints why the named failed case may run once more; fails for any other.
retry_reason() {
  local name="$1" i
  for ((i = 0; i < ${#retry_policy_cases[@]}; i += 2)); do
    if [[ "$name" =~ ${retry_policy_cases[i]} ]]; then
      printf '%s\n' "${retry_policy_cases[i + 1]}"
      return 0
    fi
  done
  return 1
}

# Whether ctest's log shows the named case's program printing nothing at
# all: the test program never ran (every test program prints its runner's
# banner first), so Wine lost the process start. That is Wine's, whichever
# case it hits; a program that started and then failed printed something.
never_started() {
  local name="$1" log="$2"
  [ -s "$log" ] || return 1
  awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / { inside = (substr($0, index($0, "Testing: ") + 9) == name); next }
    inside && /^Output:$/ { reading = 1; getline; next }
    inside && reading && /^<end of output>$/ { found = 1; exit }
    inside && reading && NF > 0 { printed = 1 }
    END { exit (found && !printed) ? 0 : 1 }
  ' "$log"
}

# Whether ctest's log shows the named case of the engine's test program
# passing every assertion ("[  PASSED  ] 1 test." its last line) and failing
# all the same: the process died on its way out. A core of one such exit
# faulted in Wine's own ntdll.so (its exception set-up) with some 200 threads
# of Wine's media stack still running and no module of ours on the faulting
# stack; it comes with an engine that was left shutting down, under load.
crashed_after_passing() {
  local name="$1" log="$2"
  [ -s "$log" ] || return 1
  awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / { inside = (substr($0, index($0, "Testing: ") + 9) == name); next }
    inside && /^Command: / { engine = ($0 ~ /player_tests\.exe/); next }
    inside && /^Output:$/ { reading = 1; getline; next }
    inside && reading && /^<end of output>$/ { found = 1; exit }
    inside && reading && NF > 0 { last = $0 }
    END { exit (found && engine && last ~ /^\[  PASSED  \] 1 test\.$/) ? 0 : 1 }
  ' "$log"
}

# Reads ctest's list of failed cases (lines "<number>:<name>"). When every
# one may run again, prints "RETRY <name>: <reason>" for each and succeeds;
# otherwise prints "NOT RETRIED <name>" for each that may not and fails.
plan_retries() {
  local failed_log="$1" line name reason refused=0
  local -a retries=()
  while IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] || continue
    name="${line#*:}"
    if reason="$(retry_reason "$name")"; then
      retries+=("RETRY $name: $reason")
    elif never_started "$name" "$(dirname "$failed_log")/LastTest.log"; then
      retries+=("RETRY $name: its program printed nothing at all: Wine lost the process start")
    elif crashed_after_passing "$name" "$(dirname "$failed_log")/LastTest.log"; then
      retries+=("RETRY $name: the engine's test passed and its process then died in Wine's media stack on the way out")
    else
      echo "NOT RETRIED $name: a failure that is not a known Wine focus or start loss fails the run"
      refused=1
    fi
  done <"$failed_log"
  [ "$refused" -eq 0 ] || return 1
  [ "${#retries[@]}" -gt 0 ] || return 1
  printf '%s\n' "${retries[@]}"
}
