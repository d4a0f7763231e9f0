#!/usr/bin/env python3
"""Writes the licences of what a deployed Windows folder holds into its
licenses/ folder, for `make windows-package`:

- Vorquel/: the project's licence;
- Qt/: Qt's LGPL-3.0 and GPL-3.0 texts from the source the shipped Qt was
  built from, a note of that source (Debian's qt6-base version, read from the
  Qt build's stamp) and of the script that built it (a copy beside it), and
  the notices of the third-party parts built into those DLLs, taken from Qt's
  own qt_attribution.json files and chosen by qt_attributions.txt against the
  features the Qt build had on;
- MinGW-w64/: for each other DLL, the copyright file of the Debian package it
  was taken from (found as the compiler finds it), with the common licences
  that file names;
- README.txt: which file is under which licence.

A shipped program or DLL whose licence cannot be told stops it, as does an Id
of Qt's source that qt_attributions.txt does not list.

  licenses.py FOLDER --qt PREFIX|none --own FILE... --license LICENSE
      --qt-script build-qt-windows.sh --table qt_attributions.txt
      --version VERSION --maker MAKER --home-page URL
"""
import argparse
import fnmatch
import hashlib
import io
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import textwrap

COMPILER = 'x86_64-w64-mingw32-g++-posix'
STAMP = '.vorquel-complete'  # written last by build-qt-windows.sh: "qt6-base VERSION"
QT_LICENSES = {'LGPL-3.0.txt': 'LICENSES/LGPL-3.0-only.txt', 'GPL-3.0.txt': 'LICENSES/GPL-3.0-only.txt'}
COMMON_LICENSES = pathlib.Path('/usr/share/common-licenses')


class Refused(Exception):
    pass


def windows_text(text):
    """Notepad of older Windows shows bare line feeds on one line."""
    return text.replace('\r\n', '\n').replace('\n', '\r\n')


def filled(text):
    """Each paragraph filled to 76 columns; indented lines and headings stay."""
    out = []
    for block in text.split('\n\n'):
        lines = block.split('\n')
        if any(line.startswith((' ', '=')) for line in lines[1:]) or block.startswith(' '):
            out.append(block)
        else:
            out.append(textwrap.fill(' '.join(lines), 76, break_on_hyphens=False, break_long_words=False))
    return '\n\n'.join(out)


def windows_path(path):
    return str(path).replace('/', '\\')


def names(paths):
    return ', '.join(windows_path(p) for p in paths)


def write(path, text):
    text = text if text.endswith('\n') else text + '\n'
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(windows_text(text).encode('utf-8'))


def binaries(folder):
    return sorted(p.relative_to(folder) for p in folder.rglob('*')
                  if p.is_file() and p.suffix.lower() in ('.dll', '.exe', '.com'))


# --- Qt ---------------------------------------------------------------------

def qt_files(folder, shipped, qt):
    """The shipped files that are Qt's: the same name in its bin or plugins."""
    if qt is None:
        return []
    return [f for f in shipped
            if (qt / 'bin' / f.name).is_file() or (qt / 'plugins' / f).is_file()]


def qt_source_version(qt):
    stamp = qt / STAMP
    if not stamp.is_file():
        raise Refused(f'{qt} has no {STAMP}: it is no Qt that build-qt-windows.sh finished')
    words = stamp.read_text().split('\n', 1)[0].split()
    if len(words) != 2 or words[0] != 'qt6-base':
        raise Refused(f'{stamp} names no qt6-base version')
    return words[1]


def check_script(qt, script):
    """The script shipped is the one that built this Qt: its hash ends the prefix's name."""
    digest = hashlib.sha256(script.read_bytes()).hexdigest()[:12]
    if not qt.name.endswith('-' + digest):
        raise Refused(f'{qt} was not built by this {script.name} (whose hash is {digest})')


def qt_features(qt):
    """Every feature the Qt build decided, on or off."""
    features = {}
    for pri in sorted((qt / 'mkspecs' / 'modules').glob('qt_lib_*.pri')):
        for line in pri.read_text().splitlines():
            match = re.match(r'QT\.\w+\.(enabled|disabled)_features\s*=(.*)', line)
            if match:
                for feature in match.group(2).split():
                    features.setdefault(feature, match.group(1) == 'enabled')
    if not features:
        raise Refused(f'{qt}/mkspecs/modules tells no Qt features')
    return features


def read_table(table):
    rows = {}
    for number, line in enumerate(table.read_text().splitlines(), 1):
        words = line.split('#', 1)[0].split()
        if not words:
            continue
        if len(words) < 2 or words[0] in rows:
            raise Refused(f'{table}:{number}: an Id and its condition, once each')
        rows[words[0]] = words[1:]
    return rows


def condition_of(rows, part):
    """The table's row for one of Qt's parts: its own Id's, else the first pattern's that matches it."""
    if part in rows:
        return rows[part]
    return next((condition for pattern, condition in rows.items() if fnmatch.fnmatchcase(part, pattern)), None)


def built_in(condition, features, where):
    if condition[0] == 'always':
        return True
    if condition[0] == 'never':
        return False
    for word in condition:
        name = word.lstrip('!')
        if name not in features:
            raise Refused(f'{where}: the Qt build knows no feature {name}')
        if features[name] == word.startswith('!'):
            return False
    return True


def source_archives(qt, version):
    """Debian's source of this version: where build-qt-windows.sh fetched it, else fetched now."""
    downloads = qt.parent / f'qt6-base-{version}-source'
    debian_version = version.split(':', 1)[-1]
    orig = downloads / f"qt6-base_{debian_version.rsplit('-', 1)[0]}.orig.tar.xz"
    debian = downloads / f'qt6-base_{debian_version}.debian.tar.xz'
    if not orig.is_file() or not debian.is_file():
        downloads.mkdir(parents=True, exist_ok=True)
        fetched = subprocess.run(['apt-get', '-q', 'source', '--download-only', f'qt6-base={version}'],
                                 cwd=downloads, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if fetched.returncode != 0 or not orig.is_file() or not debian.is_file():
            raise Refused(f'no Qt source in {downloads}, and apt-get could not fetch qt6-base {version} '
                          f'(it needs a deb-src entry, as build-qt-windows.sh adds): {fetched.stderr.strip()}')
    return orig, debian


def read_members(archive, wanted):
    """The files of an archive that wanted(name without the top folder) accepts, by that name."""
    found = {}
    with tarfile.open(archive, 'r|*') as tar:
        for member in tar:
            name = member.name.split('/', 1)[-1]
            if member.isfile() and wanted(name):
                found[name] = tar.extractfile(member).read().decode('utf-8', 'replace')
    return found


def patched_files(debian):
    """What Debian's patches change: the texts read here must be the upstream ones."""
    patches = read_members(debian, lambda name: name.startswith('patches/'))
    changed = set()
    for text in patches.values():
        changed.update(re.findall(r'^\+\+\+ (?:[^/\s]+/)?(\S+)', text, re.M))
    return changed


def attributions(texts):
    entries = []
    for name, text in sorted(texts.items()):
        data = json.loads(text, strict=False)  # Qt's files hold raw line breaks in strings
        for entry in data if isinstance(data, list) else [data]:
            entry['folder'] = str(pathlib.PurePosixPath(name).parent)
            entries.append(entry)
    return entries


def referenced_files(entry):
    files = entry.get('LicenseFiles') or ([entry['LicenseFile']] if entry.get('LicenseFile') else [])
    if entry.get('CopyrightFile'):
        files = files + [entry['CopyrightFile']]
    return [os.path.normpath(f"{entry['folder']}/{f}") for f in files]


def notice(entry, texts):
    lines = [entry['Name'] + (f" {entry['Version']}" if entry.get('Version') else ''), '=' * 72]
    for label, key in (('Used', 'QtUsage'), ('Home page', 'Homepage'), ('Licence', 'License'),
                       ('SPDX', 'LicenseId')):
        if entry.get(key):
            lines.append(f'{label}: {entry[key]}')
    if entry.get('Copyright'):
        lines += ['', entry['Copyright'].strip()]
    for path in referenced_files(entry):
        lines += ['', f'--- {pathlib.PurePosixPath(path).name} ---', texts[path].strip()]
    return '\n'.join(lines) + '\n'


def write_qt(out, qt, shipped_qt, script, table):
    version = qt_source_version(qt)
    check_script(qt, script)
    features = qt_features(qt)
    rows = read_table(table)
    orig, debian = source_archives(qt, version)
    texts = read_members(orig, lambda name: name.endswith('qt_attribution.json') or name in QT_LICENSES.values())
    entries = attributions({n: t for n, t in texts.items() if n.endswith('qt_attribution.json')})
    unknown = sorted({e['Id'] for e in entries if condition_of(rows, e['Id']) is None})
    if unknown:
        raise Refused(f"{table.name} does not say whether Qt's {', '.join(unknown)} is built in")
    used = [e for e in entries if built_in(condition_of(rows, e['Id']), features, f"{table.name}: {e['Id']}")]
    needed = {path for e in used for path in referenced_files(e)}
    texts.update(read_members(orig, lambda name: name in needed))
    missing = sorted(needed - texts.keys()) + sorted(set(QT_LICENSES.values()) - texts.keys())
    if missing:
        raise Refused(f"Qt's source {orig.name} lacks {', '.join(missing)}")
    read = needed | set(QT_LICENSES.values()) | {f"{e['folder']}/qt_attribution.json" for e in used}
    touched = patched_files(debian) & read
    if touched:
        raise Refused(f"Debian's patches change {', '.join(sorted(touched))}: the notices need another look")

    for name, path in QT_LICENSES.items():
        write(out / name, texts[path])
    (out / script.name).write_bytes(script.read_bytes())
    upstream = version.split(':', 1)[-1].split('+', 1)[0].split('-', 1)[0]
    files = '\n'.join(f'    {windows_path(f)}' for f in shipped_qt)
    write(out / 'SOURCE.txt', filled(f'''Qt {upstream} for Windows
{'=' * 72}

These files beside Vorquel are Qt {upstream} (https://www.qt.io/), under the
GNU Lesser General Public License, version 3 (LGPL-3.0.txt here, which builds
on the GNU General Public License, version 3: GPL-3.0.txt):

{files}

They were built, unchanged, from Debian's source package qt6-base, version
{version}:

    apt-get source qt6-base={version}        (on Debian)
    https://snapshot.debian.org/package/qt6-base/{version}/

by Vorquel's script {script.name}, which lies beside this file and names every
option Qt was configured with, with MinGW-w64's posix compilers from Debian.
You may replace them with a Qt {upstream} of your own build: Vorquel loads
them as DLLs from its folder.

The third-party libraries built into them are in THIRD-PARTY.txt.
'''))
    notices = [notice(e, texts) for e in sorted(used, key=lambda e: e['Name'].lower())]
    write(out / 'THIRD-PARTY.txt', filled(f'''Third-party parts of Qt {upstream}
{'=' * 72}

Qt's DLLs and plugins beside Vorquel hold these parts of other projects,
built in from Qt's source. What follows is what Qt's own attribution files
(qt_attribution.json) say of each, with the licence texts they name.
''') + '\n\n\n' + '\n\n'.join(notices))
    return upstream


# --- MinGW-w64's runtime ------------------------------------------------------

def debian_package(dll):
    found = subprocess.run([COMPILER, f'-print-file-name={dll}'], capture_output=True, text=True).stdout.strip()
    if not os.path.isfile(found):
        return None
    owner = subprocess.run(['dpkg-query', '-S', os.path.realpath(found)], capture_output=True, text=True)
    return owner.stdout.split(':', 1)[0] if owner.returncode == 0 else None


def write_runtime(out, dlls):
    """Each Debian package's copyright file, and the common licences it names.
    By package: its DLLs, and whether it names the GCC Runtime Library Exception."""
    packages = {}
    for dll in dlls:
        package = debian_package(dll.name)
        if package is None:
            raise Refused(f'{dll} is neither Vorquel\'s nor Qt\'s, and no Debian package the compiler uses holds it')
        packages.setdefault(package, []).append(dll)
    told = {}
    for package, dlls in packages.items():
        text = (pathlib.Path('/usr/share/doc') / package / 'copyright').read_text()
        told[package] = (dlls, 'GCC RUNTIME LIBRARY EXCEPTION' in text)
        write(out / f'{package}.txt', text)
        for name in sorted(set(re.findall(r'/usr/share/common-licenses/([A-Za-z0-9.+-]+[A-Za-z0-9+])', text))):
            if (COMMON_LICENSES / name).is_file():
                write(out / 'common-licenses' / f'{name}.txt', (COMMON_LICENSES / name).read_text())
    return told


# --- the whole --------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('folder', type=pathlib.Path)
    parser.add_argument('--qt', required=True)
    parser.add_argument('--own', nargs='+', required=True)
    parser.add_argument('--license', type=pathlib.Path, required=True)
    parser.add_argument('--qt-script', type=pathlib.Path, required=True)
    parser.add_argument('--table', type=pathlib.Path, required=True)
    parser.add_argument('--version', required=True)
    parser.add_argument('--maker', required=True)
    parser.add_argument('--home-page', required=True)
    args = parser.parse_args()

    folder = args.folder
    done = folder / 'licenses'
    out = folder / 'licenses.part'  # renamed once whole: a refusal leaves no half
    if done.exists():
        raise Refused(f'{done} is there already')
    shutil.rmtree(out, ignore_errors=True)
    try:
        write_all(out, args)
    except BaseException:
        shutil.rmtree(out, ignore_errors=True)
        raise
    out.rename(done)


def write_all(out, args):
    folder = args.folder
    qt = None if args.qt == 'none' else pathlib.Path(args.qt)
    shipped = binaries(folder)
    own = [f for f in shipped if f.name in args.own]
    shipped_qt = qt_files(folder, shipped, qt)
    runtime = [f for f in shipped if f not in own and f not in shipped_qt]

    index = [f'''Licences of what the Vorquel folder holds
{'=' * 72}

{names(own)}: Vorquel {args.version}, by {args.maker}, free software under the
GNU General Public License, version 3 or (at your choice) any later version:
Vorquel\\LICENSE.txt. Its source: {args.home_page}''']
    write(out / 'Vorquel' / 'LICENSE.txt', args.license.read_text())
    if shipped_qt:
        upstream = write_qt(out / 'Qt', qt, shipped_qt, args.qt_script, args.table)
        index.append(f'''{names(shipped_qt)}: Qt {upstream}, under the GNU Lesser
General Public License, version 3: Qt\\. Qt\\SOURCE.txt says what they were built
from, Qt\\THIRD-PARTY.txt which other projects' parts are built into them.''')
    for package, (dlls, exception) in write_runtime(out / 'MinGW-w64', runtime).items():
        terms = (', under the GNU General Public License, version 3, with the GCC Runtime '
                 'Library Exception, version 3.1, which lets them ship beside programs of any licence.'
                 if exception else '.')
        index.append(f'''{names(dlls)}: from Debian's package {package}{terms}
MinGW-w64\\{package}.txt, its copyright file, says who made which part and under
which licence, with the texts of any exceptions; the licences it names are in
MinGW-w64\\common-licenses\\.''')
    write(out / 'README.txt', filled('\n\n'.join(index)))


if __name__ == '__main__':
    try:
        main()
    except Refused as refused:
        print(f'licenses.py: {refused}', file=sys.stderr)
        sys.exit(1)
