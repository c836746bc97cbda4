#!/bin/sh
# Runs a command with a runtime folder (XDG_RUNTIME_DIR) of its own, removed
# afterwards: a session bus started in it puts the accessibility bus's
# socket there, which tests running side by side would otherwise share.
set -u
runtime=$(mktemp -d) || exit 1
XDG_RUNTIME_DIR=$runtime "$@"
status=$?
rm -rf "$runtime"
exit $status
