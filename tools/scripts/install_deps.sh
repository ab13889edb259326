#!/usr/bin/env bash
# Installs what building, running and testing need, skipping whatever is already there.
set -euo pipefail
cd "$(dirname "$0")/../.."

debs=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  libgtk-3-dev libx11-dev libwebkit2gtk-4.1-dev webkit2gtk-driver bubblewrap xdg-dbus-proxy libbrotli-dev brotli
  nlohmann-json3-dev
  libsecret-1-dev gnome-keyring libecal2.0-dev libedataserver1.2-dev evolution-data-server
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng sox gsettings-desktop-schemas
  libglib2.0-bin dbus dbus-x11 libsodium-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils xdotool openbox xclip
  xdg-utils desktop-file-utils
  chromium nodejs python3 fonts-dejavu-core tzdata
)
missing=()
for p in "${debs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm projects: install when the lock file is newer than what was installed.
for dir in web standin tests/gui; do
  if [[ -f $dir/package-lock.json ]]; then
    # A linked node_modules belongs to another checkout: npm ci would empty it through the link.
    if [[ -L $dir/node_modules ]]; then
      echo "$dir/node_modules is a link to another checkout's packages: left as it is"
      continue
    fi
    stamp=$dir/node_modules/.package-lock.json
    if [[ ! -f $stamp || $dir/package-lock.json -nt $stamp ]]; then
      echo "npm ci in $dir"
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  fi
done
