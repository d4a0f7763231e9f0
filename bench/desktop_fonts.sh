#!/usr/bin/env bash
# The benchmarks' desktop font set: the font packages a GNOME or KDE desktop
# brings, unpacked from Debian's packages into the build folder and offered
# through a fontconfig configuration of their own, which includes the machine's
# and adds the packages' fonts and configuration files. Nothing is installed on
# the machine, so its own fonts, and the tests' pixel comparisons, stay as they
# are; only a process given FONTCONFIG_FILE=<the printed path> sees the set.
# Made once per set of packages and kept for the next run.
#
#   bash bench/desktop_fonts.sh BUILD_DIR     prints the configuration's path
#
# BENCH_DESKTOP_FONTS names the packages (default: fonts-noto-core
# fonts-noto-cjk); progress goes to the standard error.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
read -r -a packages <<<"${BENCH_DESKTOP_FONTS:-fonts-noto-core fonts-noto-cjk}"
[ ${#packages[@]} -gt 0 ] || { echo "desktop_fonts: BENCH_DESKTOP_FONTS names no package" >&2; exit 2; }
set_name=$(IFS=+; echo "${packages[*]}")
dir=$(cd "$1" && pwd)/bench-fonts/$set_name
conf=$dir/fonts.conf

# The configuration is written last: its presence says the set is complete.
if [ -s "$conf" ]; then
  echo "$conf"
  exit 0
fi

rm -rf "$dir"
mkdir -p "$dir/debs" "$dir/root" "$dir/cache"
echo "desktop_fonts: fetching ${packages[*]} into $dir" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
# apt hands downloads to its own user, who cannot write into a build folder
# under a private home; the packages are only unpacked, never installed.
download() { (cd "$dir/debs" && apt-get -q -o APT::Sandbox::User="$(id -un)" download "${packages[@]}") >&2; }
if ! download; then
  # A fresh machine may not have read the archive's lists yet.
  "${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout=900 update >&2
  download
fi
for deb in "$dir"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dir/root"
  echo "desktop_fonts: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)" >&2
done

# The packages' own configuration, as installing them would enable it: the files
# their /etc/fonts/conf.d links point to.
includes=""
if [ -d "$dir/root/etc/fonts/conf.d" ]; then
  while IFS= read -r link; do
    target=$(readlink "$link")
    case $target in
      /*) target=$dir/root$target ;;
      *) target=$(dirname "$link")/$target ;;
    esac
    [ -f "$target" ] && includes+="  <include ignore_missing=\"yes\">$target</include>"$'\n'
  done < <(find "$dir/root/etc/fonts/conf.d" -maxdepth 1 \( -type l -o -type f \) | sort)
fi

cat >"$conf.new" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- The machine's configuration with ${packages[*]} added: written by bench/desktop_fonts.sh. -->
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
$includes</fontconfig>
EOF
# A desktop has its fonts' caches made when the packages are installed.
FONTCONFIG_FILE=$conf.new fc-cache "$dir/root/usr/share/fonts" >&2
mv "$conf.new" "$conf"
echo "$conf"
