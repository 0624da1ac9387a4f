#!/usr/bin/env bash
# Runs a Windows program under Wine, only inside a prefix the caller chose:
# nothing may ever land in the user's own ~/.wine.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; run tests through scripts/test.sh" >&2
  exit 2
fi
exec wine "$@"
