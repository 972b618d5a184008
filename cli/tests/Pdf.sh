#!/usr/bin/env bash
# The companion's PDF, read back with poppler's tools as a reader would: one document per data file by the
# pattern, on landscape pages, with the heading, the chart's labels and every line of the reports it prints as
# text; the colour chart with --style colour. Skipped (77) without the tools.
set -euo pipefail
cli="$1"
examples="$2"
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null || { echo "no pdftotext or pdfinfo"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" --no-queues --pdf "$work/%n.pdf" "$examples/worked-example.txt" "$examples/classic/FT06.txt" >/dev/null \
  || fail "the companion failed"
for name in worked-example FT06; do
  pdf="$work/$name.pdf"
  [ -s "$pdf" ] || fail "no $name.pdf"
  pdfinfo "$pdf" | grep -Eq '^Page size: +(841\.[0-9]+|842) x 595(\.[0-9]+)? pts' || fail "$name.pdf is not on landscape A4"
  pdftotext -enc UTF-8 "$pdf" "$work/$name.txt"
  text="$(tr -s ' \n' '  ' <"$work/$name.txt")"
  case "$text" in
    *"Диаграмма Ганта · приоритеты: да · очереди: нет · время обработки партии - "*) ;;
    *) fail "$name.pdf has no heading: $text" ;;
  esac
  # Every line the companion prints for the file is in the document, in the same words.
  "$cli" --no-queues "$examples/$( [ $name = FT06 ] && echo classic/ )$name.txt" >"$work/$name.out"
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    grep -qF -- "$line" "$work/$name.txt" || fail "$name.pdf lacks the line «$line»"
  done <"$work/$name.out"
done
# The chart's own labels: the worked example's last finish, 5, on the chart's page.
pdftotext -enc UTF-8 -f 1 -l 1 "$work/worked-example.pdf" - | grep -qx '5' || fail "no chart label 5 on page 1"

"$cli" --pdf "$work/colour.pdf" --style colour "$examples/classic/FT06.txt" >/dev/null || fail "colour failed"
pdftotext -enc UTF-8 -f 1 -l 1 "$work/colour.pdf" - | grep -q 'Станок 6' || fail "no colour chart in colour.pdf"
# The heading names the schedule drawn: a rule, a sequence made by hand or the best, never the run's options.
heading() { pdftotext -enc UTF-8 -f 1 -l 1 "$1" - | tr -s ' \n' '  '; }
"$cli" --rule lpt --pdf "$work/rule.pdf" "$examples/classic/FT06.txt" >/dev/null || fail "--rule failed"
case "$(heading "$work/rule.pdf")" in
  *"Диаграмма Ганта · правило LPT (Длиннейшая операция) · время обработки партии - 77 · "*) ;;
  *) fail "rule.pdf's heading does not name the rule: $(heading "$work/rule.pdf")" ;;
esac
"$cli" --sequence "$examples/sequences/ft06.seq" --pdf "$work/hand.pdf" "$examples/classic/FT06.txt" >/dev/null \
  || fail "--sequence failed"
case "$(heading "$work/hand.pdf")" in
  *"Своё расписание (из файла «$examples/sequences/ft06.seq») · время обработки партии - 55 · "*) ;;
  *) fail "hand.pdf's heading does not name the sequence: $(heading "$work/hand.pdf")" ;;
esac
"$cli" --best=20 --pdf "$work/best.pdf" "$examples/classic/FT06.txt" >/dev/null || fail "--best failed"
case "$(heading "$work/best.pdf")" in
  *"Лучшее расписание · оптимум доказан · время обработки партии - 55 · "*) ;;
  *) fail "best.pdf's heading does not name the best: $(heading "$work/best.pdf")" ;;
esac
for pdf in rule hand best; do
  if heading "$work/$pdf.pdf" | grep -q 'приоритеты:'; then fail "$pdf.pdf's heading gives the run's options"; fi
done
echo "pdf ok"
