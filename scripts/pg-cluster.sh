#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster in a folder of its own, reachable only through a socket in that
# folder: pg-cluster.sh start <folder> makes and starts it and prints the URI of its database
# "postgres", pg-cluster.sh stop <folder> stops it and removes the folder; pause and resume stop the
# server and start it again with its data (as a server restart or an outage does). Run as root (as CI
# does) it runs the server as the unprivileged account "personnel-pg", made when missing, since
# the server refuses to run as root; the folder's parents must then let that account through (a
# folder of its own under /tmp, as mktemp -d makes, does).
set -euo pipefail
action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: pg-cluster.sh start|stop|pause|resume <folder>" >&2
  exit 2
fi
bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL 15 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id personnel-pg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin personnel-pg
  as_owner=(runuser -u personnel-pg --)
fi

serve() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
}

case "$action" in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  [ ${#as_owner[@]} -gt 0 ] && chown personnel-pg "$dir"
  # Only the socket in the folder reaches the server, and the folder is this account's, so the
  # cluster trusts whoever connects through it.
  "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U personnel --auth=trust --encoding=UTF8 \
    --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  serve
  # Whoever runs the tests reaches the socket in the folder.
  chmod 755 "$dir"
  echo "postgresql://personnel@/postgres?host=$dir"
  ;;
pause)
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
resume)
  serve
  ;;
stop)
  if [ -d "$dir/data" ]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: pg-cluster.sh start|stop|pause|resume <folder>" >&2
  exit 2
  ;;
esac
