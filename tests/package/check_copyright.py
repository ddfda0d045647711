#!/usr/bin/python3
"""Checks an installed Debian copyright file against the format and LICENSE.

lintian looks at a binary package's copyright file only for its place and a
few known mistakes; the machine-readable format (Debian's copyright format
1.0) it checks in source packages alone. So this does, with python3-debian's
strict parser, and then checks what the parser leaves:

  * every Files paragraph names a licence whose text is there, in the same
    paragraph or in a stand-alone License paragraph;
  * every stand-alone License paragraph is used;
  * the first Files paragraph is `Files: *`, so that every file is covered;
  * the MIT licence's text is LICENSE's, word for word, and its copyright
    line is the one of `Files: *`.

usage: check_copyright.py COPYRIGHT LICENSE
"""

import re
import sys

from debian.copyright import (Copyright, FilesParagraph, Header, LicenseParagraph,
                              MachineReadableFormatError, NotMachineReadableError)

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def words(text):
    return text.split()


def main(copyright_path, license_path):
    problems = []
    with open(copyright_path, encoding="utf-8") as source:
        try:
            copyright = Copyright(source, strict=True)
        except (MachineReadableFormatError, NotMachineReadableError, ValueError) as error:
            return [f"not in the machine-readable format: {error}"]
    if copyright.header.format != FORMAT:
        problems.append(f"Format is '{copyright.header.format}', not {FORMAT}")
    if not copyright.header.upstream_name:
        problems.append("the header lacks Upstream-Name")
    if not copyright.header.source:
        problems.append("the header lacks Source")

    files = list(copyright.all_files_paragraphs())
    stand_alone = {}
    for paragraph in copyright.all_paragraphs():
        if isinstance(paragraph, LicenseParagraph):
            name = paragraph.license.synopsis
            if name in stand_alone:
                problems.append(f"License: {name} comes twice")
            if not paragraph.license.text.strip():
                problems.append(f"the License: {name} paragraph has no text")
            stand_alone[name] = paragraph.license
        elif not isinstance(paragraph, (FilesParagraph, Header)):
            problems.append(f"a paragraph that is neither Files nor License: {paragraph}")
    if not files:
        return problems + ["no Files paragraph"]
    if files[0].files != ("*",):
        problems.append(f"the first Files paragraph is '{' '.join(files[0].files)}', not '*'")

    used = set()
    for paragraph in files:
        where = f"Files: {' '.join(paragraph.files)}"
        if not paragraph.copyright or not paragraph.copyright.strip():
            problems.append(f"{where} has no Copyright")
        # A licence expression names one or more licences.
        names = [name for name in re.split(r"\s+(?:or|and)\s+|,\s*", paragraph.license.synopsis)
                 if name]
        used.update(names)
        if not paragraph.license.text.strip():
            for name in names:
                if name not in stand_alone:
                    problems.append(f"{where}: no text of the licence {name}")
    for name in stand_alone.keys() - used:
        problems.append(f"License: {name} is used by no Files paragraph")

    with open(license_path, encoding="utf-8") as source:
        license_text = source.read()
    notice = re.search(r"^Copyright \(c\) (.+)$", license_text, re.MULTILINE)
    if not notice:
        problems.append(f"{license_path} has no 'Copyright (c) ...' line")
    else:
        if files[0].copyright.strip() != notice[1]:
            problems.append(f"Files: * says Copyright: {files[0].copyright.strip()}, "
                            f"{license_path} says {notice[1]}")
        body = license_text[notice.end():]
        mit = stand_alone.get("MIT") or files[0].license
        if files[0].license.synopsis != "MIT":
            problems.append(f"Files: * is under {files[0].license.synopsis}, not MIT")
        elif words(mit.text) != words(body):
            problems.append(f"the MIT licence's text differs from {license_path}'s")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    found = main(sys.argv[1], sys.argv[2])
    for problem in found:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    sys.exit(1 if found else 0)
