#!/usr/bin/env bash
# Builds the fixtures' data set the session tests run on, as the end-to-end tests build theirs,
# into FOLDER/data (FOLDER is emptied first).
# Usage: make-data-set.sh ATLAS-BUILD SOURCE-ROOT FOLDER
set -euo pipefail
builder=$1 root=$2 work=$3
fail() {
  echo "make-data-set: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
. "$root/tests/e2e/fixture-data.sh"
fixture_data_set content map skin media dataset
