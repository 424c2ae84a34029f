#!/usr/bin/env bash
# Fails, naming the files, when a C++ source in the repository does not match .clang-format.
# clang-format takes the files in batches, on every core; each unformatted file shows up in
# its report as "FILE:LINE:COLUMN: error: code should be clang-formatted".
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' -t listed < <(git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc')
files=()
for f in "${listed[@]}"; do
  [ -f "$f" ] && files+=("$f")  # a file deleted but not yet committed has nothing to check
done
report="$(printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run --Werror 2>&1)" &&
  exit 0
mapfile -t bad < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" |
  cut -d: -f1 | sort -u)
if ((${#bad[@]} == 0)); then
  echo "clang-format failed:" >&2
  echo "$report" >&2
  exit 1
fi
echo "Not formatted (run: clang-format -i FILE):" >&2
printf '  %s\n' "${bad[@]}" >&2
exit 1
