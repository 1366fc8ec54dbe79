# Sourced by the scripts that need a data set of the fixtures (`root` is the source tree,
# `builder` the data builder, `work` a scratch folder, `fail` reports a failure).
# shellcheck shell=bash

# The content fixture's places and articles over the country outlines the tests keep, built by
# `builder` into $work/data (`data`) with the stages given.
fixture_data_set() {
  sources=$work/sources data=$work/data
  mkdir -p "$sources/npm/world-atlas" "$sources/npm/world-countries"
  cp -r "$root/tests/fixtures/content/." "$sources/"
  cp "$root/tests/fixtures/map/world/countries-110m.json" "$sources/npm/world-atlas/"
  cp "$root/tests/fixtures/map/world/countries.json" "$sources/npm/world-countries/"
  cp "$root/tests/skin/fixtures/land.json" "$sources/npm/world-atlas/land-50m.json"
  (cd "$root" && "$builder" build --sources "$sources" --out "$data" --work "$work/build" "$@" >/dev/null 2>&1) \
    || fail "the data set could not be built"
}
