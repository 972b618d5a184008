#!/usr/bin/env bash
# The companion over the JSPLIB collection: every instance through `--rules --json` and `--best=BUDGET --json`,
# each compared with the best known batch time of instances.json (the optimum, or the best known upper bound),
# then a table by size class: the instances read, the gap of the best classic rule and of Алгоритм 5's run to
# the best known, the gap of the best schedule found to the best known and to the search's own lower bound, how
# many the search proved optimal, the seconds taken and the seconds to the last improvement.
#
#   bench/jsplib.sh [SECONDS] [THREADS] [NAME...]
#
# SECONDS is the search's budget per instance (10 by default; 0 runs the rules alone), THREADS the search's
# threads (1 by default, so that a run is repeatable; 0 for one per core), NAME the instances to run as shell
# patterns ('ta0*', 'ft*'; all of them by default). A5_JSPLIB names the collection (a folder of instance files with
# its instances.json; by default the shared one beside the repository), A5_JOBS how many instances run at once (1
# by default; on a machine of two cores, 2 with one thread each halves the time), A5_CLI the companion (the dev
# build's by default). The companion checks every schedule against its routes before it prints it. Each
# instance's row is printed as it is done, the table by size class at the end. Needs python3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${A5_JSPLIB:-$root/../shared/instances/jsplib}"
budget="${1:-10}"
threads="${2:-1}"
shift $(($# < 2 ? $# : 2))
cli="${A5_CLI:-$root/build/bin/algorithm5-cli}"
[ -x "$cli" ] || { echo "no companion at $cli: build it first (cmake --build --preset dev)" >&2; exit 1; }
[ -f "$dir/instances.json" ] || { echo "no instances.json in $dir" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }

exec python3 - "$cli" "$dir" "$budget" "$threads" "${A5_JOBS:-1}" "$@" <<'PYTHON'
import concurrent.futures, fnmatch, json, os, statistics, subprocess, sys, time

cli, folder, budget, threads, jobs_at_once = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4], int(sys.argv[5])
patterns = sys.argv[6:] or ["*"]


def run(args):
    """The companion's JSON for args, and its seconds; None when it fails."""
    start = time.monotonic()
    done = subprocess.run([cli, "--json", *args], stdin=subprocess.DEVNULL, capture_output=True, text=True)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        sys.stderr.write(f"{args[-1]}: exit {done.returncode}: {done.stderr.strip()}\n")
        return None, seconds
    return json.loads(done.stdout), seconds


def gap(value, known):
    return 100.0 * (value - known) / known


# The classes the search's goals are set for, in order.
CLASSES = ["10x10 and less", "15x5 to 30x10", "15x15", "20x15, 20x20", "30 jobs and more"]


def size_class(jobs, machines):
    if jobs <= 10 and machines <= 10:
        return 0
    if machines <= 10 and jobs <= 30:
        return 1
    if jobs == 15 and machines == 15:
        return 2
    if jobs == 20:
        return 3
    return 4


instances = [i for i in json.load(open(os.path.join(folder, "instances.json")))
             if any(fnmatch.fnmatch(i["name"], p) for p in patterns)]
header = (f"{'instance':<10}{'size':>8}{'known':>7}{'rule':>7}{'gap %':>7}{'A5':>7}{'gap %':>7}"
          f"{'best':>7}{'gap %':>7}{'bound':>7}{'gap %':>7}{'proven':>7}{'rules s':>9}{'best s':>8}{'to best':>8}")


def measure(instance):
    name, jobs, machines = instance["name"], instance["jobs"], instance["machines"]
    # ta71-ta80 come without a figure in the collection's file: their gaps are left out.
    known = instance.get("optimum") or (instance.get("bounds") or {}).get("upper")
    path = os.path.join(folder, name)
    row = {"name": name, "jobs": jobs, "machines": machines, "known": known}
    rules, row["rules_s"] = run(["--rules", path])
    if rules is not None:
        # The table's rows are the six classic rules and Алгоритм 5's run with both options, as at start.
        row["rule"] = min(r["batchTime"] for r in rules["rules"])
        row["a5"] = rules["batchTime"]
        # A shop the tables hold is shown in their ten slots, as the program shows it; its parts are the file's.
        routed = sum(1 for p in rules["parts"] if p["operations"])
        if routed != jobs or len(rules["machines"]) < machines:
            sys.stderr.write(f"{name}: read as {routed} parts on {len(rules['machines'])} machines\n")
            rules = None
    row["read"] = rules is not None
    if budget > 0 and row["read"]:
        best, row["best_s"] = run([f"--best={budget:g}", f"--threads={threads}", path] if threads != "0"
                                  else [f"--best={budget:g}", path])
        if best is not None and best.get("best"):
            row["best"] = best["best"]["batchTime"]
            row["proven"] = best["best"]["proven"]
            row["bound"] = best["best"]["lowerBound"]
            row["own_gap"] = best["best"]["gap"]
            row["to_best"] = best["best"]["secondsToBest"]
    return row


def line(row):
    known = row["known"]
    size = f"{row['jobs']}x{row['machines']}"
    cell = lambda key, form: format(row[key], form) if key in row else "—"
    gap_of = lambda key: f"{gap(row[key], known):.1f}" if key in row and known else "—"
    return (f"{row['name']:<10}{size:>8}{known or '—':>7}{cell('rule', 'd'):>7}{gap_of('rule'):>7}"
            f"{cell('a5', 'd'):>7}{gap_of('a5'):>7}{cell('best', 'd'):>7}{gap_of('best'):>7}"
            f"{cell('bound', 'd'):>7}{cell('own_gap', '.1f'):>7}"
            f"{('да' if row.get('proven') else 'нет') if 'best' in row else '—':>7}"
            f"{row['rules_s']:>9.2f}{cell('best_s', '.1f'):>8}{cell('to_best', '.1f'):>8}")


print(header, flush=True)
with concurrent.futures.ThreadPoolExecutor(max_workers=max(jobs_at_once, 1)) as pool:
    futures = [pool.submit(measure, instance) for instance in instances]
    for future in concurrent.futures.as_completed(futures):
        print(line(future.result()), flush=True)
rows = [future.result() for future in futures]

def mean(values, digits=1):
    return f"{sum(values) / len(values):.{digits}f}" if values else "—"


print()
print(f"Search budget: {budget:g} s per instance, {threads} thread(s), {jobs_at_once} instance(s) at once"
      if budget > 0 else "Rules only, no search")
print(f"{'class':<18}{'read':>8}{'rule gap %':>12}{'A5 gap %':>10}{'best gap %':>12}{'max %':>7}{'<=0.5 %':>9}"
      f"{'bound gap %':>13}{'proven':>8}{'rules s':>9}{'best s':>8}{'to best':>8}{'proof med s':>13}")
for key in sorted({size_class(r["jobs"], r["machines"]) for r in rows}):
    group = [r for r in rows if size_class(r["jobs"], r["machines"]) == key]
    read = [r for r in group if r["read"]]
    known = [r for r in read if r["known"]]
    searched = [r for r in read if "best" in r]
    gaps = [gap(r["best"], r["known"]) for r in searched if r["known"]]
    # Proven, or within half a per cent of the best known.
    close = sum(1 for r in searched if r.get("proven") or (r["known"] and gap(r["best"], r["known"]) <= 0.5))
    proofs = [r["best_s"] for r in searched if r.get("proven")]
    print(f"{CLASSES[key]:<18}{f'{len(read)}/{len(group)}':>8}"
          f"{mean([gap(r['rule'], r['known']) for r in known]):>12}{mean([gap(r['a5'], r['known']) for r in known]):>10}"
          f"{mean(gaps):>12}{(f'{max(gaps):.1f}' if gaps else '—'):>7}"
          f"{(f'{close}/{len(searched)}' if searched else '—'):>9}"
          f"{mean([r['own_gap'] for r in searched]):>13}"
          f"{(str(sum(1 for r in searched if r.get('proven'))) + '/' + str(len(searched))) if searched else '—':>8}"
          f"{mean([r['rules_s'] for r in group], 2):>9}{mean([r['best_s'] for r in searched]):>8}"
          f"{mean([r['to_best'] for r in searched]):>8}"
          f"{(f'{statistics.median(proofs):.2f}' if proofs else '—'):>13}")
PYTHON
