#!/usr/bin/env bash
# Tries the program on PostgreSQL: builds it as scripts/run.sh does, starts a throw-away cluster in
# a temporary folder (scripts/pg-cluster.sh), fills a database there with the demo company, starts
# the program on it and, when the program ends, stops the cluster and removes it. The account and
# its password are printed before the program starts.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=OFF \
  -DPR_BUILD_BENCH=OFF -DPR_UNITY=OFF
cluster=$(mktemp -d)
trap 'bash "$here/scripts/pg-cluster.sh" stop "$cluster"' EXIT
bash "$here/scripts/pg-cluster.sh" start "$cluster" >/dev/null
psql -q "postgresql://personnel@/postgres?host=$cluster" -c "create database personnel"
uri="postgresql://personnel@/personnel?host=$cluster"
"$here/build/mkdb" --demo "$uri"
echo "the cluster's socket folder: $cluster (it is removed when the program ends)"
"$here/build/personnel" --database "$uri"
