#!/usr/bin/python3
"""Makes the Debian changelog and the AppStream releases from CHANGELOG.md.

CHANGELOG.md holds every release, newest first, each as

  ## VERSION (YYYY-MM-DD)

  A paragraph saying in a line or two what changed.

  - A change, whose later lines
    are indented.
  - Another change.

Whatever comes before the first release heading is the file's own
introduction and is left out. Backquotes are dropped; nothing else of
Markdown is understood, and anything else is an error naming its line.

  changelog.py CHANGELOG.md debian --package NAME --maintainer 'NAME <MAIL>'
      a Debian changelog of a native package, newest release first
  changelog.py CHANGELOG.md appstream
      the <release> elements of AppStream metadata, for its <releases>

--version V fails unless V is the newest release, --output FILE writes to
FILE instead of standard output.
"""

import argparse
import datetime
import email.utils
import html
import re
import sys
import textwrap
from dataclasses import dataclass, field

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)$")
# Debian's changelog lines stay within 80 columns.
DEBIAN_WIDTH = 78


class ChangelogError(Exception):
    pass


@dataclass
class Release:
    version: str
    date: datetime.date
    summary: str = ""
    changes: list[str] = field(default_factory=list)


def plain(text):
    return " ".join(text.replace("`", "").split())


def parse(path):
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    releases = []
    paragraph = None  # the lines of the summary or change being read
    kind = None       # "summary" or "change"

    def finish():
        nonlocal paragraph, kind
        if paragraph is None:
            return
        text = plain(" ".join(paragraph))
        if kind == "summary":
            releases[-1].summary = text
        else:
            releases[-1].changes.append(text)
        paragraph, kind = None, None

    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        if line.startswith("## ") or (releases and line.startswith("#")):
            finish()
            match = HEADING.match(line)
            if not match:
                raise ChangelogError(f"{where}: a release heading is '## VERSION (YYYY-MM-DD)'")
            try:
                date = datetime.date.fromisoformat(match[2])
            except ValueError:
                raise ChangelogError(f"{where}: no such date {match[2]}") from None
            if releases and releases[-1].date < date:
                raise ChangelogError(f"{where}: the releases go newest first")
            if any(release.version == match[1] for release in releases):
                raise ChangelogError(f"{where}: release {match[1]} comes twice")
            releases.append(Release(match[1], date))
        elif not releases:
            continue
        elif not line.strip():
            finish()
        elif line.startswith("- "):
            finish()
            if not releases[-1].summary:
                raise ChangelogError(f"{where}: a release starts with a paragraph before its list")
            paragraph, kind = [line[2:]], "change"
        elif line[0].isspace():
            if kind != "change":
                raise ChangelogError(f"{where}: an indented line outside a change")
            paragraph.append(line)
        elif kind == "summary":
            paragraph.append(line)
        elif kind is None and not releases[-1].summary and not releases[-1].changes:
            paragraph, kind = [line], "summary"
        else:
            raise ChangelogError(f"{where}: a release is one paragraph, then a list of changes "
                                 "each starting with '- '")
    finish()
    if not releases:
        raise ChangelogError(f"{path}: no release heading '## VERSION (YYYY-MM-DD)'")
    for release in releases:
        if not release.summary:
            raise ChangelogError(f"{path}: release {release.version} says nothing of what changed")
    return releases


def debian(releases, package, maintainer):
    entries = []
    for release in releases:
        items = [release.summary] + release.changes
        lines = [f"{package} ({release.version}) unstable; urgency=medium", ""]
        for item in items:
            lines += textwrap.wrap(item, DEBIAN_WIDTH, initial_indent="  * ",
                                   subsequent_indent="    ", break_long_words=False,
                                   break_on_hyphens=False)
        # A release has a day, not a time: midnight UTC stands for it.
        when = datetime.datetime.combine(release.date, datetime.time(), datetime.timezone.utc)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(when)}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def appstream(releases):
    out = []
    for release in releases:
        out.append(f'<release version="{release.version}" date="{release.date.isoformat()}">')
        out.append("  <description>")
        out.append(f"    <p>{html.escape(release.summary, quote=False)}</p>")
        if release.changes:
            out.append("    <ul>")
            out += [f"      <li>{html.escape(change, quote=False)}</li>"
                    for change in release.changes]
            out.append("    </ul>")
        out.append("  </description>")
        out.append("</release>")
    # Indented to sit inside <releases> in the metadata.
    return "".join(f"    {line}\n" for line in out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("changelog")
    parser.add_argument("form", choices=["debian", "appstream"])
    parser.add_argument("--package")
    parser.add_argument("--maintainer")
    parser.add_argument("--version")
    parser.add_argument("--output")
    arguments = parser.parse_args()
    try:
        releases = parse(arguments.changelog)
    except (ChangelogError, OSError) as error:
        sys.exit(f"changelog.py: {error}")
    if arguments.version and arguments.version != releases[0].version:
        sys.exit(f"changelog.py: the newest release in {arguments.changelog} is "
                 f"{releases[0].version}, not {arguments.version}")
    if arguments.form == "debian":
        if not arguments.package or not arguments.maintainer:
            parser.error("debian needs --package and --maintainer")
        text = debian(releases, arguments.package, arguments.maintainer)
    else:
        text = appstream(releases)
    if arguments.output:
        with open(arguments.output, "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
