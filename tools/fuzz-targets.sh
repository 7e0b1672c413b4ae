# The fuzz targets and how one is run, in one place; sourced by tools/test and tools/fuzz-long.
# target, seconds in CI, seed folder, dictionary (when the format has keywords), seconds one input may
# take (10 unless given); the longest first.
fuzz_runs=(
  "wire_reader 60 wire wire.dict"                # the wire reader
  "legacy_replies 60 legacy legacy.dict"         # a legacy sensor's answers on the command connection
  "legacy_stream 60 stream legacy_stream.dict"   # the legacy stream's reception and dispatch
  # Every settings dialog accepted untouched changes nothing. One input opens them all under the
  # sanitizers, several seconds on a loaded machine: a slow input is no hang. Its seeds alone take
  # some 40 s, the longest of the half-minute targets.
  "settings_dialogs 30 settings messages.dict 60"
  "discover 30 discover discover.dict"           # discovery datagrams of both families
  "message_file 30 msgfile wire.dict"            # message files the operator opens
  "decoder 30 decoder decoder.dict"              # video messages through the frame decoder
  "schema 30 schema schema.dict"                 # a sensor's schema: the store and its HTML documentation
  "key_file 30 keyfile"                          # the remembered key file
  "app_messages 30 messages messages.dict"       # messages into the model, recognitions and the docks
)

# Runs one target of the sanitized build in the work tree $1 for some seconds from its committed
# seeds; new inputs go to a scratch corpus in the folder $2, and so does the input of a finding.
# Then the target, seconds, seed folder, dictionary and seconds per input (both may be empty),
# and any further options for libFuzzer. Its status is the fuzzer's: not 0 after a finding.
fuzz_target() {
  local root="$1" out="$2" target="$3" seconds="$4" seeds="$5" dict="$6" timeout="${7:-10}"
  shift 7
  mkdir -p "$out/corpus-$seeds"
  "$root/build-asan/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
    ${dict:+-dict="$root/tests/fuzz/$dict"} -artifact_prefix="$out/" "$@" "$out/corpus-$seeds" \
    "$root/tests/fuzz/corpus/$seeds"
}
