#!/usr/bin/env bash
# Runs a command under Wine with "Courier New" gone from the session's prefix,
# as in a fresh prefix where nothing maps it to an installed font:
#
#   without_courier_new.sh COMMAND [ARG...]
#
# Meant to run inside tools/wine-env with a prefix of its own (--prefix), so
# that the deletion stays in that prefix's sessions.
set -euo pipefail
wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /f >/dev/null 2>&1 || true
if wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' >/dev/null 2>&1; then
  echo "without_courier_new: the prefix still replaces Courier New" >&2
  exit 1
fi
exec "$@"
