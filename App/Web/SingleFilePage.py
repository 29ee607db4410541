#!/usr/bin/env python3
"""Writes the web build's single-file page: brackwall-single.html, one HTML file with everything
inside, the form ad networks take for playable ads (scripts/build-web --single-file).

It is the build's own index.html carrying the game's files itself: brackwall.wasm, brackwall.data
and brackwall.js, each gzipped and in base64 in a script element that the browser does not run
("packed-wasm", "packed-data", "packed-js"), which the page unpacks with the browser's
DecompressionStream. Compressed inside, the page stays about as small as the files a server
would send gzipped, and it loads from a file:// URL as from a server: it fetches nothing.

Usage: SingleFilePage.py FOLDER   (the web build's folder; prints the page's path)
"""

import base64
import gzip
import os
import sys

MARKER = "<!-- packed files -->"


def packed(name, data):
    text = base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")
    # Lines of 76 characters, as MIME has them: editors and diff tools cope with the page.
    lines = "\n".join(text[i:i + 76] for i in range(0, len(text), 76))
    return '<script type="application/gzip" id="packed-%s">\n%s\n</script>\n' % (name, lines)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder = sys.argv[1]
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as page_file:
        page = page_file.read()
    if page.count(MARKER) != 1:
        sys.exit("SingleFilePage.py: index.html has no single place for the files (%s)" % MARKER)
    parts = []
    for name, file in (("wasm", "brackwall.wasm"), ("data", "brackwall.data"), ("js", "brackwall.js")):
        with open(os.path.join(folder, file), "rb") as packed_file:
            parts.append(packed(name, packed_file.read()))
    output = os.path.join(folder, "brackwall-single.html")
    temporary = output + ".new"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(page.replace(MARKER, "".join(parts)))
    os.replace(temporary, output)
    print(output)


if __name__ == "__main__":
    main()
