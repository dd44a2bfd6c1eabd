#!/usr/bin/env bash
# Sets up the machine, builds, and runs the back office against a local stand-in server
# with a demo business. Extra arguments go to the program (for example --kasiyer).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarvelo needs a display and none is set; run it on a virtual one: xvfb-run -a -s '-screen 0 1920x1080x24' bash scripts/calistir.sh" >&2
  exit 1
fi

# TARVELO_DERLEME names a folder already built (the tests use it): no set-up, no build.
derleme="${TARVELO_DERLEME:-build}"
if [ -z "${TARVELO_DERLEME:-}" ]; then
  bash scripts/kurulum.sh
  bash scripts/derle.sh build
fi

argumanlar=("$@")
[ ${#argumanlar[@]} -eq 0 ] && argumanlar=(--ana)

# --- the local stand-in server (started here, stopped with the program) ---
# Its demo database lives in the per-user data folder and is kept between runs. A new one
# gets a generated 4-digit password and PIN, shown once below, unless TARVELO_DEMO_PAROLA
# (and TARVELO_DEMO_PIN) give them. They reach the server through its environment, never on
# its command line (which every user of the computer can read).
veri="${XDG_DATA_HOME:-$HOME/.local/share}/Tarvelo/sunucu"
# Every folder made here (the client's data folder above it included) is the user's alone
# from the start, whatever the caller's umask: a wider one would let another user put a
# file into it.
(umask 077 && mkdir -p "$veri")
chmod 700 "$veri"
db="$veri/demo.sqlite"
rastgele_dort_rakam() { printf '%04d' $(( $(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % 10000 )); }
sunucu_bayraklari=(--db "$db")
# The client's settings for the demo run: a profile of its own beside the demo database, so
# the demo never changes the settings of a real installation on this computer. Made together
# with a new demo business (before its server starts, so that a failed start leaves no
# business without it), it is marked as set up for the back office: that business already
# exists, so the first set-up (which creates one) is skipped and the program opens at the
# login. A profile deleted while the demo business stays is not made again: the next start
# goes through the first set-up.
ayarlar="$veri/ayarlar"
if [ ! -f "$db" ] && [ ! -f "$ayarlar/Tarvelo/istemci.conf" ]; then
  (umask 077 && mkdir -p "$ayarlar/Tarvelo")
  printf '[General]\nkurulum_modu=ana\n' >"$ayarlar/Tarvelo/istemci.conf"
fi
if [ ! -f "$db" ]; then
  export TARVELO_DEMO_PAROLA="${TARVELO_DEMO_PAROLA:-$(rastgele_dort_rakam)}"
  export TARVELO_DEMO_PIN="${TARVELO_DEMO_PIN:-$(rastgele_dort_rakam)}"
  sunucu_bayraklari+=(--seed-demo)
  echo "[sunucu] yeni demo işletmesi: $db"
  echo "[sunucu] giriş: kullanıcı adı 'yonetici', parola $TARVELO_DEMO_PAROLA; kasiyer terminali şifresi $TARVELO_DEMO_PIN (yalnızca şimdi gösteriliyor)"
else
  echo "[sunucu] demo işletmesi: $db"
  echo "[sunucu] giriş: kullanıcı adı 'yonetici' ve bu veritabanı kurulurken gösterilen parola (unutulduysa dosyayı silin; sonraki açılış yeni bir demo kurar)"
fi
# The client's development default is port 8000; a busy port falls back to a free one.
sunucu_baslat() {
  : >"$veri/sunucu.out"
  "$derleme/sunucu/tarvelo-sunucu" --port "$1" "${sunucu_bayraklari[@]}" >"$veri/sunucu.out" 2>>"$veri/sunucu.log" &
  sunucu_pid=$!
  for _ in $(seq 100); do
    satir=$(grep -m1 'dinliyor' "$veri/sunucu.out" || true)
    [ -n "$satir" ] && return 0
    kill -0 "$sunucu_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  # No line in 10 s: that one is stopped, so that it never runs beside the next try on the
  # same database.
  kill -TERM "$sunucu_pid" 2>/dev/null && wait "$sunucu_pid" 2>/dev/null || true
  return 1
}
# On a port in use (another run of this script, say) the server exits at once: a free
# port is taken instead.
istenen_port="${TARVELO_SUNUCU_PORT:-8000}"
if ! sunucu_baslat "$istenen_port"; then
  basladi=0
  if [ "$istenen_port" != 0 ]; then
    echo "[sunucu] port $istenen_port açılamadı ($(tail -n 1 "$veri/sunucu.log" 2>/dev/null || true)); boş bir port alınıyor"
    sunucu_baslat 0 && basladi=1
  fi
  if [ "$basladi" = 0 ]; then
    echo "[sunucu] başlamadı; ayrıntılar: $veri/sunucu.log" >&2
    tail -n 5 "$veri/sunucu.log" >&2 || true
    exit 1
  fi
fi
unset TARVELO_DEMO_PAROLA TARVELO_DEMO_PIN
sunucu_durdur() { kill -TERM "$sunucu_pid" 2>/dev/null && wait "$sunucu_pid" 2>/dev/null || true; }
trap sunucu_durdur EXIT
export TARVELO_SUNUCU="${satir##* }"
# --- the client's settings for this demo run (made above with a new demo business) ---
(umask 077 && mkdir -p "$ayarlar")
export XDG_CONFIG_HOME="$ayarlar"
echo "[sunucu] $TARVELO_SUNUCU (program kapanınca sunucu da durur)"

# The program restarts itself (the first display measurement, a language change, a settings
# reset): the first process ends while its new copy goes on, in a session of its own. Each
# copy inherits the write end of a pipe on descriptor 3; the read end sees its end only when
# the last of them has exited, and only then is the server stopped.
kanal=$(mktemp -d)
mkfifo "$kanal/acik"
"$derleme/main/tarvelo" "${argumanlar[@]}" 3>"$kanal/acik" &
program_pid=$!
cat "$kanal/acik" >/dev/null || true
durum=0
wait "$program_pid" || durum=$?
rm -rf "$kanal"
exit "$durum"
