#!/usr/bin/env bash
# Draws the README's picture of a PDF page: the companion's document for FT06, its first page rendered by
# poppler at 50 dpi. Usage: docs/screenshots/take-pdf.sh [build/bin/algorithm5-cli]
set -euo pipefail
Here="$(cd "$(dirname "$0")" && pwd)"
Cli="${1:-$Here/../../build/bin/algorithm5-cli}"
Work="$(mktemp -d)"
trap 'rm -rf "$Work"' EXIT
"$Cli" --pdf "$Work/FT06.pdf" "$Here/../../examples/classic/FT06.txt" >/dev/null
pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$Work/FT06.pdf" "$Here/pdf-page"
echo "wrote $Here/pdf-page.png"
