#!/bin/bash
# Builds the fuzz targets of fuzz/ (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one in turn for
# SEGUNDOS seconds (60 when not given), at low priority. Prints, for each
# target, the executions per second, the total executions and the findings;
# a finding's input is kept in build-fuzz/achados/<alvo>/ (to be turned into
# a regression case of the ordinary tests). Exit 1 when anything was found.
#
#   scripts/fuzz.sh [SEGUNDOS]
#   ZUQ_FUZZ_ALVOS="fuzz_zip fuzz_ofx" scripts/fuzz.sh 600   # only these
#
# The corpus each run grows stays in build-fuzz/corpus/<alvo>/ for the next
# run; the seeds come from fuzz/corpus/ and from the test files of tests/data/.
set -euo pipefail

SEGUNDOS=${1:-60}
if ! [[ "$SEGUNDOS" =~ ^[0-9]+$ ]] || [ "$SEGUNDOS" -lt 1 ]; then
  echo "uso: $0 [SEGUNDOS]" >&2
  exit 2
fi
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ZUQ_FUZZ_BUILD:-$RAIZ/build-fuzz}
ALVOS=${ZUQ_FUZZ_ALVOS:-"fuzz_zip fuzz_xml fuzz_dialeto fuzz_ofx fuzz_contatos fuzz_rtf fuzz_valor"}
CLANG=${ZUQ_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}
if [ -z "$CLANG" ]; then
  echo "O clang não está instalado (bash scripts/instalar-dependencias.sh)." >&2
  exit 2
fi

opcoes=(-DCMAKE_CXX_COMPILER="$CLANG" -DZUQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if command -v ccache >/dev/null; then opcoes+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$RAIZ" -B "$BUILD" -G Ninja "${opcoes[@]}" >/dev/null
# shellcheck disable=SC2086
nice -n 10 cmake --build "$BUILD" --target $ALVOS

# The seeds of each target beyond fuzz/corpus/<alvo>.
sementes() {
  case "$1" in
    fuzz_zip) echo "$RAIZ/tests/data/zip" ;;
    fuzz_xml) echo "$RAIZ/tests/data/adoxml" ;;
    fuzz_ofx) echo "$RAIZ/tests/data/ofx" ;;
  esac
}

# As root, the targets run as nobody: a reader that wrote outside its folder
# could not reach the system's files.
sobre=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  sobre=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

achados_total=0
linhas=()
for alvo in $ALVOS; do
  corpus="$BUILD/corpus/$alvo"
  achados="$BUILD/achados/$alvo"
  execucao="$BUILD/execucao/$alvo"
  mkdir -p "$corpus" "$achados" "$execucao"
  dirs=("$corpus")
  [ -d "$RAIZ/fuzz/corpus/$alvo" ] && dirs+=("$RAIZ/fuzz/corpus/$alvo")
  extra=$(sementes "$alvo")
  [ -n "$extra" ] && dirs+=("$extra")
  dicionario=()
  [ -f "$RAIZ/fuzz/$alvo.dict" ] && dicionario=(-dict="$RAIZ/fuzz/$alvo.dict")
  if [ ${#sobre[@]} -gt 0 ]; then chown -R 65534:65534 "$corpus" "$achados" "$execucao"; fi
  log="$BUILD/$alvo.log"
  echo "== $alvo: $SEGUNDOS s" >&2
  (cd "$execucao" && nice -n 15 "${sobre[@]}" "$BUILD/fuzz/$alvo" -max_total_time="$SEGUNDOS" \
    -print_final_stats=1 -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
    -artifact_prefix="$achados/" "${dicionario[@]}" "${dirs[@]}") >"$log" 2>&1 || true
  execucoes=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  porSegundo=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  n=$(find "$achados" -type f | wc -l)
  achados_total=$((achados_total + n))
  linhas+=("$(printf '%s\t%s\t%s\t%s\t%s' "$alvo" "$SEGUNDOS" "${execucoes:-?}" "${porSegundo:-?}" "$n")")
  if [ "$n" -gt 0 ]; then
    echo "   achados em $achados (registro em $log)" >&2
  elif [ -z "$execucoes" ]; then
    echo "   o alvo não terminou normalmente; veja $log" >&2
    achados_total=$((achados_total + 1))
  fi
done

printf 'Alvo\tSegundos\tExecucoes\tExecucoesPorSegundo\tAchados\n'
printf '%s\n' "${linhas[@]}"
[ "$achados_total" -eq 0 ]
