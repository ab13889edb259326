#!/usr/bin/env bash
# desktop_install.sh install|uninstall <prefix> <build folder>
# Puts the program into the desktop (or takes it out again), as `make install` and `make uninstall` do:
#   <prefix>/bin/tembrio                                  the program
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/tembrio.png its icon, 16 to 256 pixels
#   <prefix>/share/applications/tembrio.desktop           the entry that takes links and calendar files
# and makes the program the handler of tembrio:, webcal: and webcals: links for the current user.
set -euo pipefail

action=${1:?install or uninstall}
prefix=${2:?prefix}
build=${3:-build}
[[ $prefix == /* ]] || prefix=$PWD/$prefix

app_id=tembrio
bin=$prefix/bin/$app_id
apps=$prefix/share/applications
entry=$apps/$app_id.desktop
icons=$prefix/share/icons/hicolor
schemes=(x-scheme-handler/tembrio x-scheme-handler/webcal x-scheme-handler/webcals)
icon_sizes=(16 24 32 48 64 128 256)

refresh_desktop() {
  if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$apps" || true; fi
  if [[ -f $icons/index.theme ]] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t "$icons" || true
  fi
}

# Leaves the user's other choices alone: only our entry is taken out of the defaults we set.
drop_defaults() {
  local list=${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list
  [[ -f $list ]] || return 0
  local types
  types=$(printf '%s\n' "${schemes[@]}")
  awk -v types="$types" -v entry="$app_id.desktop" '
    BEGIN { n = split(types, t, "\n"); for (i = 1; i <= n; i++) ours[t[i]] = 1 }
    {
      eq = index($0, "=")
      if (eq > 0 && (substr($0, 1, eq - 1) in ours)) {
        rest = ""; m = split(substr($0, eq + 1), v, ";")
        for (i = 1; i <= m; i++) if (v[i] != "" && v[i] != entry) rest = rest v[i] ";"
        if (rest == "") next
        $0 = substr($0, 1, eq) rest
      }
      print
    }' "$list" >"$list.tmp" && mv "$list.tmp" "$list"
}

case $action in
  install)
    [[ -x $build/src/tembrio && -x $build/tools/app_icon_png/app_icon_png ]] ||
      { echo "desktop_install.sh: build the program first (make build)" >&2; exit 1; }
    install -d "$prefix/bin" "$apps"
    install -m 755 "$build/src/tembrio" "$bin"
    "$build/tools/app_icon_png/app_icon_png" "$icons"
    mime=$(printf '%s;' "${schemes[@]}" text/calendar)
    # Quoted only where the path needs it: the desktop's plain launchers split Exec at blanks, quotes and all.
    exec_path=$bin
    [[ $bin =~ [^A-Za-z0-9_./+-] ]] && exec_path="\"${bin//\"/\\\"}\""
    cat >"$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Tembrio
Comment=All your calendars in one place
Exec=$exec_path %U
Icon=$app_id
Terminal=false
Categories=Office;Calendar;
MimeType=$mime
StartupNotify=false
DESKTOP
    chmod 644 "$entry"
    refresh_desktop
    for scheme in "${schemes[@]}"; do xdg-mime default "$app_id.desktop" "$scheme"; done
    echo "Installed $bin and its desktop entry $entry"
    ;;
  uninstall)
    rm -f "$bin" "$entry"
    for size in "${icon_sizes[@]}"; do rm -f "$icons/${size}x$size/apps/$app_id.png"; done
    drop_defaults
    [[ -d $apps ]] && refresh_desktop
    echo "Removed the program from $prefix"
    ;;
  *)
    echo "usage: desktop_install.sh install|uninstall <prefix> [build folder]" >&2
    exit 2
    ;;
esac
